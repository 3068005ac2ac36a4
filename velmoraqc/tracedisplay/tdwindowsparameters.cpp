// The windows dock's parameter pane: the page of the selected window's kind, the edits it writes
// back into the window, the settings dialog and hiding the pane.
#include "tdwindowswidgetcontroller.h"
#include "tdwindowswidgetcontroller_p.h"

#include "dockwidget.h"
#include "hubobjectmanager.h"
#include "staysontopguard.h"
#include "tdmoveoutcurvewindowparameterswidget.h"
#include "tdmoveoutcurvewindowssettings.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowparameterswidget.h"
#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"
#include "tdtracemanager.h"
#include "tdwindowsobject.h"
#include "tdwindowssettingsdialog.h"

namespace {

// A shown pane widens the dock by this much besides the splitter handle.
constexpr int ShownParametersWidth = 400;

TDWindowsObject *selectedWindow()
{
    // The manager can be null, which callers see as no selection.
    TDObjectManager *manager = TDObjectManager::instance();
    return manager ? manager->selectedWindowsObject() : nullptr;
}

} // namespace

void TDWindowsWidgetController::connectParameterPages()
{
    TDQuadrangleWindowParametersWidget *quadrangle = d->form.pWidgetQuadrangleWindowParameters;
    connect(quadrangle, &TDQuadrangleWindowParametersWidget::currentVertexChanged, this,
            &TDWindowsWidgetController::widgetQuadrangleWindowParametersCurrentVertexChanged);
    // A braced list deduces a single type, so it can only hold signals of the same signature. All
    // four edit signals of the page end in one slot, which takes no argument from them and applies
    // the page to the window as a whole.
    for (auto signal : { &TDQuadrangleWindowParametersWidget::limitationChanged,
                         &TDQuadrangleWindowParametersWidget::timeChanged })
        connect(quadrangle, signal, this,
                &TDWindowsWidgetController::widgetQuadrangleWindowParametersChanged);
    connect(quadrangle, &TDQuadrangleWindowParametersWidget::vertexMoved, this,
            &TDWindowsWidgetController::widgetQuadrangleWindowParametersChanged);
    connect(quadrangle, &TDQuadrangleWindowParametersWidget::windowMoved, this,
            &TDWindowsWidgetController::widgetQuadrangleWindowParametersChanged);
    TDMoveoutCurveWindowParametersWidget *moveout = d->form.pWidgetMoveoutCurveWindowParameters;
    for (auto signal : { &TDMoveoutCurveWindowParametersWidget::waveVelocityChanged,
                         &TDMoveoutCurveWindowParametersWidget::timeZeroChanged,
                         &TDMoveoutCurveWindowParametersWidget::timeWindowSizeChanged,
                         &TDMoveoutCurveWindowParametersWidget::minimumLimitationChanged,
                         &TDMoveoutCurveWindowParametersWidget::maximumLimitationChanged })
        connect(moveout, signal, this,
                &TDWindowsWidgetController::widgetMoveoutCurveWindowParametersChanged);
}

void TDWindowsWidgetController::showParameters(TDWindowsObject *window)
{
    // A window without a fitter is of neither supported kind and gets the empty page. That check
    // is what lets the else branch below take every window that is not a quadrangle for a moveout
    // curve.
    QStackedWidget *pages = d->form.pStackedWidget;
    if (!window || !window->fitter()) {
        pages->setCurrentWidget(d->form.pWidgetEmpty);
        return;
    }
    // windowLimitationRange() leaves these alone when no dataset has the word, so the page then
    // gets the range 0 to 0.
    double minimum = 0.0;
    double maximum = 0.0;
    windowLimitationRange(window->limitationType(), minimum, maximum);
    if (window->kind() == WindowNameSpace::Quadrangle) {
        TDQuadrangleWindowParametersWidget *page = d->form.pWidgetQuadrangleWindowParameters;
        // The range goes in before the window, so the page already has it when it takes up the
        // window's values.
        page->setLimitationRange(minimum, maximum);
        pages->setCurrentWidget(page);
        page->setWindow(window);
    } else {
        TDMoveoutCurveWindowParametersWidget *page = d->form.pWidgetMoveoutCurveWindowParameters;
        page->setLimitationRange(minimum, maximum);
        pages->setCurrentWidget(page);
        page->setWindow(window);
    }
}

// The time axes run over the current traces' length.
void TDWindowsWidgetController::setTimeRanges()
{
    TDTraceManager *traces = TDTraceManager::instance();
    if (!traces)
        return;
    // n samples span n - 1 intervals: 1001 samples at a rate of 2 give a length of 2000. Without
    // samples qMax keeps the length at 0 instead of minus one interval.
    const double length = double(qMax(traces->sampleCount() - 1, 0)) * traces->sampleRate();
    d->form.pWidgetQuadrangleWindowParameters->setTimeRange(0, length);
    d->form.pWidgetMoveoutCurveWindowParameters->setTimeRange(0, length);
}

void TDWindowsWidgetController::widgetQuadrangleWindowParametersCurrentVertexChanged(int index)
{
    TDWindowsObject *window = selectedWindow();
    if (!window || window->kind() != WindowNameSpace::Quadrangle)
        return;
    // The cast relies on the kind check above, because setKind() creates this layer class for a
    // quadrangle. The modify() call afterwards rebuilds the layer with the new current vertex.
    auto *layer = static_cast<TDQuadrangleWindowsLayer *>(window->layer());
    layer->setCurrentVertex(index);
    layer->modify();
}

