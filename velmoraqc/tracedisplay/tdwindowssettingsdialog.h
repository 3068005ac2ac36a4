#ifndef TDWINDOWSSETTINGSDIALOG_H
#define TDWINDOWSSETTINGSDIALOG_H

#include "tdmoveoutcurvewindowssettings.h"
#include "tdquadranglewindowssettings.h"

#include <QDialog>
#include <QScopedPointer>

// How quadrangle and moveout-curve windows look, one tab per kind. The window colour always
// comes back half transparent (alpha 78); both quadrangle vertex markers follow the one vertex
// colour. "Reset" puts both tabs back to the defaults; nothing is stored here.
class TDWindowsSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TDWindowsSettingsDialog(QWidget *parent = nullptr);
    ~TDWindowsSettingsDialog() override;

    void setQuadrangleWindowsSettings(const TDQuadrangleWindowsSettings &settings);
    void setMoveoutCurveWindowsSettings(const TDMoveoutCurveWindowsSettings &settings);
    TDQuadrangleWindowsSettings quadrangleWindowsSettings() const;
    TDMoveoutCurveWindowsSettings moveoutCurveWindowsSettings() const;

public slots:
    void buttonResetClicked();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDWINDOWSSETTINGSDIALOG_H
