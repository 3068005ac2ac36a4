/*
 * Checks the attributes list and the dock it is shown in against a real store holding one line and
 * one record. The fixture writes the record, then builds the widget; activate() makes the record
 * current, setAttributeNames() chooses the rows, and rows() reads back their text. The selection
 * dialog is answered through a runner set by answer(), so a click on Add returns without waiting
 * for a user. The window tests use AttributesWindow, where the controller owns the way from the
 * dock to the window's action. The whole suite runs once in an English and once in a German
 * locale.
 */
#include "attributesstorefixture.h"
#include "dockwidget.h"
#include "selectitemsdialog.h"
#include "tdattributeswidget.h"
#include "tdattributeswidgetcontroller.h"
#include "tdtracemanager.h"

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <functional>

using AttributesNameSpace::GeophysicalFormat;

namespace {

// A window as the trace display and the map view are to the dock: an "Attributes" action that
// follows the dock's close button through attributesModeTriggered().
class AttributesWindow : public QMainWindow
{
    Q_OBJECT
public:
    AttributesWindow()
        : action(new QAction(QStringLiteral("Attributes"), this))
        , controller(new TDAttributesWidgetController(this))
    {
        // isChecked() stays false on an action that is not checkable, so without this the close
        // button test could not tell a checked action from an unchecked one.
        action->setCheckable(true);
    }

    QAction *action;
    TDAttributesWidgetController *controller;

public slots:
    // Sets the action and the dock from the same value, so the two cannot drift apart whichever of
    // them started the change.
    void attributesModeTriggered(bool checked = false)
    {
        action->setChecked(checked);
        controller->setVisible(checked);
    }
};

// These are the words that key the format, the record and attributeNames(). Count and Twin are
// displayed as "Trace Total", so a row or dialog entry that showed the word instead of the display
// name would fail; the others are displayed under their own word.
const QString count = QStringLiteral("Count");
const QString level = QStringLiteral("Level");
const QString ratio = QStringLiteral("Ratio");
const QString good = QStringLiteral("Good");
const QString note = QStringLiteral("Note");
const QString twin = QStringLiteral("Twin");

// The user's locale and how it shows the record's integer, its double with three decimals and
// its float with one.
struct Numbers
{
    // The expected texts are written out and not produced with this locale, so a formatting
    // mistake cannot appear on both sides of a comparison.
    QLocale locale;
    QString count, level, ratio;
};

// The integer 12345 is grouped, 2.5 is padded to three decimals and 3.14159 is cut to one; the
// German set swaps the roles of comma and point.
const Numbers english { QLocale(QLocale::English, QLocale::UnitedStates), "12,345", "2.500",
                        "3.1" };
const Numbers german { QLocale(QLocale::German, QLocale::Germany), "12.345", "2,500", "3,1" };

// A line with one record of FFID 7 whose attributes are of every coding: an integer, a double
// without parameters, a float with one decimal, a flag and a text; run in each locale.
class AttributesDockTest : public AttributesStoreTest, public ::testing::WithParamInterface<Numbers>
{
protected:
    // The locale comes first because the default reaches only those QLocale objects that are
    // constructed without arguments after the call.
    void SetUp() override
    {
        QLocale::setDefault(GetParam().locale);
        AttributesStoreTest::SetUp();
        // An ASSERT inside a called function leaves only that function; the wrapper makes SetUp()
        // stop too when the store did not open.
        ASSERT_NO_FATAL_FAILURE(openFieldRecordStore());
        line = addDataset(DBNameSpace::Line, QStringLiteral("L1"));
        // The new words are added to the format the store already has, so its own words stay in
        // the table. The result is kept in a member because later tests change it and write it
        // again.
        format = manager->format(GeophysicalFormat);
        format += AttributeWord(count, 1, QStringLiteral("Trace Total"));
        format += AttributeWord(level, 4, QStringLiteral("Level"));
        format += AttributeWord(ratio, 2, QStringLiteral("Ratio"));
        format += AttributeWord(good, 8, QStringLiteral("Good"));
        format += AttributeWord(note, 16, QStringLiteral("Note"));
        ASSERT_TRUE(manager->updateTableStructure(format, GeophysicalFormat))
            << qPrintable(manager->lastError());
        AttributesParameters parameters;
        // Level and Ratio lose the parameters they may have; the others are carried over as
        // clones. Level then has none at all and shows 2.5 as "2.500", while Ratio gets the
        // one-decimal set made below and shows 3.14159 as "3.1".
        for (AttributeWordParameters *p : manager->parameters(GeophysicalFormat)) {
            if (p->name() != level && p->name() != ratio)
                parameters << p->clone();
        }
        AttributeWordParameters *oneDecimal = SSAttributesManager::createParameters(1);
        oneDecimal->setName(ratio);
        oneDecimal->setDecimals(1);
        ASSERT_TRUE(manager->setParameters(parameters + oneDecimal, GeophysicalFormat));
        // The record carries just the five added words, looked up by name in the format that was
        // written to the store.
        AttributesData record(AttributesFormat { format[count], format[level], format[ratio],
                                                 format[good], format[note] });
        record.setValue(count, 12345);
        record.setValue(level, 2.5);
        record.setValue(ratio, 3.14159f);
        record.setValue(good, 1);
        record.setValue(note, QStringLiteral("clipped"));
        // Key 7 has to match the key activate() sends, or the widget would find no record and show
        // each value as undefined.
        ASSERT_TRUE(manager->insert(line, keys({ 7 }), record, 0, QStringLiteral("FFID 7")))
            << qPrintable(manager->lastError());
        widget.reset(new TDAttributesWidget);
    }

