#ifndef SSATTRIBUTESPARAMETERSDIALOG_H
#define SSATTRIBUTESPARAMETERSDIALOG_H

#include "attributesformat.h"
#include "attributesparameters.h"
#include "sskeysformat.h"

#include <QDialog>

class SSAttributesParametersWidget;

namespace Ui {
class SSAttributesParametersDialog;
}

// The geophysical and technical words with their parameters, one list per tab. The lists own
// the records they are given and delete them with the dialog: callers that store the edited
// records hand the store clones.
class SSAttributesParametersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SSAttributesParametersDialog(QWidget *parent = nullptr);
    ~SSAttributesParametersDialog() override;

    void setKeysFormat(const SSKeysFormat &keys);
    void setFormat(const AttributesFormat &format, AttributesNameSpace::FormatType type);
    // Takes the records over: pass a clone.
    void setParameters(const AttributesParameters &parameters,
                       AttributesNameSpace::FormatType type);
    AttributesFormat format(AttributesNameSpace::FormatType type);
    // The dialog's own records, with every page applied.
    AttributesParameters parameters(AttributesNameSpace::FormatType type);

private slots:
    void pushButtonSetDefaultListClicked();

private:
    SSAttributesParametersWidget *list(AttributesNameSpace::FormatType type) const;

    SSKeysFormat m_keys;
    Ui::SSAttributesParametersDialog *ui;
};

#endif // SSATTRIBUTESPARAMETERSDIALOG_H
