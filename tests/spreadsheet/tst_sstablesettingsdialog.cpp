/*
 * Tests two dialogs for attribute tables: one for the settings of rows and columns, one that shows
 * statistics. For the first, the fixture opens a store and hands its key format, word formats and
 * column geometry to the dialog; tests then set values or click controls and read the result back.
 * The statistics dialog needs no store: words, decimals and numbers are built by hand, and the
 * table is checked for its texts and column widths. Parameter records made with new are freed with
 * deleteAll at the end of the test that builds them.
 */
#include "attributesstorefixture.h"

#include "attributesdata.h"
#include "attributesstatistics.h"
#include "ssstatisticsdialog.h"
#include "sstablesettingsdialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AttributesNameSpace;

// The dialog filled from an opened store, as the main window fills it.
class TableSettingsTest : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        useKeys(fieldRecordKeys());
        ASSERT_TRUE(openStore()) << qPrintable(manager->lastError());
        dialog.setKeysFormat(manager->keysFormat());
        for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
            // The order is row count, then format, then geometry; the reset test keeps to it as
            // well when it fills the dialog again.
            dialog.setRowCount(manager->format(type).size(), type);
            dialog.setFormat(manager->format(type), type);
            dialog.setAttributesGeometry(manager->geometry(type), type);
        }
    }

    void TearDown() override
    {
        manager->close(true);
        AttributesStoreTest::TearDown();
    }

    QWidget *tab(const char *name) const
    {
        return dialog.findChild<QWidget *>(QLatin1String(name));
    }

    SSTableSettingsDialog dialog;
};

// Heights are held between 10 and 100, both included: 5 comes back as 10 and 250 as 100, while 33
// passes through.
TEST_F(TableSettingsTest, RowHeightIsClampedIntoItsRange)
{
    struct Case
    {
        int given, shown;
    };
    for (const Case &c : { Case { 5, 10 }, Case { 10, 10 }, Case { 100, 100 }, Case { 250, 100 },
                           Case { 33, 33 } }) {
        SSTableSettings settings;
        settings.setRowHeight(c.given);
        dialog.setTableSettings(settings);
        EXPECT_EQ(dialog.tableSettings().rowHeight(), c.shown) << c.given;
    }
}

TEST_F(TableSettingsTest, ReadBackWithoutChangesGivesWhatWasStored)
{
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        EXPECT_EQ(dialog.format(type).names(), manager->format(type).names());
        EXPECT_TRUE(dialog.attributesGeometry(type) == manager->geometry(type));
    }
}

TEST_F(TableSettingsTest, ResetPutsDefaultWordsFirstVisibleAndKeepsNames)
{
    const AttributesFormat stored = manager->format(GeophysicalFormat);
    ASSERT_GE(stored.size(), 3);
    // The user moves the first word down, hides everything and renames the second word.
    QWidget *widget = tab("geophysicalAttributesWidget");
    auto *table = widget->findChild<QTableWidget *>(QStringLiteral("pTableWidget"));
    // The move button works on the current row, so the first row is made current before the click.
    table->setCurrentCell(0, 1);
    widget->findChild<QToolButton *>(QStringLiteral("pToolButtonMoveDown"))->click();
    widget->findChild<QCheckBox *>(QStringLiteral("pCheckBoxAllVisible"))->click();
    widget->findChild<QCheckBox *>(QStringLiteral("pCheckBoxAllVisible"))->click();
    AttributesFormat edited = dialog.format(GeophysicalFormat);
    // After the move, index 0 holds the word that was second. Its name is kept to find it again,
    // because the reset changes its position.
    edited[0].setRealName(QStringLiteral("Renamed"));
    const QString renamed = edited[0].name();
    // A word of the user's own, not among the defaults.
    edited.append(AttributeWord(QStringLiteral("AttrName1"), 2, QStringLiteral("Mine")));
    // The user's word needs an entry in the geometry too, at the same last place as in the format,
    // so that both lists match row by row.
    AttributesGeometry geometry = dialog.attributesGeometry(GeophysicalFormat);
    geometry.append(AttributeWordGeometry(QStringLiteral("AttrName1"), false));
    dialog.setRowCount(edited.size(), GeophysicalFormat);
    dialog.setFormat(edited, GeophysicalFormat);
    dialog.setAttributesGeometry(geometry, GeophysicalFormat);
    SSTableSettings settings;
    // 44 differs from the 20 expected after the reset, so a reset that left the height alone would
    // show.
    settings.setRowHeight(44);
    dialog.setTableSettings(settings);

    dialog.findChild<QPushButton *>(QStringLiteral("pushButtonReset"))->click();
    const AttributesFormat reset = dialog.format(GeophysicalFormat);
    // The default order is the one the freshly opened store had; the user's own word follows at
    // the end.
    QStringList expected = stored.names();
    expected.append(QStringLiteral("AttrName1"));
    EXPECT_EQ(reset.names(), expected);
    EXPECT_EQ(reset[renamed].realName(), QStringLiteral("Renamed"));
    const AttributesGeometry shown = dialog.attributesGeometry(GeophysicalFormat);
    const AttributesGeometry defaults =
        SSAttributesManager::defaultGeometry(manager->keysFormat(), GeophysicalFormat);
    ASSERT_EQ(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].name(), expected[i]);
        // Default words as the defaults show them, the user's own word visible.
        const bool visible =
            defaults.contains(expected[i]) ? defaults[expected[i]].isVisible() : true;
        EXPECT_EQ(shown[i].isVisible(), visible) << qPrintable(shown[i].name());
    }
    // The user's word has no default geometry, so its width is that of a newly made entry,
    // whatever the name.
    EXPECT_EQ(shown.last().width(), AttributeWordGeometry(QStringLiteral("x"), true).width());
    EXPECT_EQ(dialog.tableSettings().rowHeight(), 20);
    // Nothing of it reached the store.
    EXPECT_EQ(manager->format(GeophysicalFormat).names(), stored.names());
}

