// Every window of the registry under the Russian interface: no English word left in its static
// texts, no text cut, Qt's own dialogs in Russian, and the look-ups that meet translated texts
// still finding what they look for.

#include "registryfixture.h"
#include "showntexts.h"
#include "toolwindows.h"

#include <attributesnamespace.h>
#include <datasetheader.h>
#include <dbmanager.h>
#include <hubimportspswizard.h>
#include <hubobjectmanager.h>
#include <hubremapsdialog.h>
#include <hubsegyfunctions.h>
#include <jprocedure.h>
#include <selectfileswidget.h>
#include <ssattributesmanager.h>
#include <ssattributesthread.h>
#include <sstable.h>
#include <tddisplay.h>
#include <windownamespace.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <testsupport.h>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <sys/stat.h>
#include <thread>

namespace {

bool hasLatin(const QString &text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return text.contains(latin);
}

// The registry's maker of the window class, or null.
const WindowMaker *windowMaker(const char *className)
{
    for (const WindowMaker &maker : windowMakers()) {
        if (maker.className == QLatin1String(className))
            return &maker;
    }
    return nullptr;
}

QString listed(const QStringList &lines)
{
    return QString::number(lines.size()) + QStringLiteral(":\n  ")
           + lines.join(QStringLiteral("\n  "));
}

// Some platforms' styles prefer tab bars without scroll arrows, where tabs that do not fit are
// out of reach unless their bar asks for arrows: the sweep runs under such a style.
class NoTabArrowsStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_TabBar_PreferNoArrows)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class RussianSweep : public RussianWindows, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        m_styleName = QApplication::style()->objectName();
        QApplication::setStyle(new NoTabArrowsStyle(m_styleName));
        RussianWindows::SetUp();
    }

    void TearDown() override
    {
        RussianWindows::TearDown();
        QApplication::setStyle(m_styleName);
    }

private:
    QString m_styleName;
};

} // namespace

// The maker's window shows its static texts in Russian (Latin only for allowed words and for
// the project's data) and none of its labels and buttons is narrower than its text needs.
TEST_P(RussianSweep, WindowShowsRussianTextsThatFit)
{
    const WindowMaker &maker = windowMakers().at(GetParam());
    QString error;
    QStringList allowed = LatinWords::readAllowlist(&error);
    ASSERT_FALSE(allowed.isEmpty()) << qPrintable(error);
    // The Language menu names each language in that language.
    allowed << QStringLiteral("English");
    const LatinWords latin(allowed, dataNames());
    QWidget *window = show(maker);
    ASSERT_TRUE(window);
    QStringList english;
    for (const ShownText &shown : shownTexts(window)) {
        const QStringList words = latin.find(shown.text);
        if (!words.isEmpty())
            english << QStringLiteral("%1: \"%2\" [%3]")
                               .arg(shown.where, shown.text, words.join(QLatin1Char(' ')));
    }
    english.removeDuplicates();
    EXPECT_TRUE(english.isEmpty()) << qPrintable(maker.className)
                                   << ": texts with English words, " << qPrintable(listed(english));
    const QStringList narrow = narrowWidgets(window);
    EXPECT_TRUE(narrow.isEmpty()) << qPrintable(maker.className) << ": cut texts, "
                                  << qPrintable(listed(narrow));
    dispose(maker, window);
}

INSTANTIATE_TEST_SUITE_P(Registry, RussianSweep,
                         ::testing::Range(0, int(windowMakers().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return windowMakers().at(info.param).className.toStdString();
                         });

// The trace display's tools, each in the regions whose pages differ, show Russian texts that fit
// at the first size of their windows, with the values of a quadrangle region of two windows.
TEST_F(RussianWindows, ToolWindowsShowRussianTextsThatFit)
{
    storeQuadrangleWindow(QStringLiteral("Direct"),
                          { { 50, 20000 }, { 250, 120000 }, { 250, 200000 }, { 50, 100000 } });
    storeQuadrangleWindow(QStringLiteral("Reflection"),
                          { { 50, 250000 }, { 250, 280000 }, { 250, 360000 }, { 50, 330000 } });
    QString error;
    const QStringList allowed = LatinWords::readAllowlist(&error);
    ASSERT_FALSE(allowed.isEmpty()) << qPrintable(error);
    const LatinWords latin(allowed, dataNames());
    TDDisplay *display = context.display;
    display->show();
    display->resize(1024, 768);
    // Every attribute the tools can show.
    display->setToolsAttributesMask(1 | 2 | 4 | 8);
    QStringList found;
    const bool walked = forEachToolWindow(
            display,
            [&](const QString &where, QWidget *frame) {
                for (const ShownText &shown : shownTexts(frame)) {
                    const QStringList words = latin.find(shown.text);
                    if (!words.isEmpty())
                        found << QStringLiteral("%1: %2: \"%3\"")
                                         .arg(where, shown.where, shown.text);
                }
                for (const QString &narrow : narrowWidgets(frame))
                    found << where + QStringLiteral(": cut ") + narrow;
            },
            &error);
    ASSERT_TRUE(walked) << qPrintable(error);
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << qPrintable(listed(found));
}

// The SPS spreadsheet's three tables, each in its own tab, show their column titles whole at the
// window's first show (the sweep sees the current tab only).
TEST_F(RussianWindows, SpsTablesShowTheirTitlesWhole)
{
    const WindowMaker *spreadsheet = windowMaker("SpsSSTable");
    ASSERT_TRUE(spreadsheet);
    QWidget *window = show(*spreadsheet);
    ASSERT_TRUE(window);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("pTabWidget"));
    ASSERT_TRUE(tabs);
    QStringList found;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        for (const QString &narrow : narrowWidgets(tabs->currentWidget()))
            found << tabs->tabText(tab) + QStringLiteral(": ") + narrow;
    }
    EXPECT_TRUE(found.isEmpty()) << qPrintable(listed(found));
    dispose(*spreadsheet, window);
}

