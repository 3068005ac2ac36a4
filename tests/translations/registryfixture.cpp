/*
 * Puts one interface language, one opened project and one style sheet around each window test.
 * SetUp() prepares these and fills the context that show() hands to a maker; dispose() can end a
 * window early, and TearDown() undoes the rest in reverse. The lists of owned windows and of added
 * translators record what this fixture itself must delete.
 */
#include "registryfixture.h"

#include "spsobjectfixture.h"

#include <datasetnamespace.h>
#include <datasetheader.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubsegyfunctions.h>
#include <spsnamespace.h>
#include <ssattributesmanager.h>
#include <ssstartup.h>
#include <sstable.h>

#include <QApplication>
#include <QTranslator>

namespace {

QList<QTranslator *> installedTranslators()
{
    return qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void WindowRegistryTest::SetUp()
{
    // Before any window exists, as at the program's start.
    SSStartup::saveLanguage(m_language);
    // The new translators are found by comparing the application's direct children before and
    // after loading: with one before and eight after, the seven added are kept for TearDown().
    const QList<QTranslator *> before = installedTranslators();
    SSStartup::loadTranslators();
    for (QTranslator *translator : installedTranslators()) {
        if (!before.contains(translator))
            m_translators << translator;
    }
    // Bold headers and tabs are wider than the default font measures them.
    SSStartup::setApplicationStyleSheet();
    TraceDisplayTest::SetUp();
    // A fatal failure in the base returns only from the base's function, so it must be checked
    // before its project is used.
    if (HasFatalFailure())
        return;
    context.spsId = importSpsObject(manager(), project, QStringLiteral("S1"),
                                    folder(QStringLiteral("sps")));
    ASSERT_GE(context.spsId, 0);
    openProject();
    context.mainWindow = window;
    context.display = display;
    context.projectId = project;
    context.lineId = line;
    context.folder = folder(QStringLiteral("scratch"));
}

void WindowRegistryTest::TearDown()
{
    // A window already destroyed during the test reads as null here, and deleting null does
    // nothing.
    for (const QPointer<QWidget> &owned : qAsConst(m_owned))
        delete owned.data();
    m_owned.clear();
    TraceDisplayTest::TearDown();
    qApp->setStyleSheet(QString());
    for (QTranslator *translator : qAsConst(m_translators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_translators.clear();
}

QWidget *WindowRegistryTest::show(const WindowMaker &maker)
{
    QWidget *made = maker.make(context);
    // EXPECT, as ASSERT cannot be used in a function that returns a value; hence the null check
    // after it.
    EXPECT_TRUE(made) << qPrintable(maker.className) << " made no window";
    if (!made)
        return nullptr;
    if (!maker.ownedByProgram)
        m_owned << made;
    made->show();
    QApplication::processEvents();
    return made;
}

void WindowRegistryTest::dispose(const WindowMaker &maker, QWidget *window)
{
    if (!window)
        return;
    if (maker.ownedByProgram) {
        window->hide();
        return;
    }
    // Must come before the delete, which nulls the QPointer so that it would no longer match.
    m_owned.removeAll(window);
    delete window;
}

QStringList WindowRegistryTest::dataNames() const
{
    QStringList names;
    names << manager()->object(project)->name();
    for (HubObject *object : manager()->objects(-1, project, DBNameSpace::AnyState))
        names << object->name();
    for (int word = DatasetNameSpace::ChannelWord; word <= DatasetNameSpace::SourceYWord; ++word)
        names << DatasetNameSpace::toString(DatasetNameSpace::HeaderWord(word));
    const DatasetHeader header = defaultDatasetHeader();
    for (int i = 0; i < header.count(); ++i)
        names << header.at(i).name();
    for (int word = SpsNameSpace::FirstWord; word <= SpsNameSpace::LastWord; ++word)
        names << SpsNameSpace::toString(word) << SpsNameSpace::realWordName(word);
    // Without an attributes manager the list simply lacks the attribute words.
    if (SSAttributesManager *attributes = SSAttributesManager::instance(QString())) {
        AttributesFormat words = attributes->keysFormat();
        for (auto type : { AttributesNameSpace::GeophysicalFormat,
                           AttributesNameSpace::TechnicalFormat })
            words += attributes->format(type);
        for (const AttributeWord &word : qAsConst(words))
            names << word.name() << word.realName() << word.units();
    }
    // An empty name, such as that of a missing unit, is dropped, and a name from several sources
    // stays once.
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}
