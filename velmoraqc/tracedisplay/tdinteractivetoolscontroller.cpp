/*
 * Shows and hides four tool frames, one tool bar and three floating windows, and chooses the page
 * on top of each frame's stack. A request sets a tool's on flag, then setFrameVisible shows or
 * hides the frame, and showTool picks a message page or lets the contents object supply its own.
 * Frames are built without a parent and stay hidden until install gives them a window. The two
 * disabled flags are read only in showTool, so they have to be set before a tool is shown or
 * setActive is called.
 */
#include "tdinteractivetoolscontroller.h"

#include "dockwidget.h"
#include "tdinteractivetoolsdatafitter.h"
#include "tdinteractivetoolswidgetcontentscontroller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolBar>

namespace {
// Reads null once the controller is deleted, whether by deleteInstance or by its parent.
// instance() then builds a new one, and a second deleteInstance deletes a null pointer, which does
// nothing.
QPointer<TDInteractiveToolsController> theInstance;

// One row of the table from which the constructor builds a floating window. The title is only
// marked for translation in the table; tr() looks it up when the window is built.
struct WindowKind
{
    const char *objectName;
    const char *title;
    const char *icon;
    QSize size;
    // The display's slot that switches the tool off when its window is closed.
    const char *closedSlot;
};

// The three floating windows, in the order Spectrum, Signal/Noise, Header and Amplitudes.
const WindowKind windowKinds[] = {
    { "SpectrumToolBar", QT_TRANSLATE_NOOP("TDInteractiveToolsController", "Spectrum Attributes"),
      ":/frequency.svg", QSize(250, 400), SLOT(spectrumAttributesTriggered()) },
    { "SignalNoiseToolBar",
      QT_TRANSLATE_NOOP("TDInteractiveToolsController", "Signal/Noise Attribute"),
      ":/signalnoise.svg", QSize(400, 250), SLOT(signalNoiseAttributeTriggered()) },
    { "HeaderAmplitudesToolBar",
      QT_TRANSLATE_NOOP("TDInteractiveToolsController", "Header and Amplitudes"),
      ":/headeramplitudes.svg", QSize(400, 250), SLOT(headerAmplitudesTriggered()) },
};

QSpacerItem *spacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A page that shows the text centred.
QWidget *messagePage(const QString &text)
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(spacer());
    layout->addWidget(new QLabel(text, page));
    layout->addItem(spacer());
    return page;
}

// Widgets that never got a parent are still ours.
void deleteUnparented(QWidget *widget)
{
    if (widget && !widget->parent())
        delete widget;
}
} // namespace

struct TDInteractiveToolsController::Private
{
    // Not owned. When the contents object is deleted elsewhere this reads null, and the controller
    // behaves as if none had been set.
    QPointer<TDInteractiveToolsWidgetContentsController> contents;
    bool signalNoiseDisabled = false;
    bool headerAmplitudesDisabled = false;
    // What was asked for, not what is on screen: setActive(false) hides the frames but leaves
    // these, so setActive(true) brings the same tools back.
    bool visible[ToolCount] = { false, false, false, false };
    QPointer<QToolBar> toolBar;
    QPointer<DockWidget> windows[3];
    QPointer<QStackedWidget> stacks[ToolCount];
    QPointer<QWidget> signalNoisePage;
    QPointer<QWidget> headerAmplitudesPage;

    // The tool bar is not in the windows array, so window indexes run one behind the tools:
    // SignalNoiseTool is 2 and its window is windows[1].
    QWidget *frame(Tool tool) const
    {
        if (tool == AmplitudeTool)
            return toolBar;
        return windows[tool - SpectrumTool];
    }
};