// The map's layers tree shows its transparency column whole beside the Russian group names at
// the dock's first width, without scrolling.
TEST_F(RussianWindows, MapLayersShowBothColumnsAtTheirFirstWidth)
{
    const WindowMaker *map = windowMaker("MVView");
    ASSERT_TRUE(map);
    QWidget *window = show(*map);
    ASSERT_TRUE(window);
    auto *dock = window->findChild<QDockWidget *>(QStringLiteral("LayersToolBar"));
    ASSERT_TRUE(dock);
    auto *tree = dock->findChild<QTreeWidget *>();
    ASSERT_TRUE(tree);
    QApplication::processEvents();
    const QHeaderView *header = tree->header();
    EXPECT_LE(header->sectionViewportPosition(1) + header->sectionSize(1),
              tree->viewport()->width())
        << "names " << header->sectionSize(0) << ", transparency " << header->sectionSize(1)
        << ", viewport " << tree->viewport()->width();
    EXPECT_TRUE(narrowWidgets(dock).isEmpty()) << qPrintable(listed(narrowWidgets(dock)));
    dispose(*map, window);
}

// Qt's own boxes and choosers speak Russian through the program's "qt_ru.qm".
TEST_F(RussianWindows, QtDialogsShowRussian)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    for (QMessageBox::StandardButton which : { QMessageBox::Yes, QMessageBox::No }) {
        const QString text = box.button(which)->text();
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(hasLatin(text)) << qPrintable(text);
    }

    QFileDialog chooser(nullptr, QString(), context.folder);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.show();
    QApplication::processEvents();
    QStringList english;
    const LatinWords latin({}, {});
    for (const ShownText &shown : shownTexts(&chooser)) {
        if (!latin.find(shown.text).isEmpty())
            english << shown.where + QStringLiteral(": ") + shown.text;
    }
    EXPECT_TRUE(english.isEmpty()) << qPrintable(listed(english));
    // A chooser with nothing translated would show these.
    EXPECT_NE(chooser.labelText(QFileDialog::LookIn), QStringLiteral("Look in:"));
    EXPECT_NE(chooser.labelText(QFileDialog::Reject), QStringLiteral("Cancel"));
}

