/*
 * Moves the parameters of a moveout-curve window between its layer and five editors. setWindow()
 * loads the editors and applyToWindow() stores them all, and neither remembers the window. An edit
 * by the user is only converted and emitted, so whoever receives the signal has to store it. The
 * two limitation editors bound each other through their clip ranges, which are renewed on each
 * load and on each edit of either.
 */
#include "tdmoveoutcurvewindowparameterswidget.h"
#include "ui_tdmoveoutcurvewindowparameterswidget.h"

#include "tdmoveoutcurvewindowslayer.h"
#include "tdwindowsobject.h"

#include <QSignalBlocker>

namespace {

// Stored velocities are metres per microsecond, shown ones metres per second.
constexpr double VelocityScale = 1000000.0;
// Stored times are microseconds, shown ones milliseconds.
constexpr double TimeScale = 1000.0;

// The cast is unchecked: the caller must pass a window whose layer is a
// TDMoveoutCurveWindowsLayer. A null window gives a null layer.
TDMoveoutCurveWindowsLayer *moveoutLayer(TDWindowsObject *window)
{
    return window ? static_cast<TDMoveoutCurveWindowsLayer *>(window->layer()) : nullptr;
}

} // namespace

TDMoveoutCurveWindowParametersWidget::TDMoveoutCurveWindowParametersWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TDMoveoutCurveWindowParametersWidget)
{
    // Creates the editors, so it has to come before anything that uses them.
    ui->setupUi(this);
    for (DoubleValueWidget *editor : { ui->widgetWaveVelocity, ui->widgetTimeZero,
                                       ui->widgetTimeWindowSize })
        editor->setDecimals(1);
    for (DoubleValueWidget *editor : { ui->widgetMinimumLimitation, ui->widgetMaximumLimitation })
        editor->setDecimals(0);
    // The lower bound of 1 metre per second is stored as 0.000001, which keeps the velocity above
    // zero as the fitter demands.
    ui->widgetWaveVelocity->setRange(1, 20000, 1);
    ui->widgetTimeWindowSize->setRange(10, 20000, 1);
    // Connected last, so the decimals and ranges set above are not reported as edits.
    connect(ui->widgetWaveVelocity, &DoubleValueWidget::valueChanged, this,
            &TDMoveoutCurveWindowParametersWidget::widgetWaveVelocityChanged);
    connect(ui->widgetTimeZero, &DoubleValueWidget::valueChanged, this,
            &TDMoveoutCurveWindowParametersWidget::widgetTimeZeroChanged);
    connect(ui->widgetTimeWindowSize, &DoubleValueWidget::valueChanged, this,
            &TDMoveoutCurveWindowParametersWidget::widgetTimeWindowSizeChanged);
    connect(ui->widgetMinimumLimitation, &DoubleValueWidget::valueChanged, this,
            &TDMoveoutCurveWindowParametersWidget::widgetMinimumLimitationChanged);
    connect(ui->widgetMaximumLimitation, &DoubleValueWidget::valueChanged, this,
            &TDMoveoutCurveWindowParametersWidget::widgetMaximumLimitationChanged);
}

TDMoveoutCurveWindowParametersWidget::~TDMoveoutCurveWindowParametersWidget()
{
    // Frees only the struct of pointers; the editors are children of this widget and go with it.
    delete ui;
}