TDInteractiveToolsController::TDInteractiveToolsController(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->toolBar = new QToolBar;
    d->toolBar->setObjectName(QStringLiteral("AmplitudeToolBar"));
    d->toolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    d->stacks[AmplitudeTool] = new QStackedWidget(d->toolBar);
    d->toolBar->addWidget(d->stacks[AmplitudeTool]);

    // The row in windowKinds, the window index and the tool must stay in the same order: i = 2
    // builds the third row's window and fills stacks[3], which is HeaderAmplitudesTool.
    for (int i = 0; i < 3; ++i) {
        const WindowKind &kind = windowKinds[i];
        auto *window = new DockWidget;
        window->setObjectName(QLatin1String(kind.objectName));
        window->setWindowTitle(tr(kind.title));
        window->setWindowIcon(QIcon(QLatin1String(kind.icon)));
        // With no allowed area the user cannot dock the window by dragging it.
        window->setAllowedAreas(Qt::NoDockWidgetArea);
        window->resize(kind.size);
        auto *stack = new QStackedWidget(window);
        window->setWidget(stack);
        d->windows[i] = window;
        d->stacks[SpectrumTool + i] = stack;
    }

    // Both message pages start without a parent. A stack takes a page over when showTool first
    // needs it; a page never shown is deleted by the destructor.
    d->signalNoisePage =
        messagePage(tr("Signal/Noise can't be calculated for a single trace or its segment.\r\n"
                       "Please, select the Quadrangle or the Windows region to use this tool."));
    d->headerAmplitudesPage = messagePage(tr("This tool is active only for a single trace.\r\n"
                                             "Please, select the Trace region to use this tool."));
}

// The frames go first. A message page already inside a stack is deleted along with its frame, its
// pointer turns null, and the later call for that page does nothing.
TDInteractiveToolsController::~TDInteractiveToolsController()
{
    deleteUnparented(d->toolBar);
    for (const QPointer<DockWidget> &window : d->windows)
        deleteUnparented(window);
    deleteUnparented(d->signalNoisePage);
    deleteUnparented(d->headerAmplitudesPage);
}

TDInteractiveToolsController *TDInteractiveToolsController::instance(QObject *parent)
{
    if (!theInstance)
        theInstance = new TDInteractiveToolsController(parent);
    return theInstance;
}

void TDInteractiveToolsController::deleteInstance()
{
    delete theInstance.data();
}

bool TDInteractiveToolsController::exists()
{
    return !theInstance.isNull();
}

void TDInteractiveToolsController::setContents(TDInteractiveToolsWidgetContentsController *contents)
{
    d->contents = contents;
}

TDInteractiveToolsWidgetContentsController *TDInteractiveToolsController::contents() const
{
    return d->contents;
}

void TDInteractiveToolsController::install(QMainWindow *window, bool active)
{
    // A parent marks a frame as installed, so a repeated call adds nothing twice and does not move
    // the frames to another window; it only applies the active state.
    if (!d->toolBar->parentWidget())
        window->addToolBar(d->toolBar);
    for (int i = 0; i < 3; ++i) {
        DockWidget *dock = d->windows[i];
        if (dock->parentWidget())
            continue;
        // Adding the dock makes it a child of the window, which setFrameVisible requires before it
        // will show it. It is then hidden and floated, and setActive below decides whether it
        // appears.
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        dock->hide();
        dock->setFloating(true);
        // A window without the display's slots (a bare main window) only hides the tool.
        const QByteArray slot = QMetaObject::normalizedSignature(windowKinds[i].closedSlot + 1);
        // SLOT() puts a digit in front of the signature. The lookup needs the bare form, such as
        // spectrumAttributesTriggered(), so one character was skipped above, while connect takes
        // the string with its digit. Looking the slot up at run time lets any main window be used.
        if (window->metaObject()->indexOfSlot(slot.constData()) >= 0)
            connect(dock, SIGNAL(closed()), window, windowKinds[i].closedSlot);
    }
    setActive(active);
}

void TDInteractiveToolsController::setActive(bool active)
{
    // The on flags are only read here. A tool that is off stays hidden even when active is true,
    // and its page is not filled.
    for (int tool = 0; tool < ToolCount; ++tool) {
        const bool show = active && d->visible[tool];
        setFrameVisible(Tool(tool), show);
        if (show)
            showTool(Tool(tool));
    }
}

void TDInteractiveToolsController::setAmplitudeVisible(bool visible)
{
    setToolVisible(AmplitudeTool, visible);
}

void TDInteractiveToolsController::setSpectrumAttributesVisible(bool visible)
{
    setToolVisible(SpectrumTool, visible);
}

void TDInteractiveToolsController::setSignalNoiseAttributeVisible(bool visible)
{
    setToolVisible(SignalNoiseTool, visible);
}