// Look-ups that meet a text the translation changed: each still finds its thing under Russian.
TEST_F(RussianWindows, LanguageDependentLookupsStillWork)
{
    struct Case
    {
        const char *what;
        // Empty when the look-up works, what went wrong otherwise.
        std::function<QString()> check;
    };
    const Case cases[] = {
        { "the attributes table's tab switch",
          [&]() -> QString {
              QTabBar *tabs = nullptr;
              for (QTabBar *candidate : context.mainWindow->findChildren<QTabBar *>()) {
                  if (candidate->count() == 2 && candidate->tabData(1).isValid())
                      tabs = candidate;
              }
              if (!tabs)
                  return QStringLiteral("no format tabs");
              SSAttributesManager *attributes = SSAttributesManager::instance(QString());
              QString wrong;
              for (int tab : { 1, 0 }) {
                  tabs->setCurrentIndex(tab);
                  if (attributes->formatType() != tabs->tabData(tab).toInt())
                      wrong += tabs->tabText(tab) + QStringLiteral(" shows another format; ");
              }
              return wrong;
          } },
        { "DBManager::type of each declined type name",
          [&]() -> QString {
              QString wrong;
              for (auto type : { DBNameSpace::Project, DBNameSpace::Line, DBNameSpace::Survey,
                                 DBNameSpace::Sps, DBNameSpace::Basemap, DBNameSpace::Window }) {
                  const QString name =
                      manager()->typeName(type, RussianNameSpace::Nominative, 1);
                  if (manager()->dbManager()->type(name) != type)
                      wrong += name + QStringLiteral("; ");
              }
              return wrong;
          } },
        { "JProcedure::typeFromName of each procedure name",
          []() -> QString {
              QString wrong;
              for (int type = JProcedure::AgcType; type <= JProcedure::BpfType; ++type) {
                  if (JProcedure::typeFromName(JProcedure::typeName(type)) != type)
                      wrong += JProcedure::typeName(type) + QStringLiteral("; ");
              }
              return wrong;
          } },
        { "the numbering of new remaps",
          []() -> QString {
              HubRemapsDialog dialog;
              dialog.loadTemplates(-1);
              auto *add = dialog.findChild<QToolButton *>(QStringLiteral("pToolButtonAddTemplate"));
              auto *list = dialog.findChild<QListWidget *>(QStringLiteral("pListWidgetTemplates"));
              if (!add || !list)
                  return QStringLiteral("no template list");
              const int before = list->count();
              add->click();
              add->click();
              const QString expected =
                  QCoreApplication::translate("HubRemapsDialog", "Remap %1").arg(before + 2);
              const QString made = list->currentItem() ? list->currentItem()->text() : QString();
              return made == expected && !hasLatin(made)
                         ? QString()
                         : QStringLiteral("the second new remap is \"%1\", not \"%2\"")
                                   .arg(made, expected);
          } },
        { "the windows' OFFSET and CHAN header words",
          []() -> QString {
              const DatasetHeader header = defaultDatasetHeader();
              QString wrong;
              for (int limitation : { WindowNameSpace::OffsetLimitation,
                                      WindowNameSpace::ChannelLimitation }) {
                  const QString word = SSAttributesThread::headerWordName(limitation);
                  if (header.index(word) < 0)
                      wrong += word + QStringLiteral(" is no header word; ");
                  if (SSAttributesThread::headerWordLabel(limitation).isEmpty())
                      wrong += word + QStringLiteral(" has no label; ");
              }
              return wrong;
          } },
    };
    for (const Case &c : cases) {
        const QString wrong = c.check();
        EXPECT_TRUE(wrong.isEmpty()) << c.what << ": " << qPrintable(wrong);
    }
}

// The SPS import wizard tells a running import from a finished one by its Cancel button's
// translated text: while the import runs a click asks before cancelling, once it has finished
// (the button says "Finish") a click closes the wizard without a question.
namespace {

class RussianSpsWizard : public RussianWindows
{
protected:
    // Shows the wizard on its import page reading R file FILE; false if it did not get there.
    bool runToImport(HubImportSpsWizard *wizard, const QString &file)
    {
        wizard->show();
        auto *name = wizard->findChild<QLineEdit *>(QStringLiteral("pLineEditName"));
        auto *files = wizard->findChild<SelectFilesWidget *>(QStringLiteral("pWidgetRFiles"));
        if (!name || !files)
            return false;
        name->setText(QStringLiteral("R1"));
        wizard->next();
        files->setFileNames({ writeRFile() });
        wizard->next();
        // Set after the formats page, whose preview would read a pipe too.
        files->setFileNames({ file });
        wizard->next();
        return wizard->currentId() == 3;
    }

    QString writeRFile() const
    {
        const QString fileName = QDir(context.folder).filePath(QStringLiteral("line.r"));
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("R      1001         1                   500000.0 6543210.5   0.0\r\n");
        return fileName;
    }

    ScriptedPrompter &prompter() { return m_environment.prompter; }
};

} // namespace

TEST_F(RussianSpsWizard, CancelAsksWhileTheImportRuns)
{
    // The import waits on a pipe nothing is written to until the test lets it go on.
    const QString pipe = QDir(context.folder).filePath(QStringLiteral("held.r"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::thread writer;
    {
        HubImportSpsWizard wizard(context.projectId, nullptr);
        ASSERT_TRUE(runToImport(&wizard, pipe));
        wizard.button(QWizard::CancelButton)->click();
        ASSERT_EQ(prompter().boxes.size(), 1);
        EXPECT_EQ(prompter().boxes.at(0).text,
                  QCoreApplication::translate("HubImportSpsWizard",
                                              "Do You want to cancel import?"));
        EXPECT_TRUE(wizard.isVisible());

        prompter().choices = { QMessageBox::Yes };
        writer = std::thread([pipe] { TestSupport::feedPipe(pipe, "R      1001         1\r\n"); });
        wizard.button(QWizard::CancelButton)->click();
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
    }
    writer.join();
}

TEST_F(RussianSpsWizard, AClickAfterTheImportClosesWithoutAQuestion)
{
    HubImportSpsWizard wizard(context.projectId, nullptr);
    ASSERT_TRUE(runToImport(&wizard, writeRFile()));
    const QString finish = QCoreApplication::translate("HubImportSpsWizard", "Finish");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return wizard.buttonText(QWizard::CancelButton) == finish; }, 20000))
        << qPrintable(wizard.buttonText(QWizard::CancelButton));
    wizard.button(QWizard::CancelButton)->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter().boxes.isEmpty()) << qPrintable(prompter().boxes.value(0).text);
}
