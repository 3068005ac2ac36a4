#ifndef TDINTERACTIVETOOLSWINDOWSWIDGETCONTENTSCONTROLLER_H
#define TDINTERACTIVETOOLSWINDOWSWIDGETCONTENTSCONTROLLER_H

#include "tdinteractivetoolswidgetcontentscontroller.h"

#include <QStringList>

struct TDInteractiveToolsResult;
class TDInteractiveToolsWindowsDataFitter;

// The results of the windows region: the spectrum attributes over all windows together or per
// window (one colour, curve and table row each), and the signal/noise of every window, with
// their text exports.
class TDInteractiveToolsWindowsWidgetContentsController
    : public TDInteractiveToolsWidgetContentsController
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsWindowsWidgetContentsController(QObject *parent = nullptr);
    ~TDInteractiveToolsWindowsWidgetContentsController() override;

    void showSpectrum(QStackedWidget *stack) override;
    void showSignalNoise(QStackedWidget *stack) override;
    void showHeaderAmplitudes(QStackedWidget *stack) override;

    // The colours of the windows, by their place in the window list, round again after the
    // last.
    static const QStringList &curveColors();

    // Texts of a fresh fit, as the exports write them.
    QString spectrumText() const;
    QString signalNoiseText() const;

    QWidget *spectrumPage() const;
    QWidget *signalNoisePage() const;

public slots:
    void fillContents() override;

private slots:
    void actionExportSpectrumTriggered();
    void actionCopySpectrumTriggered();
    void actionExportSignalNoiseTriggered();
    void actionCopySignalNoiseTriggered();
    void checkBoxAllWindowsToggled(bool checked);

private:
    TDInteractiveToolsWindowsDataFitter *fitter() const;
    QWidget *buildPage(const QString &leftTitle, const QString &bottomTitle,
                       const QString &tableTab, const QString &headers, bool checkBox,
                       void (TDInteractiveToolsWindowsWidgetContentsController::*exportSlot)(),
                       void (TDInteractiveToolsWindowsWidgetContentsController::*copySlot)());
    void fillSpectrum(const TDInteractiveToolsResult &result);
    void fillSignalNoise(const TDInteractiveToolsResult &result);
    void clearCurves(QList<class QwtPlotItem *> *curves, bool spectrum);

    struct Private;
    Private *d;
};

#endif // TDINTERACTIVETOOLSWINDOWSWIDGETCONTENTSCONTROLLER_H
