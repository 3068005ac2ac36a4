/*
 * Shows statistics as a table of text, one row for each entry. The entry's name finds both its
 * word, which gives title and units, and its parameters record, which gives the decimals. The
 * constructor does all the work, so later changes to the statistics do not reach an open dialog.
 */
#include "ssstatisticsdialog.h"
#include "ui_ssstatisticsdialog.h"

#include "attributesdata.h"
#include "attributesformat.h"
#include "attributesparameters.h"
#include "attributesstatistics.h"
#include "guinamespace.h"
#include "ssattriubutenamedelegate.h"

namespace {

// Enabled is the only flag, so a cell can be neither selected nor edited.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

SSStatisticsDialog::SSStatisticsDialog(const AttributesStatistics &statistics,
                                       const AttributesFormat &format,
                                       const AttributesParameters &parameters, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SSStatisticsDialog)
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget;
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The rows must exist before setItem() can place anything in them.
    table->setRowCount(statistics.size());
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const double blank = AttributesData::blankValue().toDouble();
    for (int row = 0; row < statistics.size(); ++row) {
        const AttributeWordStatistics &values = statistics.at(row);
        const AttributeWord word = format[values.name()];
        const AttributeWordParameters *record = parameters.value(values.name());
        // Without a record the numbers are shown rounded to whole units.
        const int decimals = record ? record->decimals() : 0;
        const auto text = [&](double value, bool missing) {
            // The L asks for the locale's digit grouping: with two decimals, 1234.5 reads 1,234.50
            // in an English locale.
            return missing ? QStringLiteral("---")
                           : QStringLiteral("%L1").arg(value, 0, 'f', decimals);
        };
        table->setItem(row, 0,
                       cell(SSAttriubuteNameDelegate::displayText(word.title(), word.units())));
        // Minimum and maximum are stored values; average and RMS are computed.
        table->setItem(row, 1,
                       cell(text(values.minimum(), AttributesData::isBlank(values.minimum()))));
        table->setItem(row, 2,
                       cell(text(values.maximum(), AttributesData::isBlank(values.maximum()))));
        // A computed value counts as missing only when it equals the blank number exactly.
        table->setItem(row, 3, cell(text(values.average(), values.average() == blank)));
        table->setItem(row, 4, cell(text(values.rms(), values.rms() == blank)));
    }
    // Names with units and projected coordinates run wider than the default columns.
    table->resizeColumnsToContents();
    // Runs after the resize, since it works on the final column widths.
    GuiNameSpace::keepColumnsInView(table);
}

SSStatisticsDialog::~SSStatisticsDialog()
{
    delete ui;
}