namespace {

AttributeWordStatistics entry(const QString &name, double minimum, double maximum, double average,
                              double rms)
{
    AttributeWordStatistics s(name);
    s.setMinimum(minimum);
    s.setMaximum(maximum);
    s.setAverage(average);
    s.setRms(rms);
    return s;
}

} // namespace

TEST(StatisticsDialogTest, ValuesWithTheWordsDecimalsAndDashesForBlanks)
{
    const double blank = AttributesData::blankValue().toDouble();
    const AttributesFormat format {
        AttributeWord(QStringLiteral("A"), 2, QStringLiteral("Amplitude"), QStringLiteral("mV")),
        AttributeWord(QStringLiteral("B"), 1, QStringLiteral("Count")),
        AttributeWord(QStringLiteral("C"), 2, QStringLiteral("Empty")),
    };
    AttributesParameters parameters;
    // parameters.size() is the index of the record being made: 0, 1, 2. The decimals 2, 0, 3 set
    // the digits shown, independent of the words' codings 2, 1, 2.
    for (int decimals : { 2, 0, 3 }) {
        auto *record = new AttributeWordParameters;
        record->setName(format[parameters.size()].name());
        record->setDecimals(decimals);
        parameters.append(record);
    }
    AttributesStatistics statistics;
    // 1234.5 with 2 decimals becomes 1,234.50 in the US locale set below.
    statistics.append(entry(QStringLiteral("A"), -1.5, 1234.5, 3.0, 4.25));
    statistics.append(entry(QStringLiteral("B"), 7, 7, 7, 7));
    // Minimum and maximum compared loosely; average and RMS only when exactly blank.
    statistics.append(entry(QStringLiteral("C"), blank * (1 + 1e-22), blank, blank, blank * 0.5));
    // Set before the dialog is built and kept until the texts are compared, since the expected RMS
    // text below uses the default locale as well.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SSStatisticsDialog dialog(statistics, format, parameters);
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    ASSERT_EQ(table->rowCount(), 3);
    const QStringList rows[] = {
        { "Amplitude [mV]", "-1.50", "1,234.50", "3.00", "4.25" },
        { "Count", "7", "7", "7", "7" },
        { "Empty", "---", "---", "---", QStringLiteral("%L1").arg(blank * 0.5, 0, 'f', 3) },
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(table->item(row, column)->text(), rows[row][column]) << row << column;
            // Cells are enabled but can be neither selected nor edited.
            EXPECT_EQ(table->item(row, column)->flags(), Qt::ItemIsEnabled);
        }
    }
    QLocale::setDefault(QLocale::c());
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    parameters.deleteAll();
}

// Every column shows its header and its values whole: a long name with its unit, a projected
// coordinate of a real survey.
TEST(StatisticsDialogTest, ColumnsShowLongNamesAndProjectedCoordinatesWhole)
{
    const AttributesFormat format { AttributeWord(QStringLiteral("SOU_Y"), 2,
                                                  QStringLiteral("Source Y Coordinate Projected"),
                                                  QStringLiteral("m")) };
    AttributesParameters parameters;
    auto *record = new AttributeWordParameters;
    record->setName(QStringLiteral("SOU_Y"));
    record->setDecimals(2);
    parameters.append(record);
    AttributesStatistics statistics;
    statistics.append(entry(QStringLiteral("SOU_Y"), 6074734.8, 6097342.25, 6085001.5, 6085002.75));
    SSStatisticsDialog dialog(statistics, format, parameters);
    // Column widths can be judged only once the dialog is laid out, which show brings about.
    dialog.show();
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    // The result describes the columns whose text is cut, so the failure message can list them.
    const QStringList cut = cutColumns(table);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QStringLiteral("; ")));
    parameters.deleteAll();
}