    // Takes things down in the reverse order of use: the widget goes while the store it reads from
    // still exists. The default locale is shared by the whole process, so it is put back lest the
    // German run change the number format of later tests.
    void TearDown() override
    {
        widget.reset();
        QLocale::setDefault(english.locale);
        TDTraceManager::deleteInstance();
        AttributesStoreTest::TearDown();
    }

    // Calls seismogramActivated by name, as the argument types given to Q_ARG must match its
    // signature. invokeMethod() returns false when there is no such method, and the assertion then
    // reports it here.
    void activate()
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(manager, "seismogramActivated", Q_ARG(int, line),
                                              Q_ARG(SSKeysData, keys({ 7 }))));
    }

    QListWidget *list() const { return widget->findChild<QListWidget *>("pListWidget"); }
    QToolButton *button(const char *name) const { return widget->findChild<QToolButton *>(name); }

    // The expected rows for Count and Level, which depend on the locale of the current run.
    QString total() const { return "Trace Total: " + GetParam().count; }
    QString levelRow() const { return "Level: " + GetParam().level; }

    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }

    // Answers the selection dialog by choosing the entries with these texts; records what it
    // offered.
    void answer(const QStringList &choose, int result = QDialog::Accepted)
    {
        // The runner stands in for executing the dialog, and its return value is the dialog's
        // result. The choice is captured by value because the runner is called after answer() has
        // returned. Entries are matched by text, so a display name that occurs twice would select
        // both entries.
        widget->setDialogRunner([this, choose, result](SelectItemsDialog *dialog) {
            offered.clear();
            QList<int> indexes;
            for (int i = 0; i < dialog->count(); ++i) {
                offered << dialog->itemText(i);
                if (choose.contains(dialog->itemText(i)))
                    indexes << i;
            }
            title = dialog->windowTitle();
            multiSelection = dialog->isMultiSelection();
            // The selection is made for a rejected dialog as well, so that a test can show it
            // being ignored.
            dialog->setSelectedItems(indexes);
            return result;
        });
    }

    int line = -1;
    AttributesFormat format;
    QScopedPointer<TDAttributesWidget> widget;
    QStringList offered;
    QString title;
    bool multiSelection = false;
};

} // namespace

TEST_P(AttributesDockTest, Form)
{
    EXPECT_EQ(widget->windowTitle(), "Form");
    EXPECT_EQ(widget->size(), QSize(253, 275));
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_TRUE(button("pToolButtonAdd")->isEnabled());
    EXPECT_EQ(button("pToolButtonAdd")->toolTip(), "Add Attributes");
    // Nothing is selected in a new list, so there is nothing to remove yet.
    EXPECT_FALSE(button("pToolButtonRemove")->isEnabled());
    EXPECT_EQ(button("pToolButtonRemove")->toolTip(), "Remove Attributes");
}

