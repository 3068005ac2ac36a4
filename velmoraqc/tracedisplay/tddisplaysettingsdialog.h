#ifndef TDDISPLAYSETTINGSDIALOG_H
#define TDDISPLAYSETTINGSDIALOG_H

#include "tddisplaysettings.h"

#include <QDialog>
#include <functional>

class DatasetTraceDataHistogram;
class QwtPlot;
class TwoTicksWidget;
struct TDDisplaySettingsDialogPrivate;

namespace Ui {
class TDDisplaySettingsDialog;
}

// The trace display's "Visualization Settings": the display settings record, and beside it the
// colour amplitude range of the active dataset, whether that range stays symmetric, and the
// palette folder. The colour page shows the dataset's amplitude histogram on an axis that is
// logarithmic on both sides of zero, with the range's two ticks laid over the axis; the bars
// take the palette colour the range gives them and the axis outside the range is shaded.
class TDDisplaySettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Runs a sub-dialog modally and gives its result; replaceable so that tests can answer it.
    using DialogRunner = std::function<int(QDialog *)>;

    explicit TDDisplaySettingsDialog(QWidget *parent = nullptr);
    ~TDDisplaySettingsDialog() override;

    void setCurrentTabIndex(int index);
    // Once, before setSettings: the ruler and sort words to choose from.
    void setHeaderWordNames(const QStringList &names);
    void setSettings(const TDDisplaySettings &settings);
    TDDisplaySettings settings() const;
    void setPalettePath(const QString &path);
    QString palettePath() const;
    void setSymmetricAmplitudes(bool symmetric);
    bool symmetricAmplitudes() const;
    // The two ticks, nothing else.
    void setAmplitudeRange(float minimum, float maximum);
    float minimumAmplitude() const;
    float maximumAmplitude() const;
    void setHistogram(const DatasetTraceDataHistogram &histogram);
    void setDialogRunner(const DialogRunner &runner);

    QwtPlot *plot() const;
    TwoTicksWidget *ticksWidget() const;

signals:
    void applySettings(TDDisplaySettings settings);
    void applyAmplitudeRange(float minimum, float maximum);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void groubBoxWiggleChecked(bool on);
    void groubBoxColorChecked(bool on);
    void widgetTicksChanged();
    void pushButtonEditPaletteClicked();
    void pushButtonEditAmplitudesRangeClicked();
    void checkBoxSymmetricallyTicksChecked(bool on);
    void pushButtonResetClicked();
    void pushButtonApplyClicked();

private:
    void setupPlot();
    void updateHistogram();
    // Lays the ticks widget over the amplitude axis from -m to m.
    void alignTicksWidget(double m);
    void updateShades();

    Ui::TDDisplaySettingsDialog *m_form;
    TDDisplaySettingsDialogPrivate *d;
};

#endif // TDDISPLAYSETTINGSDIALOG_H
