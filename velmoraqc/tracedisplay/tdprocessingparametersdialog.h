#ifndef TDPROCESSINGPARAMETERSDIALOG_H
#define TDPROCESSINGPARAMETERSDIALOG_H

#include "jagcprocedureparameters.h"
#include "jdanprocedureparameters.h"
#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class TDProcessingParametersDialog;
}

// The operator lengths of the trace display's gain control and dynamic amplitude
// normalisation, in whole milliseconds from 1 to 10000. The dialog only shows and returns them;
// the caller sets the title and applies what changed.
class TDProcessingParametersDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDProcessingParametersDialog(QWidget *parent = nullptr);
    ~TDProcessingParametersDialog() override;

    // A length outside the range is clamped.
    void setAgcParameters(const JAgcProcedureParameters &parameters);
    void setDanParameters(const JDanProcedureParameters &parameters);
    JAgcProcedureParameters agcParameters() const;
    JDanProcedureParameters danParameters() const;

private slots:
    // Shows the default lengths; nothing leaves the dialog.
    void buttonResetClicked();

private:
    QScopedPointer<Ui::TDProcessingParametersDialog> m_form;
};

#endif // TDPROCESSINGPARAMETERSDIALOG_H
