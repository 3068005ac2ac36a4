#ifndef TDINTERACTIVETOOLSQUADRANGLEWIDGETCONTENTSCONTROLLER_H
#define TDINTERACTIVETOOLSQUADRANGLEWIDGETCONTENTSCONTROLLER_H

#include "tdinteractivetoolswidgetcontentscontroller.h"

class QTabWidget;

// The results of a trace, trace segment or quadrangle region: besides the Amplitude page, the
// averaged spectrum with its attributes, the signal/noise of neighbouring traces and the
// header and samples of the region's trace, each exportable as tab-separated text.
class TDInteractiveToolsQuadrangleWidgetContentsController
    : public TDInteractiveToolsWidgetContentsController
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsQuadrangleWidgetContentsController(QObject *parent = nullptr);
    ~TDInteractiveToolsQuadrangleWidgetContentsController() override;

    void showSpectrum(QStackedWidget *stack) override;
    void showSignalNoise(QStackedWidget *stack) override;
    void showHeaderAmplitudes(QStackedWidget *stack) override;

    // What the pages show, as the exports write it.
    QString spectrumText() const;
    QString signalNoiseText() const;
    QString headerText() const;
    QString amplitudesText() const;

    QWidget *spectrumPage() const;
    QWidget *signalNoisePage() const;
    QWidget *headerAmplitudesPage() const;

public slots:
    void fillContents() override;
    void actionExportSpectrumTriggered();
    void actionCopySpectrumTriggered();
    void actionExportSignalNoiseTriggered();
    void actionCopySignalNoiseTriggered();
    void actionExportHeaderTriggered();
    void actionExportAmplitudesTriggered();
    void actionCopyHeaderTriggered();
    void actionCopyAmplitudesTriggered();

private:
    void buildSpectrumPage();
    void buildSignalNoisePage();
    void buildHeaderAmplitudesPage();
    void fillSpectrum(const struct TDInteractiveToolsResult &result);
    void fillSignalNoise(const struct TDInteractiveToolsResult &result);
    void fillTables();
    void exportText(QWidget *page, const QString &key, const QString &title, const QString &text);

    struct Private;
    Private *d;
};

#endif // TDINTERACTIVETOOLSQUADRANGLEWIDGETCONTENTSCONTROLLER_H
