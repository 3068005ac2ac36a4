/*
 * Declares a dialog whose calls mostly come in set and get pairs for one of two format types. A
 * caller fills both types, runs the dialog and reads both back; the values are passed by copy or
 * const reference, so nothing of the caller's is edited in place.
 */
#ifndef SSTABLESETTINGSDIALOG_H
#define SSTABLESETTINGSDIALOG_H

#include "attributesformat.h"
#include "attributesgeometry.h"
#include "sskeysformat.h"
#include "sstablesettings.h"

#include <QDialog>

class SSAttributesFormatWidget;

namespace Ui {
class SSTableSettingsDialog;
}

// The column layouts of both attributes tables and the table's row height.
class SSTableSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Both format widgets exist once this returns, so the setters may be called before the dialog
    // is shown.
    explicit SSTableSettingsDialog(QWidget *parent = nullptr);
    ~SSTableSettingsDialog() override;

    // Only the reset needs the keys: they decide the default layouts.
    void setKeysFormat(const SSKeysFormat &keys);
    void setRowCount(int count, AttributesNameSpace::FormatType type);
    void setFormat(const AttributesFormat &format, AttributesNameSpace::FormatType type);
    AttributesFormat format(AttributesNameSpace::FormatType type) const;
    void setAttributesGeometry(const AttributesGeometry &geometry,
                               AttributesNameSpace::FormatType type);
    AttributesGeometry attributesGeometry(AttributesNameSpace::FormatType type) const;
    void setTableSettings(const SSTableSettings &settings);
    SSTableSettings tableSettings() const;

private slots:
    void buttonResetClicked();

private:
    SSAttributesFormatWidget *widget(AttributesNameSpace::FormatType type) const;

    SSKeysFormat m_keys;
    // Owned; deleted in the destructor.
    Ui::SSTableSettingsDialog *ui;
};

#endif // SSTABLESETTINGSDIALOG_H
