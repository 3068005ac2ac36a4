#ifndef TDMOVEOUTCURVEWINDOWPARAMETERSWIDGET_H
#define TDMOVEOUTCURVEWINDOWPARAMETERSWIDGET_H

#include <QWidget>

class TDWindowsObject;

namespace Ui {
class TDMoveoutCurveWindowParametersWidget;
}

// The five parameters of a moveout-curve window, shown in metres per second and milliseconds
// and reported in the window's own units (metres per microsecond, microseconds). The minimum
// limitation never passes the maximum. Loads and range changes emit nothing.
class TDMoveoutCurveWindowParametersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TDMoveoutCurveWindowParametersWidget(QWidget *parent = nullptr);
    ~TDMoveoutCurveWindowParametersWidget() override;

    void setWindow(TDWindowsObject *window);
    void applyToWindow(TDWindowsObject *window);
    // Header-word values of both limitation editors.
    void setLimitationRange(double minimum, double maximum);
    // Microseconds; the time zero editor only, the window size keeps its own range.
    void setTimeRange(double minimum, double maximum);

signals:
    void waveVelocityChanged(double velocity);
    void timeZeroChanged(double time);
    void timeWindowSizeChanged(double size);
    void minimumLimitationChanged(double value);
    void maximumLimitationChanged(double value);

private slots:
    void widgetWaveVelocityChanged(double value);
    void widgetTimeZeroChanged(double value);
    void widgetTimeWindowSizeChanged(double value);
    void widgetMinimumLimitationChanged(double value);
    void widgetMaximumLimitationChanged(double value);

private:
    Ui::TDMoveoutCurveWindowParametersWidget *ui;
};

#endif // TDMOVEOUTCURVEWINDOWPARAMETERSWIDGET_H
