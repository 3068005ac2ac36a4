/*
 * Drives the attribute dialogs of the table window with scripted answers and checks what each
 * answer leaves behind. A test reads the current formats, geometry or parameter records, opens a
 * dialog through the window's trigger, changes it inside a callback and accepts or rejects it.
 * Then it compares the background jobs that started, and the stored settings, database values or
 * attribute files, with what that edit should cause. JobLog notes the jobs and must exist before
 * the dialog opens. Cases inside one test share the same project, so an accepted edit is the
 * starting point of the next case and their order matters.
 */
#include "jobsfixture.h"

#include <amplitudeparameters.h>
#include <amplitudesratioparameters.h>
#include <attributesdata.h>
#include <attributesfile.h>
#include <dbdataset.h>
#include <dbmanager.h>
#include <dbobject.h>
#include <exeabstractexecutor.h>
#include <geonamespace.h>
#include <noisetracesparameters.h>
#include <spectrumparameters.h>
#include <ssaddattributeworddialog.h>
#include <ssattributescleaner.h>
#include <ssattributesinspector.h>
#include <ssattributesparametersdialog.h>
#include <ssattributesparameterswidget.h>
#include <ssattributesquery.h>
#include <ssattributestablerebuilder.h>
#include <sstable.h>
#include <sstablesettingsdialog.h>
#include <windowsparameters.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using AttributesNameSpace::GeophysicalFormat;
using AttributesNameSpace::TechnicalFormat;

// The jobs the window starts from now on, by kind, until the recorder goes.
class JobLog
{
public:
    // Listens to the thread's started signal and names each job by the dynamic type of the
    // executor set at that moment. The thread must outlive the log, since it is both sender and
    // context of the connection.
    explicit JobLog(ExeExecutableThread *thread)
    {
        // QThread emits started from the new thread, and the direct connection runs the lambda
        // there at once. A queued one would wait for an event loop and might run after the
        // executor had been replaced, or after the test had read the log.
        m_connection = QObject::connect(
            thread, &QThread::started, thread,
            [this, thread] {
                ExeAbstractExecutor *job = thread->executor();
                // The lambda runs in the worker thread while jobs() is called from the test's
                // thread, so both take the mutex.
                QMutexLocker locker(&m_mutex);
                if (dynamic_cast<SSAttributesTableRebuilder *>(job))
                    m_jobs << QStringLiteral("rebuild");
                else if (dynamic_cast<SSAttributesCleaner *>(job))
                    m_jobs << QStringLiteral("clean");
                else if (dynamic_cast<SSAttributesInspector *>(job))
                    m_jobs << QStringLiteral("inspect");
                else
                    m_jobs << QStringLiteral("other");
            },
            Qt::DirectConnection);
    }
    // The lambda holds a pointer to this log, so the connection has to go with it; otherwise the
    // next job started on the thread would write to a destroyed object.
    ~JobLog() { QObject::disconnect(m_connection); }

    // Returns a copy taken under the lock, in the order the jobs started.
    QStringList jobs() const
    {
        QMutexLocker locker(&m_mutex);
        return m_jobs;
    }

private:
    QMetaObject::Connection m_connection;
    mutable QMutex m_mutex;
    // Written by the worker thread and read by the test, always with m_mutex held.
    QStringList m_jobs;
};

} // namespace

// One edit of the parameter records and what it must lead to: a question or none, the jobs in
// starting order, and the columns that end up blank.
struct EditCase
{
    const char *label;
    // Gets clones of both record lists and changes them in place; the test then hands them back to
    // the dialog.
    std::function<void(AttributesParameters &geophysical, AttributesParameters &technical)> edit;
    // Handed to the prompter in every case, even where no question is expected, so an unexpected
    // box is still answered and then caught by the count of boxes.
    QMessageBox::StandardButton answer;
    bool asked;
    QStringList jobs;
    // Attribute types (with their format type) whose stored values are blanked.
    QList<QPair<int, AttributesNameSpace::FormatType>> cleaned;
};

