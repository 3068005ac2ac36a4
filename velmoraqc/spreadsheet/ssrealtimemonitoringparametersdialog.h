#ifndef SSREALTIMEMONITORINGPARAMETERSDIALOG_H
#define SSREALTIMEMONITORINGPARAMETERSDIALOG_H

#include "ssrealtimemonitoringparameters.h"

#include <QDialog>

class QLineEdit;

namespace Ui {
class SSRealTimeMonitoringParametersDialog;
}

// Edits what the real-time monitor watches and where it stores; validates nothing (the main
// window checks the paths when monitoring starts).
class SSRealTimeMonitoringParametersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SSRealTimeMonitoringParametersDialog(QWidget *parent = nullptr);
    ~SSRealTimeMonitoringParametersDialog() override;

    // A type other than 2D line and 3D survey selects nothing; a size beyond the spin box's
    // range shows clamped.
    void setParameters(const SSRealTimeMonitoringParameters &parameters);
    // With nothing selected the type is the default one.
    SSRealTimeMonitoringParameters parameters() const;
    void setShowMessageInTraceDisplay(bool show);
    bool showMessageInTraceDisplay() const;

public slots:
    void buttonBrowseMonitoringPathClicked();
    void buttonBrowseStoragePathClicked();
    void buttonResetClicked();

private:
    void browse(QLineEdit *edit, const QString &caption);

    Ui::SSRealTimeMonitoringParametersDialog *ui;
};

#endif // SSREALTIMEMONITORINGPARAMETERSDIALOG_H