void TDInteractiveToolsController::setHeaderAmplitudesVisible(bool visible)
{
    setToolVisible(HeaderAmplitudesTool, visible);
}

bool TDInteractiveToolsController::isToolVisible(Tool tool) const
{
    // Gives the on flag, which can be true while the frame is hidden, for instance before install
    // or after setActive(false).
    return d->visible[tool];
}

// The enable and disable calls only set a flag. The page on screen changes when showTool next runs
// for the tool, through setActive(true) or by switching the tool on.
void TDInteractiveToolsController::enableSignalNoiseAttribute()
{
    d->signalNoiseDisabled = false;
}

void TDInteractiveToolsController::disableSignalNoiseAttribute()
{
    d->signalNoiseDisabled = true;
}

void TDInteractiveToolsController::enableHeaderAmplitudes()
{
    d->headerAmplitudesDisabled = false;
}

void TDInteractiveToolsController::disableHeaderAmplitudes()
{
    d->headerAmplitudesDisabled = true;
}

QToolBar *TDInteractiveToolsController::amplitudeToolBar() const
{
    return d->toolBar;
}

// The indexes in this and the next two getters follow the row order of windowKinds; reordering the
// table would swap the windows returned.
DockWidget *TDInteractiveToolsController::spectrumWindow() const
{
    return d->windows[0];
}

DockWidget *TDInteractiveToolsController::signalNoiseWindow() const
{
    return d->windows[1];
}

DockWidget *TDInteractiveToolsController::headerAmplitudesWindow() const
{
    return d->windows[2];
}

QStackedWidget *TDInteractiveToolsController::stack(Tool tool) const
{
    return d->stacks[tool];
}

QWidget *TDInteractiveToolsController::signalNoiseMessagePage() const
{
    return d->signalNoisePage;
}

QWidget *TDInteractiveToolsController::headerAmplitudesMessagePage() const
{
    return d->headerAmplitudesPage;
}

// Contents measure only through a fitter bound to the display's parameters.
void TDInteractiveToolsController::regionChanged()
{
    // The fitter's measures read the parameters without a null test, so contents whose fitter has
    // none must not be filled.
    TDInteractiveToolsDataFitter *fitter = d->contents ? d->contents->dataFitter() : nullptr;
    if (fitter && fitter->parameters())
        d->contents->fillContents();
}

// Works before install as well: the flag is kept and the page is prepared, but the frame stays
// hidden until install runs with active set.
void TDInteractiveToolsController::setToolVisible(Tool tool, bool visible)
{
    d->visible[tool] = visible;
    setFrameVisible(tool, visible);
    if (visible)
        showTool(tool);
}

// Before install a shown bar or window would become a top-level window of its own.
void TDInteractiveToolsController::setFrameVisible(Tool tool, bool visible)
{
    QWidget *frame = d->frame(tool);
    frame->setVisible(visible && frame->parentWidget());
}

// A disabled tool's message wins over the contents and is shown even when no contents are set.
void TDInteractiveToolsController::showTool(Tool tool)
{
    QStackedWidget *stack = d->stacks[tool];
    // The page is added only once; later calls just bring it to the front. Adding it also hands
    // its ownership to the stack.
    const auto showMessage = [stack](QWidget *page) {
        if (stack->indexOf(page) < 0)
            stack->addWidget(page);
        stack->setCurrentWidget(page);
    };
    if (tool == SignalNoiseTool && d->signalNoiseDisabled) {
        showMessage(d->signalNoisePage);
        return;
    }
    if (tool == HeaderAmplitudesTool && d->headerAmplitudesDisabled) {
        showMessage(d->headerAmplitudesPage);
        return;
    }
    // Without contents the stack keeps whatever page it showed last.
    if (!d->contents)
        return;
    switch (tool) {
    case AmplitudeTool:
        d->contents->showAmplitude(stack);
        break;
    case SpectrumTool:
        d->contents->showSpectrum(stack);
        break;
    case SignalNoiseTool:
        d->contents->showSignalNoise(stack);
        break;
    case HeaderAmplitudesTool:
        d->contents->showHeaderAmplitudes(stack);
        break;
    // The number of tools, not a tool; it is named so that the switch covers the whole enum.
    case ToolCount:
        break;
    }
}