// Each case fills the watched columns with 1, sets a resume row, sends one edit through the dialog
// and then looks at the jobs, the question, the resume row, the stored record and the columns.
TEST_F(JobProject, ParameterEditsAskCleanAndInspectAsTheyMust)
{
    using namespace AttributesNameSpace;
    // Shared by the "No" case and the "Yes" case after it. The refusal must leave the old level in
    // place, or the second run would set 60 over 60 and there would be no change to ask about.
    const auto setLevel = [](AttributesParameters &geophysical, AttributesParameters &) {
        static_cast<SpectrumParameters *>(
            geophysical.value(wordName(DominantFrequencyAttribute, GeophysicalFormat)))
            ->setMeasurementLevel(60);
    };
    // The cases refer to these entries by index and the column names are built in the same order,
    // so an insertion or a move here shifts the expectations below.
    const QList<QPair<int, FormatType>> watched = {
        { DominantFrequencyAttribute, GeophysicalFormat },
        { QualityCoefficientAttribute, GeophysicalFormat },
        { AmplitudeAttribute, GeophysicalFormat },
        { NoiseTracesAttribute, TechnicalFormat },
        { TechnicalQualityCoefficientAttribute, TechnicalFormat },
    };
    // The cases run in this order on one project. Limits alone lead to an inspection without a
    // question, while a changed calculation parameter asks first, then blanks its own column and
    // the quality coefficient of the same format.
    const EditCase cases[] = {
        { "no change",
          [](AttributesParameters &, AttributesParameters &) {},
          QMessageBox::Yes,
          false,
          {},
          {} },
        { "limits only",
          [](AttributesParameters &geophysical, AttributesParameters &) {
              AttributeWordParameters *record =
                  geophysical.value(wordName(AmplitudeAttribute, GeophysicalFormat));
              record->setApplyLimitations(true);
              record->setMaximum(1000);
          },
          QMessageBox::Yes,
          false,
          { "inspect" },
          {} },
        { "dominant frequency, No", setLevel, QMessageBox::No, true, {}, {} },
        { "dominant frequency",
          setLevel,
          QMessageBox::Yes,
          true,
          { "clean" },
          { watched[0], watched[1] } },
        { "noise traces",
          [](AttributesParameters &, AttributesParameters &technical) {
              static_cast<NoiseTracesParameters *>(
                  technical.value(wordName(NoiseTracesAttribute, TechnicalFormat)))
                  ->setAmplitudesRatio(5);
          },
          QMessageBox::Yes,
          true,
          { "clean" },
          { watched[3], watched[4] } },
    };
    // Runs parallel to watched: columns[i] is the database column of watched[i]. An empty name
    // would break the SQL built from the list, hence the check.
    QStringList columns;
    for (const auto &word : watched) {
        columns << wordName(word.first, word.second);
        ASSERT_FALSE(columns.last().isEmpty()) << word.first;
    }
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.label);
        QSqlQuery query(attributes()->database());
        // The separator carries the assignment for each name but the last, which gets it from the
        // pattern: columns A and B give "SET A=1, B=1". Starting from 1 in every row makes a
        // blanked column stand out.
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE Attributes SET %1=1")
                                   .arg(columns.join(QStringLiteral("=1, ")))));
        // A nonzero resume row shows whether cleaning sends the calculation back to the start: 5
        // has to survive the cases that blank nothing, and the others must end at 0.
        setResumeRow(5);
        const QString before =
            attributes()->parameters(GeophysicalFormat).value(columns[0])->toString();
        // The boxes pile up over the cases, so they are emptied here to make the count below
        // belong to this case alone.
        m_environment.prompter.boxes.clear();
        m_environment.prompter.choices = { c.answer };
        JobLog log(thread);
        EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
            [this] { window->attributesParametersTriggered(); },
            [&c](SSAttributesParametersDialog *dialog) {
                // The edit works on clones, so the dialog's own records stay as they were until
                // setParameters passes the changed ones in.
                AttributesParameters geophysical = dialog->parameters(GeophysicalFormat).clone();
                AttributesParameters technical = dialog->parameters(TechnicalFormat).clone();
                c.edit(geophysical, technical);
                dialog->setParameters(geophysical, GeophysicalFormat);
                dialog->setParameters(technical, TechnicalFormat);
                dialog->accept();
            }));
        EXPECT_EQ(log.jobs(), c.jobs);
        // Stops the test on a wrong count, because boxes[0] is read next and must exist.
        ASSERT_EQ(m_environment.prompter.boxes.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(m_environment.prompter.boxes[0].text,
                      QStringLiteral("Attributes has been edited. Press Yes to accept the "
                                     "editing (this operation may take some time). Press No to "
                                     "cancel."));
        }
        // An empty cleaned list covers both the edits that need no cleaning and the one refused
        // with No.
        EXPECT_EQ(attributes()->fromRowCalculation(), c.cleaned.isEmpty() ? 5 : 0);
        if (c.answer != QMessageBox::Yes) {
            EXPECT_EQ(attributes()->parameters(GeophysicalFormat).value(columns[0])->toString(),
                      before);
        }
        // One row is enough, since the UPDATE gave all rows the same values. The columns are
        // selected in the order of watched, which lets the loop below use one index for both.
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT %1 FROM Attributes LIMIT 1")
                                   .arg(columns.join(QLatin1Char(',')))));
        ASSERT_TRUE(query.next());
        // Checks both directions: a listed column must be blank, and one that is not listed must
        // have kept its 1.
        for (int i = 0; i < watched.size(); ++i)
            EXPECT_EQ(query.value(i).toDouble() == AttributesData::blankValue().toDouble(),
                      c.cleaned.contains(watched[i]))
                << qPrintable(columns[i]);
    }
}