void TDWindowsWidgetController::widgetQuadrangleWindowParametersChanged()
{
    TDWindowsObject *window = selectedWindow();
    if (!window || window->kind() != WindowNameSpace::Quadrangle)
        return;
    // The order matters: the page's values go into the window first, the refit then works on them,
    // and the change is announced last, once the outlines match the new geometry.
    d->form.pWidgetQuadrangleWindowParameters->applyToWindow(window);
    refitGeometry(window);
    objectChanged(window);
}

void TDWindowsWidgetController::widgetMoveoutCurveWindowParametersChanged()
{
    TDWindowsObject *window = selectedWindow();
    if (!window || window->kind() != WindowNameSpace::MoveoutCurve)
        return;
    // Same sequence as for the quadrangle: write the values, refit, then announce.
    d->form.pWidgetMoveoutCurveWindowParameters->applyToWindow(window);
    refitGeometry(window);
    objectChanged(window);
}

void TDWindowsWidgetController::currentVertexChanged(TDWindowsObject *window, int index)
{
    // The opposite direction to widgetQuadrangleWindowParametersCurrentVertexChanged(): here the
    // page follows a vertex picked outside it. Moveout curves have no vertices and are ignored.
    if (window && window->kind() == WindowNameSpace::Quadrangle)
        d->form.pWidgetQuadrangleWindowParameters->setCurrentVertex(index);
}

void TDWindowsWidgetController::objectMoved(TDWindowsObject *window)
{
    if (!window)
        return;
    // The window already holds the new geometry, so the page is only reloaded from it; nothing is
    // written back or refitted here.
    if (window->kind() == WindowNameSpace::Quadrangle)
        d->form.pWidgetQuadrangleWindowParameters->setWindow(window);
    else if (window->kind() == WindowNameSpace::MoveoutCurve)
        d->form.pWidgetMoveoutCurveWindowParameters->setWindow(window);
}

void TDWindowsWidgetController::toolButtonSettingsClicked()
{
    // Both settings objects are needed, since the dialog loads and returns the two kinds together.
    if (!d->quadrangleWindowsSettings || !d->moveoutCurveWindowsSettings)
        return;
    QWidget *owner = d->dock ? d->dock->parentWidget() : nullptr;
    TDWindowsSettingsDialog dialog(owner);
    dialog.setQuadrangleWindowsSettings(*d->quadrangleWindowsSettings);
    dialog.setMoveoutCurveWindowsSettings(*d->moveoutCurveWindowsSettings);
    dialog.setWindowTitle(tr("%1 Settings").arg(HubObjectManager::instance()->typeNames(
            DBNameSpace::Window, RussianNameSpace::Genitive)));
    // Declared outside the block so that the guard lives only while the dialog runs and is gone
    // before any settings are applied.
    int result = QDialog::Rejected;
    {
        StaysOnTopGuard guard(owner);
        result = dialog.exec();
    }
    // The dialog worked on its own widgets, so leaving here keeps both settings objects as they
    // were.
    if (result != QDialog::Accepted)
        return;
    *d->quadrangleWindowsSettings = dialog.quadrangleWindowsSettings();
    // The new values were assigned into the existing object rather than a fresh one, so pointers
    // to it stay valid; this call then passes the change on to the windows of that kind.
    applyWindowsSettings(d->quadrangleWindowsSettings, WindowNameSpace::Quadrangle);
    *d->moveoutCurveWindowsSettings = dialog.moveoutCurveWindowsSettings();
    applyWindowsSettings(d->moveoutCurveWindowsSettings, WindowNameSpace::MoveoutCurve);
}

void TDWindowsWidgetController::setParametersVisible(bool visible)
{
    // Only the flag, the pane and the button change here; the dock's width is left to
    // toolButtonHideShowParametersClicked(). The button shows what the next click will do, so a
    // visible pane gets the hide tooltip.
    d->parametersVisible = visible;
    d->form.pWidgetParameters->setVisible(visible);
    QToolButton *button = d->form.pToolButtonHideShowParameters;
    button->setIcon(QIcon(visible ? QStringLiteral(":/small.svg") : QStringLiteral(":/wide.svg")));
    button->setToolTip(visible ? tr("Hide Parameters") : tr("Show Parameters"));
}

bool TDWindowsWidgetController::isParametersVisible() const
{
    // Returns the stored choice, not the widget's own visibility, which Qt reports as false while
    // a parent such as the dock is hidden.
    return d->parametersVisible;
}

void TDWindowsWidgetController::toolButtonHideShowParametersClicked()
{
    // Both widths are measured before the pane is toggled, because the layout may change them
    // afterwards. With a handle of 5, hiding a pane 600 wide takes 605 off the dock, while showing
    // it adds 405 whatever width it had before.
    const int handle = d->form.pSplitter->handleWidth();
    const int change = d->parametersVisible ? -(d->form.pWidgetParameters->width() + handle)
                                            : handle + ShownParametersWidth;
    const int width = d->dock ? d->dock->width() + change : 0;
    setParametersVisible(!d->parametersVisible);
    if (!d->dock)
        return;
    // The minimum width must follow the pane before the dock can take its new width.
    d->form.pSplitter->refresh();
    // The layouts are activated from the inside out, so the dock's minimum is computed from the
    // content's updated one. Otherwise a pending layout could keep the old minimum and stop the
    // dock from shrinking.
    d->dock->widget()->layout()->activate();
    d->dock->layout()->activate();
    d->dock->resize(width, d->dock->height());
}
