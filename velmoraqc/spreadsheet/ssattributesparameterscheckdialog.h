#ifndef SSATTRIBUTESPARAMETERSCHECKDIALOG_H
#define SSATTRIBUTESPARAMETERSCHECKDIALOG_H

#include "attributesformat.h"
#include "attributesparameters.h"

#include <QDialog>

class QListWidgetItem;

namespace Ui {
class SSAttributesParametersCheckDialog;
}

// Lists the enabled attributes whose parameters cannot be used, with the reasons of the
// selected one, before a calculation: "Continue Anyway" accepts, "Cancel" rejects.
class SSAttributesParametersCheckDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SSAttributesParametersCheckDialog(QWidget *parent = nullptr);
    ~SSAttributesParametersCheckDialog() override;

    // The records are shared, not owned; the format gives their display names.
    void setParameters(const AttributesParameters &parameters, const AttributesFormat &format);

private slots:
    void listWidgetCurrentItemChanged(QListWidgetItem *item);

private:
    Ui::SSAttributesParametersCheckDialog *ui;
    AttributesParameters m_parameters;
    AttributesFormat m_format;
};

#endif // SSATTRIBUTESPARAMETERSCHECKDIALOG_H
