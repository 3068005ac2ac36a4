#ifndef TDINTERACTIVETOOLSPARAMETERSSETTINGSDIALOG_H
#define TDINTERACTIVETOOLSPARAMETERSSETTINGSDIALOG_H

#include <QDialog>
#include <QStringList>

class TDActiveTraceStatusBarSettings;
class TDFirstBreaksSettings;
class TDInteractiveToolsAttributesParameters;
class TDInteractiveToolsQuadrangleSettings;
class TDInteractiveToolsTraceSegmentSettings;
class TDInteractiveToolsTraceSettings;

namespace Ui {
class TDInteractiveToolsParametersSettingsDialog;
}

// "Tools Parameters and Settings": the tools' computation parameters and the drawing of the
// regions, the active trace and the first breaks, one page each. The opener hands the records
// in and, after OK, takes new ones out; the dialog keeps nothing of its own.
class TDInteractiveToolsParametersSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsParametersSettingsDialog(QWidget *parent = nullptr);
    ~TDInteractiveToolsParametersSettingsDialog() override;

    // The widgets are filled in an order the frequency coupling depends on.
    void setAttributesParameters(const TDInteractiveToolsAttributesParameters &parameters);
    TDInteractiveToolsAttributesParameters attributesParameters() const;
    void setTraceSettings(const TDInteractiveToolsTraceSettings &settings);
    TDInteractiveToolsTraceSettings traceSettings() const;
    void setTraceSegmentSettings(const TDInteractiveToolsTraceSegmentSettings &settings);
    TDInteractiveToolsTraceSegmentSettings traceSegmentSettings() const;
    void setQuadrangleSettings(const TDInteractiveToolsQuadrangleSettings &settings);
    TDInteractiveToolsQuadrangleSettings quadrangleSettings() const;
    void setActiveTraceSettings(const TDActiveTraceStatusBarSettings &settings);
    TDActiveTraceStatusBarSettings activeTraceSettings() const;
    void setFirstBreaksSettings(const TDFirstBreaksSettings &settings);
    TDFirstBreaksSettings firstBreaksSettings() const;
    // After setActiveTraceSettings, so that the chosen words are left out of the offer.
    void setAvailableHeaderWordNames(const QStringList &names);

public slots:
    void doubleSpinBoxMinimumChanged(double value);
    void doubleSpinBoxMaximumChanged(double value);
    // Every page back to the records' defaults; nothing reaches the display before OK.
    void pushButtonResetClicked();

private:
    Ui::TDInteractiveToolsParametersSettingsDialog *m_form;
    QStringList m_availableHeaderWordNames;
};

#endif // TDINTERACTIVETOOLSPARAMETERSSETTINGSDIALOG_H