// Adds a word and its record through the configuration dialog, then checks that the rebuild shows
// the new column and keeps the geometry of the old ones.
TEST_F(JobProject, AWordAddedInTheConfigurationAsksAndRebuilds)
{
    // Gives the first column a width of 77 and hides it, so that a rebuild which reset the
    // geometry to defaults would be noticed.
    AttributesGeometry geometry = attributes()->geometry(GeophysicalFormat);
    geometry[0].setWidth(77);
    geometry[0].setVisible(false);
    attributes()->setGeometry(geometry, GeophysicalFormat);
    const QString kept = geometry[0].name();
    const AttributeWord word(attributes()->nextAttributeName(), 2, QStringLiteral("Fresh"),
                             QString(), AttributesNameSpace::AmplitudeAttribute);
    m_environment.prompter.choices = { QMessageBox::Yes };
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
        [this] { window->attributesParametersTriggered(); },
        [&word](SSAttributesParametersDialog *dialog) {
            // The word goes into the format and its record into the parameters; the two are tied
            // together by the word's name, which the last check uses to find the record.
            AttributesParameters records = dialog->parameters(GeophysicalFormat).clone();
            records.append(SSAttributesParametersWidget::createWordParameters(word));
            dialog->setFormat(dialog->format(GeophysicalFormat) + word, GeophysicalFormat);
            dialog->setParameters(records, GeophysicalFormat);
            dialog->accept();
        }));
    EXPECT_EQ(m_environment.prompter.boxes.size(), 1);
    // The list of limits changed too: the new word's record.
    EXPECT_EQ(log.jobs(), QStringList({ "rebuild", "inspect" }));
    EXPECT_TRUE(attributes()->tableFormat(GeophysicalFormat).contains(word.name()));
    const AttributesGeometry after = attributes()->geometry(GeophysicalFormat);
    // The new word has to be visible even though the first column was hidden before the rebuild.
    EXPECT_TRUE(after[word.name()].isVisible());
    EXPECT_EQ(after[kept].width(), 77);
    EXPECT_FALSE(after[kept].isVisible());
    EXPECT_TRUE(attributes()->parameters(GeophysicalFormat).contains(word.name()));
}

