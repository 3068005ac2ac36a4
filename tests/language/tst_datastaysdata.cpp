/*
 * Checks that Russian shown on screen does not leak into what is stored. The first test builds the
 * windows under Russian, chooses sort keys in a dialog, closes the project and collects its stored
 * texts, then removes the windows and translators and examines the collected texts, the attributes
 * database and the program settings. The order matters: what comes from the object manager is read
 * before the main window is deleted, and the judging is done with no translator installed. The
 * second test feeds small settings documents to the reader under both languages.
 */
#include "russiantranslation.h"
#include "startuprun.h"
#include "tdwindowfixture.h"

#include <attributesnamespace.h>
#include <dbproject.h>
#include <hubbody.h>
#include <hubobject.h>
#include <ssstartup.h>
#include <sstable.h>
#include <tddisplay.h>
#include <tddisplaysettingsdialog.h>
#include <tdsettingsreader.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// One character from U+0400 to U+04FF is enough. An empty text gives false.
bool hasCyrillic(const QString &text)
{
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
}

// Every value of the named columns of every table of an SQLite file that has them all.
QStringList columnTexts(const QString &fileName, const QStringList &columns)
{
    // Stays empty when the file cannot be opened or no table has all the columns. The test treats
    // an empty list as a failure, so neither case passes unnoticed.
    QStringList texts;
    // A connection name of its own keeps this from replacing the application's default connection.
    const QString connection = QStringLiteral("data-texts");
    {
        // The inner block ends the life of the database handle and its queries before
        // removeDatabase() is called. Qt requires this, as a connection still in use cannot be
        // removed cleanly.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(fileName);
        if (database.open()) {
            for (const QString &table : database.tables()) {
                QSqlQuery query(database);
                // A table that lacks one of the columns makes the statement fail and is passed
                // over, so no list of table names is needed.
                if (!query.exec(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY 1")
                                    .arg(columns.join(QLatin1Char(',')), table)))
                    continue;
                // Each value is added as "table.value", so that a failure message tells where the
                // text was found.
                while (query.next())
                    for (int i = 0; i < columns.size(); ++i)
                        texts << table + QLatin1Char('.') + query.value(i).toString();
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return texts;
}

} // namespace

// The main window and its trace display built, used and saved under Russian; what the project
// and the settings file keep is then read with no translator installed.
class DataStaysData : public TraceDisplayTest
{
protected:
    void SetUp() override
    {
        // The translators go in before the base class builds the windows, because their texts are
        // translated while they are being built.
        m_russian.reset(new RussianTranslation);
        ASSERT_TRUE(m_russian->missing().isEmpty())
            << "missing " << qPrintable(m_russian->missing().join(QStringLiteral(", ")));
        TraceDisplayTest::SetUp();
    }
    void TearDown() override
    {
        // Does nothing if the test has already dropped the translators, as resetting an empty
        // pointer is allowed.
        m_russian.reset();
        TraceDisplayTest::TearDown();
    }

    // Chooses the shot as first sort key and the dialog's "none" entry as second.
    void sortByShotOnly()
    {
        // The handler is registered before the action is triggered, so it is ready when the dialog
        // opens.
        whenModal<TDDisplaySettingsDialog>([this](TDDisplaySettingsDialog *dialog) {
            dialog->findChild<QCheckBox *>(QStringLiteral("pCheckBoxApplySort"))->setChecked(true);
            auto *first =
                dialog->findChild<QComboBox *>(QStringLiteral("pComboBoxSortHeaderWord1"));
            first->setCurrentText(QStringLiteral("FFID"));
            auto *second =
                dialog->findChild<QComboBox *>(QStringLiteral("pComboBoxSortHeaderWord2"));
            // The entry is chosen by position, since its word depends on the language. The word
            // shown is kept to prove later that it really was Russian.
            second->setCurrentIndex(0);
            m_noneShown = second->currentText();
            dialog->accept();
        });
        // The action is looked up by its translated text, as the menu was built under Russian.
        displayAction(TDDisplay::tr("Settings..."))->trigger();
    }

    // Gives an empty text when the project has no such body or the object found is not a HubBody.
    QString bodyText(const QString &name) const
    {
        auto *body = dynamic_cast<HubBody *>(manager()->object(DBNameSpace::Body, name, project));
        return body ? body->data() : QString();
    }

    // Held by pointer so that the test can remove the translators halfway through.
    std::unique_ptr<RussianTranslation> m_russian;
    QString m_noneShown;
};

TEST_F(DataStaysData, TextsSavedUnderRussianReadTheSameUnderEnglish)
{
    // The module windows keep a project's settings only when they have been shown with it.
    display->show();
    action(SSTable::tr("Map View"))->trigger();
    openProject();
    sortByShotOnly();
    window->closeProject(project);
    // The cast is unchecked and relies on the id being that of a project, whose record is a
    // DBProject.
    const auto *record = static_cast<const DBProject *>(manager()->object(project)->dbObject());
    const QString attributesFile = record->attributesFileName();
    const QString traceDisplaySettings = bodyText(QStringLiteral("TraceDisplaySettings"));
    QStringList bodies;
    // Each entry is "name=text", so a failure message shows which body holds the Russian word, and
    // the names are examined too.
    for (HubObject *object : manager()->objects(DBNameSpace::Body, project, DBNameSpace::AnyState))
        bodies << object->name() + QLatin1Char('=') + bodyText(object->name());
    const QStringList objectNames = manager()->objectNames(DBNameSpace::AllTypes, project);
    // The main window writes its part of the settings file as it goes.
    window->close();
    // Everything needed from the object manager has been copied by now. The fixture's window
    // pointer is cleared next, so that it does not refer to a deleted window.
    SSTable::deleteInstance();
    window = nullptr;
    m_russian.reset();
    // Guards the test itself: had the "none" entry not been shown in Russian, an empty stored key
    // would prove nothing about translation.
    EXPECT_TRUE(hasCyrillic(m_noneShown)) << qPrintable(m_noneShown);

    QBuffer document;
    // The reader takes a device, so the stored text is served from memory. The buffer must be open
    // before read() is called.
    document.setData(traceDisplaySettings.toUtf8());
    document.open(QIODevice::ReadOnly);
    TDSettingsReader reader(&document);
    reader.read();
    const TDDisplaySettings sorting = reader.displaySettings();
    const QRegularExpressionMatch storedSecond =
        QRegularExpression(QStringLiteral("secondSortHeaderWordName=\"([^\"]*)\""))
            .match(traceDisplaySettings);
    QStringList storedNames;
    // Cuts off the table prefix: "T.FFID" becomes "FFID", and any later dots stay in the name.
    for (const QString &text : columnTexts(attributesFile, { QStringLiteral("Name") }))
        storedNames << text.section(QLatin1Char('.'), 1);
    // The scoped pointer owns the settings object and deletes it when the test ends.
    const QScopedPointer<QSettings> settings(SSStartup::programSettings());
    QStringList settingsTexts;
    // Keys and values are examined together. A value that has no text form contributes only its
    // key.
    for (const QString &key : settings->allKeys())
        settingsTexts << key + QLatin1Char('=') + settings->value(key).toString();

    const struct
    {
        const char *what;
        QStringList stored;
        // The condition that each stored text of the row must meet.
        std::function<bool(const QString &)> expected;
    } rows[] = {
        { "second sort key",
          { sorting.secondSortHeaderWordName() },
          [](const QString &text) { return text.isEmpty(); } },
        { "first sort key",
          { sorting.firstSortHeaderWordName() },
          [](const QString &text) { return text == QLatin1String("FFID"); } },
        { "attribute and header-word names of the attributes database", storedNames,
          [](const QString &text) { return !hasCyrillic(text); } },
        { "units of the attributes database's formats",
          columnTexts(attributesFile, { QStringLiteral("Units") }),
          [](const QString &text) { return !hasCyrillic(text); } },
        { "names of the project's objects", objectNames,
          [](const QString &text) { return !hasCyrillic(text); } },
        { "settings documents of the project", bodies,
          [](const QString &text) { return !hasCyrillic(text); } },
        { "program settings", settingsTexts,
          [](const QString &text) { return !hasCyrillic(text); } },
    };
    for (const auto &row : rows) {
        // Without this an empty list would pass, as the inner loop would check nothing. The second
        // sort key still counts as stored: its list holds one empty text.
        EXPECT_FALSE(row.stored.isEmpty()) << row.what;
        for (const QString &text : row.stored)
            EXPECT_TRUE(row.expected(text)) << row.what << ": '" << qPrintable(text) << "'";
    }
    // The trace-count attribute and the grouping key are stored under their English names.
    EXPECT_TRUE(storedNames.contains(QStringLiteral("FFID"))) << qPrintable(storedNames.join(' '));
    // The translators are gone by now, so the name asked for here is the one expected in storage.
    EXPECT_TRUE(storedNames.contains(
        AttributesNameSpace::toString(AttributesNameSpace::TraceCountAttribute)))
        << qPrintable(storedNames.join(' '));
}

// A settings document read in either language: the empty text, and the "none" word older
// documents hold in either language, all mean no second sort key; a header word stays itself.
TEST(SecondSortKey, NoneWordsOfEitherLanguageReadAsNoKey)
{
    const struct
    {
        const char *stored;
        const char *read;
    } cases[] = { { "", "" }, { "None", "" }, { "Нет", "" }, { "OFFSET", "OFFSET" } };
    for (bool russian : { true, false }) {
        // Lives for one pass of the loop, so the Russian translators are removed before the
        // English pass begins.
        std::unique_ptr<RussianTranslation> translation(russian ? new RussianTranslation : nullptr);
        for (const auto &row : cases) {
            QBuffer document;
            // The smallest document that carries the attribute.
            document.setData(QStringLiteral("<TraceDisplay><DisplaySettings "
                                            "secondSortHeaderWordName=\"%1\"/></TraceDisplay>")
                                 .arg(QString::fromUtf8(row.stored))
                                 .toUtf8());
            document.open(QIODevice::ReadOnly);
            TDSettingsReader reader(&document);
            reader.read();
            // Compared as UTF-8 text, so "" matches only an empty key and "OFFSET" must come back
            // unaltered.
            EXPECT_EQ(reader.displaySettings().secondSortHeaderWordName().toStdString(), row.read)
                << (russian ? "Russian" : "English") << ", stored '" << row.stored << "'";
        }
    }
}
