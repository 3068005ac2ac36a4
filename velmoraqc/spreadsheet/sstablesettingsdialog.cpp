/*
 * Shows the column layouts of two attributes tables and one row height, and reads them back.
 * Setters and getters go straight to one of two format widgets chosen by the format type, so the
 * edited layouts live in those widgets and not in the dialog. The keys are the exception: they are
 * kept in a member for the reset, which builds its defaults from them. They have to be set before
 * the reset button is used, or the defaults come from default-constructed keys.
 */
#include "sstablesettingsdialog.h"
#include "ui_sstablesettingsdialog.h"

#include "ssattributesmanager.h"

using namespace AttributesNameSpace;

SSTableSettingsDialog::SSTableSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SSTableSettingsDialog)
{
    ui->setupUi(this);
    connect(ui->pushButtonReset, &QPushButton::clicked, this,
            &SSTableSettingsDialog::buttonResetClicked);
}

SSTableSettingsDialog::~SSTableSettingsDialog()
{
    delete ui;
}

SSAttributesFormatWidget *SSTableSettingsDialog::widget(FormatType type) const
{
    // Any type other than GeophysicalFormat lands on the technical widget.
    return type == GeophysicalFormat ? ui->geophysicalAttributesWidget
                                     : ui->technicalAttributesWidget;
}

void SSTableSettingsDialog::setKeysFormat(const SSKeysFormat &keys)
{
    m_keys = keys;
}

void SSTableSettingsDialog::setRowCount(int count, FormatType type)
{
    widget(type)->setRowCount(count);
}

void SSTableSettingsDialog::setFormat(const AttributesFormat &format, FormatType type)
{
    widget(type)->setFormat(format);
}

AttributesFormat SSTableSettingsDialog::format(FormatType type) const
{
    return widget(type)->format();
}

void SSTableSettingsDialog::setAttributesGeometry(const AttributesGeometry &geometry,
                                                  FormatType type)
{
    widget(type)->setAttributesGeometry(geometry);
}

AttributesGeometry SSTableSettingsDialog::attributesGeometry(FormatType type) const
{
    return widget(type)->attributesGeometry();
}

void SSTableSettingsDialog::setTableSettings(const SSTableSettings &settings)
{
    ui->spinBoxRowHeight->setValue(settings.rowHeight());
}

SSTableSettings SSTableSettingsDialog::tableSettings() const
{
    // Row height is the one value taken from the dialog; whatever else the settings hold keeps its
    // constructed default.
    SSTableSettings settings;
    settings.setRowHeight(ui->spinBoxRowHeight->value());
    return settings;
}

// Default words first in default order, then the others as they stand; all visible again.
void SSTableSettingsDialog::buttonResetClicked()
{
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        const AttributesFormat current = format(type);
        AttributesFormat order;
        // The word is taken from the current format, not from the default one, so its own data
        // survives the reset. With defaults A, B, C and current words C, X, A the order becomes A,
        // C, X: B is not added.
        for (const AttributeWord &word : SSAttributesManager::defaultFormat(m_keys, type)) {
            if (current.contains(word.name()))
                order.append(current[word.name()]);
        }
        for (const AttributeWord &word : current) {
            if (!order.contains(word.name()))
                order.append(word);
        }
        AttributesGeometry geometry;
        for (const AttributeWordGeometry &entry :
             SSAttributesManager::defaultGeometry(m_keys, type)) {
            if (order.contains(entry.name()))
                geometry.append(entry);
        }
        // A word the default geometry does not know still needs an entry, so it gets one at the
        // end.
        for (const AttributeWord &word : order) {
            if (!geometry.contains(word.name()))
                geometry.append(AttributeWordGeometry(word.name(), true));
        }
        widget(type)->setRowCount(order.size());
        setFormat(order, type);
        setAttributesGeometry(geometry, type);
    }
    ui->spinBoxRowHeight->setValue(SSTableSettings().rowHeight());
}