// Rejects the dialog without an edit: no job may start, and the first geophysical record must read
// the same as before.
TEST_F(JobProject, ARejectedConfigurationChangesNothing)
{
    const QString before = attributes()->parameters(GeophysicalFormat).at(0)->toString();
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
        [this] { window->attributesParametersTriggered(); },
        [](SSAttributesParametersDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attributes Configuration"));
            dialog->reject();
        }));
    EXPECT_TRUE(log.jobs().isEmpty());
    EXPECT_EQ(attributes()->parameters(GeophysicalFormat).at(0)->toString(), before);
}

// This way of adding a word starts a rebuild alone, whereas adding one through the configuration
// dialog also starts an inspection.
TEST_F(JobProject, AddAttributeAppendsAShownWordWithItsRecordAndRebuilds)
{
    const AttributesFormat before = attributes()->format(GeophysicalFormat);
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAddAttributeWordDialog>(
        [this] { window->addAttributeTriggered(); },
        [](SSAddAttributeWordDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Attribute"));
            // No object name is given, so this takes the first line edit found in the dialog as
            // the display name.
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Fresh"));
            dialog->accept();
        }));
    EXPECT_EQ(log.jobs(), QStringList { "rebuild" });
    const AttributesFormat after = attributes()->format(GeophysicalFormat);
    // The new word is expected at the end; with the size confirmed, last() below is that word and
    // not an older one.
    ASSERT_EQ(after.size(), before.size() + 1);
    const AttributeWord word = after.last();
    EXPECT_EQ(word.realName(), QStringLiteral("Fresh"));
    EXPECT_FALSE(before.contains(word.name()));
    EXPECT_TRUE(attributes()->geometry(GeophysicalFormat)[word.name()].isVisible());
    // The test leaves the dialog's type selection alone, so this fixes the record type that the
    // preselected kind gives. A missing record fails here too, as the cast of a null pointer is
    // null.
    EXPECT_TRUE(dynamic_cast<AmplitudeParameters *>(
        attributes()->parameters(GeophysicalFormat).value(word.name())));
    EXPECT_TRUE(attributes()->tableFormat(GeophysicalFormat).contains(word.name()));
}

namespace {

// The table configuration's two kinds of change: the attribute files keep their layout, or
// they are re-laid.
struct TableCase
{
    const char *label;
    // True when two words swap places in the format, the only change here that must start a
    // rebuild.
    bool move;
    QStringList jobs;
};
// The case without a move comes first. The file comparison in the last test needs this, because
// its snapshot holds only until the first rebuild.
const TableCase tableCases[] = { { "names or visibility", false, {} },
                                 { "moved", true, { "rebuild" } } };

// "Table Configuration..." answered OK with this geophysical format and geometry and the row
// height; the jobs it ran.
QStringList configureTable(SSTable *window, ExeExecutableThread *thread,
                           const AttributesFormat &format, const AttributesGeometry &geometry,
                           int rowHeight)
{
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSTableSettingsDialog>(
        [window] { window->tableConfigurationTriggered(); },
        [&](SSTableSettingsDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Attributes Table Configuration"));
            dialog->setFormat(format, GeophysicalFormat);
            dialog->setAttributesGeometry(geometry, GeophysicalFormat);
            // Starts from default table settings and sets the row height alone, so the other
            // settings are replaced by their defaults.
            SSTableSettings settings;
            settings.setRowHeight(rowHeight);
            dialog->setTableSettings(settings);
            dialog->accept();
        }));
    return log.jobs();
}

} // namespace

// Runs both table cases on the geophysical format and checks that the new order and the row height
// take effect whether or not a rebuild was needed.
TEST_F(JobProject, TableConfigurationRebuildsOnlyWhenTheOrderChanges)
{
    for (const TableCase &c : tableCases) {
        SCOPED_TRACE(c.label);
        AttributesFormat format = attributes()->format(GeophysicalFormat);
        AttributesGeometry geometry = attributes()->geometry(GeophysicalFormat);
        // Flips the flag instead of setting a fixed value, so each case carries a real visibility
        // change whatever the case before left.
        geometry[0].setVisible(!geometry[0].isVisible());
        if (c.move)
            std::swap(format[format.size() - 1], format[format.size() - 2]);
        EXPECT_EQ(configureTable(window, thread, format, geometry, 31), c.jobs);
        EXPECT_EQ(attributes()->format(GeophysicalFormat).names(), format.names());
        EXPECT_EQ(window->tableWidget()->rowHeight(), 31);
    }
}

namespace {

// Every record the store holds, written out: a freed or foreign record shows under a sanitizer.
QStringList storedRecords()
{
    // Building the text reads the name and contents of every record of both formats, which is what
    // brings a stale pointer to light.
    QStringList texts;
    for (AttributesNameSpace::FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        for (const AttributeWordParameters *record : attributes()->parameters(type))
            texts << record->name() + QLatin1Char(':') + record->toString();
    }
    return texts;
}

// Gives the record itself, not a copy, so a change through the pointer changes the list passed in.
// The cast is unchecked: the list must hold a SpectrumParameters under this word.
SpectrumParameters *dominantFrequency(const AttributesParameters &records)
{
    return static_cast<SpectrumParameters *>(records.value(
        wordName(AttributesNameSpace::DominantFrequencyAttribute, GeophysicalFormat)));
}

} // namespace

// Accepted with Yes, accepted then No, rejected: each record is freed by its one owner.
TEST_F(JobProject, EveryAnswerToTheConfigurationLeavesOneOwnerPerRecord)
{
    // Each case tries its own level, so a wrongly kept edit can be told by its number. Only the
    // first is stored: 70 is refused and 80 is rejected, and both must leave the 60 from the first
    // case.
    const struct
    {
        const char *label;
        bool accept;
        QMessageBox::StandardButton answer;
        int level;
        int stored;
    } cases[] = { { "Yes", true, QMessageBox::Yes, 60, 60 },
                  { "No", true, QMessageBox::No, 70, 60 },
                  { "rejected", false, QMessageBox::Yes, 80, 60 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        m_environment.prompter.choices = { c.answer };
        EXPECT_TRUE(answerDialog<SSAttributesParametersDialog>(
            [this] { window->attributesParametersTriggered(); },
            [&c](SSAttributesParametersDialog *dialog) {
                AttributesParameters records = dialog->parameters(GeophysicalFormat).clone();
                dominantFrequency(records)->setMeasurementLevel(c.level);
                dialog->setParameters(records, GeophysicalFormat);
                c.accept ? dialog->accept() : dialog->reject();
            }));
        EXPECT_EQ(
            dominantFrequency(attributes()->parameters(GeophysicalFormat))->measurementLevel(),
            c.stored);
        // Reads all the records, lets the queued events run and reads them again. Work put off
        // until after the dialog closed that frees or alters a stored record would show in the
        // second reading.
        const QStringList before = storedRecords();
        QCoreApplication::processEvents();
        EXPECT_EQ(storedRecords(), before);
    }
}

// Tries to add a word under a display name already in use and checks that neither the button nor
// the keyboard gets it through.
TEST_F(JobProject, AddAttributeRefusesADisplayNameAGeophysicalWordHas)
{
    const AttributesFormat before = attributes()->format(GeophysicalFormat);
    const QString taken = before.at(0).realName();
    JobLog log(thread);
    EXPECT_TRUE(answerDialog<SSAddAttributeWordDialog>(
        [this] { window->addAttributeTriggered(); },
        [&taken](SSAddAttributeWordDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>();
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
            // A free name goes in first to show that the button can be enabled, so its later
            // disabling is due to the taken name.
            name->setText(QStringLiteral("Fresh"));
            EXPECT_TRUE(ok->isEnabled());
            name->setText(taken);
            EXPECT_FALSE(ok->isEnabled());
            // Tries both usual ways to confirm, a click on the disabled button and Return in the
            // name field; the dialog must stay open after both.
            QTest::mouseClick(ok, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            // Nothing above may close the dialog, so the callback has to do it itself.
            dialog->reject();
        }));
    EXPECT_TRUE(log.jobs().isEmpty());
    EXPECT_EQ(attributes()->format(GeophysicalFormat).names(), before.names());
}

// Adds a word of each window-based type in three states of the project and checks which window ids
// its new record starts with.
TEST_F(JobProject, AWindowWordAddedGetsTheEnabledWindowsOnly)
{
    using namespace AttributesNameSpace;
    const struct
    {
        const char *label;
        bool window;
        bool enabled;
    } states[] = { { "no window", false, false },
                   { "a disabled window", true, false },
                   { "an enabled window", true, true } };
    // Stays -1 until a state needs a window. The first state runs without one, the second creates
    // it and disables it, and the third enables that same window again.
    int windowId = -1;
    for (const auto &state : states) {
        SCOPED_TRACE(state.label);
        if (state.window && windowId < 0) {
            DBObject *created = manager()->dbManager()->createObject(DBNameSpace::Window,
                                                                     QStringLiteral("W1"), project);
            ASSERT_TRUE(created);
            windowId = created->objectId();
        }
        if (windowId >= 0) {
            manager()->object(windowId)->setEnabled(state.enabled);
            ASSERT_TRUE(manager()->updateObject(windowId));
        }
        // For a disabled window the list is as empty as for none at all; only the third state
        // expects the id.
        const QList<int> expected = state.enabled ? QList<int> { windowId } : QList<int>();
        for (AttributeType type : { AmplitudeAttribute, DominantFrequencyAttribute,
                                    SignalNoiseAttribute, AmplitudesRatioAttribute }) {
            EXPECT_TRUE(answerDialog<SSAddAttributeWordDialog>(
                [this] { window->addAttributeTriggered(); },
                [type](SSAddAttributeWordDialog *dialog) {
                    auto *kinds = dialog->findChild<QComboBox *>();
                    // Looks the entry up by the type stored as its data, so the test depends
                    // neither on the order of the list nor on its texts.
                    kinds->setCurrentIndex(kinds->findData(int(type)));
                    // Words pile up over the twelve dialogs and a display name already in use is
                    // refused, so the next free attribute name is worked into each one.
                    dialog->findChild<QLineEdit *>()->setText(
                        QStringLiteral("Word %1").arg(attributes()->nextAttributeName()));
                    dialog->accept();
                }));
            // The dialog appends its word, so the last one in the format leads to the record just
            // made.
            const AttributeWordParameters *record =
                attributes()
                    ->parameters(GeophysicalFormat)
                    .value(attributes()->format(GeophysicalFormat).last().name());
            ASSERT_TRUE(record) << type;
            // The ratio record keeps two lists of windows, and both must be filled the same way;
            // the other types have a single list.
            if (auto *ratio = dynamic_cast<const AmplitudesRatioParameters *>(record)) {
                EXPECT_EQ(ratio->windowIds1(), expected);
                EXPECT_EQ(ratio->windowIds2(), expected);
            } else {
                ASSERT_TRUE(dynamic_cast<const WindowsParameters *>(record)) << type;
                EXPECT_EQ(static_cast<const WindowsParameters *>(record)->windowIds(), expected)
                    << type;
            }
        }
    }
}

namespace {

// The words of the table format a record file holds as numbers, but the user's mark.
QStringList numberWords(const AttributesFormat &format)
{
    // Text words are left out because the callers set and compare plain numbers.
    QStringList names;
    for (const AttributeWord &word : format) {
        if (word.dataCoding() != GeoNameSpace::TextCoding
            && word.type() != AttributesNameSpace::UserUnqualifiedAttribute)
            names << word.name();
    }
    return names;
}

// Each dataset's records as the store keys them, in file order.
QList<SSKeysData> datasetKeys(int dataset)
{
    // The query asks for the key columns alone and is owned here, so it is released on return.
    // Each key is copied out of the current row before next() moves on.
    std::unique_ptr<SSAttributesQuery> query(
        attributes()->records(attributes()->keysFormat(), dataset, 0, -1));
    QList<SSKeysData> keys;
    while (query->next())
        keys << SSKeysData(query->current());
    return keys;
}

} // namespace

// A move changes the record layout of the attribute files; a rename or a hidden column does not.
TEST_F(JobProject, AfterAMoveEveryDatasetsFileReadsAsTheDatabaseHolds)
{
    // Taken before any change and kept to the end: later steps find the first two words by these
    // names, wherever a move has put them.
    const AttributesFormat words =
        attributes()->attributeWords(attributes()->tableFormat(GeophysicalFormat));
    AttributesFormat written;
    for (const QString &name : numberWords(words))
        written += words[name];
    // Counts on over all datasets, so records in different files get different numbers as well.
    int n = 0;
    for (int dataset : datasets) {
        for (const SSKeysData &key : datasetKeys(dataset)) {
            AttributesData data(written);
            ++n;
            for (int i = 0; i < written.size(); ++i)
                data.setValue(i, 1000 * i + n);
            ASSERT_TRUE(attributes()->setData(dataset, key, data, false));
        }
    }
    const auto fileName = [this](int dataset) {
        return static_cast<const DBDataset *>(manager()->object(dataset)->dbObject())
            ->attributesFileName();
    };
    // Gives the raw bytes, for a comparison that does not depend on any format; a file that cannot
    // be opened gives an empty array.
    const auto contents = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Each record read from the file through the table format (the keys, then the attribute
    // words) has the database's values.
    const auto readsAsTheDatabase = [&] {
        // Worked out anew on every call, so after a move the file is read in the new order.
        // Records still laid out in the old order would then put values under the wrong words.
        const AttributesFormat layout = attributes()->keysFormat()
            + attributes()->attributeWords(attributes()->tableFormat(GeophysicalFormat));
        for (int dataset : datasets) {
            AttributesFile file(fileName(dataset));
            file.setFormat(layout);
            ASSERT_TRUE(file.open());
            const QList<SSKeysData> keys = datasetKeys(dataset);
            // Without keys the loop below would compare nothing and the check would pass
            // unnoticed.
            ASSERT_FALSE(keys.isEmpty());
            for (const SSKeysData &key : keys) {
                // The same key leads to the record on both sides: through its offset in the file
                // and directly in the database.
                const int offset = attributes()->fileOffset(dataset, key);
                const AttributesData inFile = file.data(offset);
                const AttributesData inDatabase = attributes()->data(dataset, key, layout);
                for (const QString &name : numberWords(layout))
                    EXPECT_EQ(inFile.value(name).toDouble(), inDatabase.value(name).toDouble())
                        << qPrintable(name) << " at " << offset;
            }
        }
    };
    // Confirms that files and database agree before any change, so a difference found at the end
    // comes from the table configuration.
    readsAsTheDatabase();
    QList<QByteArray> files;
    for (int dataset : datasets)
        files << contents(fileName(dataset));

    for (const TableCase &c : tableCases) {
        SCOPED_TRACE(c.label);
        AttributesFormat format = attributes()->format(GeophysicalFormat);
        AttributesGeometry geometry = attributes()->geometry(GeophysicalFormat);
        // The positions are looked up again in each round, by names that a change of the display
        // name does not touch.
        const int first = format.index(words.at(0).name());
        const int second = format.index(words.at(1).name());
        // Both cases rename the first word and hide the second; the second case also swaps them,
        // so the swap alone accounts for the rebuild.
        format[first].setRealName(QStringLiteral("Renamed"));
        geometry[geometry.index(words.at(1).name())].setVisible(false);
        if (c.move)
            std::swap(format[first], format[second]);
        EXPECT_EQ(configureTable(window, thread, format, geometry, 20), c.jobs);
        // Without a move the files must stay the same byte for byte. After one they are laid out
        // anew, so only their meaning is checked, at the end.
        if (!c.move) {
            for (int i = 0; i < datasets.size(); ++i)
                EXPECT_EQ(contents(fileName(datasets[i])), files[i]) << i;
        }
    }

    const AttributesFormat stored =
        attributes()->attributeWords(attributes()->tableFormat(GeophysicalFormat));
    // Makes sure the swap really reached the stored table format; otherwise the last reading would
    // only repeat the first one.
    ASSERT_EQ(stored.names().mid(0, 2), (QStringList { words.at(1).name(), words.at(0).name() }));
    readsAsTheDatabase();
}