TEST_P(AttributesDockTest, ValuesByCodingInTheLocalesFormat)
{
    activate();
    widget->setAttributeNames({ count, level, ratio, good, note });
    EXPECT_EQ(rows(),
              QStringList({ total(), levelRow(), "Ratio: " + GetParam().ratio, "Good: yes",
                            "Note: clipped" }));
    // A flag of 0 is a value and reads "no"; a blank value reads "undefined" and not as a number.
    // The rows are compared after an explicit update(), so nothing here depends on setValue()
    // refreshing the list.
    ASSERT_TRUE(manager->setValue(line, keys({ 7 }), good, 0, false));
    ASSERT_TRUE(manager->setValue(line, keys({ 7 }), level, AttributesData::blankValue(), false));
    widget->update();
    EXPECT_EQ(rows().at(3), "Good: no");
    EXPECT_EQ(rows().at(1), "Level: undefined");
}

TEST_P(AttributesDockTest, NoActiveSeismogramShowsUndefined)
{
    // activate() is left out, so there is no current record; display names come from the format
    // and are still shown.
    widget->setAttributeNames({ count, note, good });
    EXPECT_EQ(rows(),
              QStringList({ "Trace Total: undefined", "Note: undefined", "Good: undefined" }));
}

TEST_P(AttributesDockTest, NameTheFormatLacksShowsItselfUndefined)
{
    activate();
    // A word the format does not know has no display name to look up, so the word itself labels
    // the row. It is kept in the list and not dropped.
    widget->setAttributeNames({ "Gone", count });
    EXPECT_EQ(rows(), QStringList({ "Gone: undefined", total() }));
}

TEST_P(AttributesDockTest, AddOffersOnlyUnlistedAttributes)
{
    activate();
    // Level is listed already and must not be offered again. The dialog shows display names, but
    // what comes back is the word: choosing "Trace Total" appends Count after Level.
    widget->setAttributeNames({ level });
    answer({ "Trace Total", "Note" });
    QTest::mouseClick(button("pToolButtonAdd"), Qt::LeftButton);
    EXPECT_EQ(title, "Select Attributes");
    EXPECT_TRUE(multiSelection);
    EXPECT_FALSE(offered.contains("Level"));
    EXPECT_TRUE(offered.contains("Ratio"));
    EXPECT_FALSE(offered.contains("FFID"));
    EXPECT_FALSE(offered.contains("ObjName"));
    EXPECT_EQ(widget->attributeNames(), QStringList({ level, count, note }));
    EXPECT_EQ(rows(), QStringList({ levelRow(), total(), "Note: clipped" }));

    // Two ways to add nothing: accepting with no entry chosen, and choosing Ratio but rejecting.
    // Both must leave the three rows as they are.
    for (int result : { int(QDialog::Accepted), int(QDialog::Rejected) }) {
        answer(result == QDialog::Accepted ? QStringList() : QStringList({ "Ratio" }), result);
        QTest::mouseClick(button("pToolButtonAdd"), Qt::LeftButton);
        EXPECT_EQ(widget->attributeNames(), QStringList({ level, count, note }));
        EXPECT_EQ(list()->count(), 3);
    }
}