void TDMoveoutCurveWindowParametersWidget::setWindow(TDWindowsObject *window)
{
    TDMoveoutCurveWindowsLayer *layer = moveoutLayer(window);
    if (!layer)
        return;
    // The blockers last to the end of the function, so a load is not reported as an edit. They
    // also keep the limitation slots from running, which is why the clip ranges are set by hand
    // below.
    const QSignalBlocker velocity(ui->widgetWaveVelocity);
    const QSignalBlocker timeZero(ui->widgetTimeZero);
    const QSignalBlocker size(ui->widgetTimeWindowSize);
    const QSignalBlocker minimum(ui->widgetMinimumLimitation);
    const QSignalBlocker maximum(ui->widgetMaximumLimitation);
    ui->widgetWaveVelocity->setValue(layer->waveVelocity() * VelocityScale);
    ui->widgetTimeZero->setValue(layer->timeZero() / TimeScale);
    ui->widgetTimeWindowSize->setValue(layer->timeWindowSize() / TimeScale);
    // The clip ranges come first: those of the window shown before would clip this one's values.
    ui->widgetMinimumLimitation->setClipRange(ui->widgetMinimumLimitation->minimum(),
                                              layer->maximumLimitation());
    ui->widgetMaximumLimitation->setClipRange(layer->minimumLimitation(),
                                              ui->widgetMaximumLimitation->maximum());
    // Going from a window limited to 100..200 to one with 300..400, the upper clip bound is
    // already 400 here. With the old bound, 300 would be cut to 200.
    ui->widgetMinimumLimitation->setValue(layer->minimumLimitation());
    ui->widgetMaximumLimitation->setValue(layer->maximumLimitation());
}

void TDMoveoutCurveWindowParametersWidget::applyToWindow(TDWindowsObject *window)
{
    TDMoveoutCurveWindowsLayer *layer = moveoutLayer(window);
    if (!layer)
        return;
    // The way back from setWindow(): 2000 is stored as 0.002, and 1500 milliseconds as 1500000
    // microseconds.
    layer->setWaveVelocity(ui->widgetWaveVelocity->value() / VelocityScale);
    layer->setTimeZero(ui->widgetTimeZero->value() * TimeScale);
    layer->setTimeWindowSize(ui->widgetTimeWindowSize->value() * TimeScale);
    layer->setLimitations(ui->widgetMinimumLimitation->value(),
                          ui->widgetMaximumLimitation->value());
}

void TDMoveoutCurveWindowParametersWidget::setLimitationRange(double minimum, double maximum)
{
    for (DoubleValueWidget *editor : { ui->widgetMinimumLimitation, ui->widgetMaximumLimitation }) {
        // Lives for one turn of the loop, so each editor is silent just while its own range
        // changes.
        const QSignalBlocker blocker(editor);
        editor->setRange(minimum, maximum, 1);
    }
}

void TDMoveoutCurveWindowParametersWidget::setTimeRange(double minimum, double maximum)
{
    const QSignalBlocker blocker(ui->widgetTimeZero);
    // A range of 0 to 6000000 microseconds becomes 0 to 6000 in the editor.
    ui->widgetTimeZero->setRange(minimum / TimeScale, maximum / TimeScale, 1);
}

void TDMoveoutCurveWindowParametersWidget::widgetWaveVelocityChanged(double value)
{
    // An entry of 2500 is reported as 0.0025.
    emit waveVelocityChanged(value / VelocityScale);
}

void TDMoveoutCurveWindowParametersWidget::widgetTimeZeroChanged(double value)
{
    emit timeZeroChanged(value * TimeScale);
}

void TDMoveoutCurveWindowParametersWidget::widgetTimeWindowSizeChanged(double value)
{
    emit timeWindowSizeChanged(value * TimeScale);
}

void TDMoveoutCurveWindowParametersWidget::widgetMinimumLimitationChanged(double value)
{
    {
        // With 250 entered as the minimum, the maximum can no longer go below 250. Its signals are
        // blocked meanwhile, so the new bound is not taken for an edit of the maximum.
        const QSignalBlocker blocker(ui->widgetMaximumLimitation);
        ui->widgetMaximumLimitation->setClipRange(value, ui->widgetMaximumLimitation->maximum());
    }
    // The inner braces have ended the blocker, so receivers find the other editor's signals on
    // again.
    emit minimumLimitationChanged(value);
}

void TDMoveoutCurveWindowParametersWidget::widgetMaximumLimitationChanged(double value)
{
    {
        const QSignalBlocker blocker(ui->widgetMinimumLimitation);
        // The mirror case: the new maximum becomes the upper bound of the minimum.
        ui->widgetMinimumLimitation->setClipRange(ui->widgetMinimumLimitation->minimum(), value);
    }
    emit maximumLimitationChanged(value);
}