TEST_P(AttributesDockTest, EntriesSharingADisplayNameKeepTheirOwnWords)
{
    // Twin gets the same display name as Count, so the text of an entry no longer tells which word
    // it stands for.
    format += AttributeWord(twin, 1, QStringLiteral("Trace Total"));
    ASSERT_TRUE(manager->updateTableStructure(format, GeophysicalFormat));
    widget->setAttributeNames({ level });
    // answer() would choose both entries of that text; this runner picks one by index. The result
    // must be Count and not Twin, so the widget has to map the entry's index back to a word.
    widget->setDialogRunner([](SelectItemsDialog *dialog) {
        for (int i = 0; i < dialog->count(); ++i) {
            if (dialog->itemText(i) == "Trace Total") {
                dialog->setSelectedItems({ i }); // the first of the two
                break;
            }
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button("pToolButtonAdd"), Qt::LeftButton);
    EXPECT_EQ(widget->attributeNames(), QStringList({ level, count }));
}

TEST_P(AttributesDockTest, RemoveTakesExactlyTheSelectedRows)
{
    activate();
    widget->setAttributeNames({ count, level, ratio, good, note });
    // The selected rows are not adjacent on purpose of the check: once row 0 is gone, Ratio moves
    // from 2 to 1, and a removal that went on with the old indexes would take Good in its place.
    list()->item(0)->setSelected(true);
    list()->item(2)->setSelected(true);
    list()->item(4)->setSelected(true);
    EXPECT_TRUE(button("pToolButtonRemove")->isEnabled());
    QTest::mouseClick(button("pToolButtonRemove"), Qt::LeftButton);
    EXPECT_EQ(widget->attributeNames(), QStringList({ level, good }));
    EXPECT_EQ(rows(), QStringList({ levelRow(), "Good: yes" }));
    // The removed rows took the selection with them, so the button goes off again; below it
    // follows each change of the selection.
    EXPECT_FALSE(button("pToolButtonRemove")->isEnabled());
    list()->item(1)->setSelected(true);
    EXPECT_TRUE(button("pToolButtonRemove")->isEnabled());
    list()->item(1)->setSelected(false);
    EXPECT_FALSE(button("pToolButtonRemove")->isEnabled());
}

TEST_P(AttributesDockTest, DockAsBuiltAndDockedOnce)
{
    AttributesWindow window;
    AttributesWindow other;
    DockWidget *dock = window.controller->dockWidget();
    EXPECT_EQ(dock->windowTitle(), "Attributes");
    EXPECT_EQ(dock->objectName(), "AttributesToolBar");
    EXPECT_EQ(dock->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_EQ(dock->size(), QSize(250, 150));
    EXPECT_EQ(dock->widget(), window.controller->widget());
    // Until addToWindow() the dock belongs to no window.
    EXPECT_EQ(dock->parentWidget(), nullptr);

    window.show();
    window.controller->addToWindow(&window, true);
    EXPECT_EQ(dock->parentWidget(), &window);
    EXPECT_TRUE(dock->isFloating());
    EXPECT_TRUE(dock->isVisible());
    // The dock is already placed, so the second window does not take it over; only the visibility
    // asked for is applied.
    window.controller->addToWindow(&other, false);
    EXPECT_EQ(dock->parentWidget(), &window);
    EXPECT_FALSE(dock->isVisible());
    window.controller->setVisible(true);
    EXPECT_TRUE(dock->isVisible());
}

TEST_P(AttributesDockTest, CloseButtonUnchecksTheWindowsAction)
{
    AttributesWindow window;
    window.show();
    window.controller->addToWindow(&window, true);
    // Checked by hand so that the final check proves something: an action that was never on would
    // pass it without the close having any effect.
    window.action->setChecked(true);
    // Added a second time: the close still reaches the window once.
    window.controller->addToWindow(&window, true);
    window.controller->dockWidget()->close();
    EXPECT_FALSE(window.action->isChecked());
    EXPECT_FALSE(window.controller->dockWidget()->isVisible());
}

TEST_P(AttributesDockTest, FormatChangeDropsNamesInEveryWindow)
{
    AttributesWindow trace;
    AttributesWindow map;
    trace.controller->setAttributeNames({ count, level, note });
    map.controller->setAttributeNames({ level, good });
    // Level is taken out of the fixture's copy of the format and the copy written back. Each
    // controller has its own list of names, and both must lose Level without being asked and keep
    // the rest.
    format.removeOne(format[level]);
    ASSERT_TRUE(manager->updateTableStructure(format, GeophysicalFormat));
    EXPECT_EQ(trace.controller->attributeNames(), QStringList({ count, note }));
    EXPECT_EQ(map.controller->attributeNames(), QStringList({ good }));
}

TEST_P(AttributesDockTest, LoadRefreshesOnlyWhileTheDatabaseIsOpen)
{
    AttributesWindow window;
    activate();
    window.controller->setAttributeNames({ count });
    // The item is read again after each signal, so the test relies on a refresh rewriting the text
    // of existing rows and not rebuilding the list.
    QListWidgetItem *row = window.controller->widget()->findChild<QListWidget *>()->item(0);
    // A text no refresh would write: if it is still there after the signal, the row was not
    // refreshed.
    row->setText("stale");
    emit TDTraceManager::instance()->changed();
    EXPECT_EQ(row->text(), total());
    row->setText("stale");
    // With the store closed there are no values to read, so the same signal must now leave the row
    // alone.
    manager->close(false);
    emit TDTraceManager::instance()->changed();
    EXPECT_EQ(row->text(), "stale");
}

INSTANTIATE_TEST_SUITE_P(Locales, AttributesDockTest, ::testing::Values(english, german),
                         [](const ::testing::TestParamInfo<Numbers> &info) {
                             // Gives en_US and de_DE. Test names may hold only letters, digits and
                             // underscores and must differ, so a second entry with the same locale
                             // would be refused.
                             return info.param.locale.name().toStdString();
                         });

#include "tst_attributesdock.moc"
