#ifndef TDINTERACTIVETOOLSCONTROLLER_H
#define TDINTERACTIVETOOLSCONTROLLER_H

#include <QObject>
#include <QScopedPointer>

class DockWidget;
class QMainWindow;
class QStackedWidget;
class QToolBar;
class QWidget;
class TDInteractiveToolsWidgetContentsController;

// The window side of the four analysis tools: the Amplitude tool bar and the three floating
// tool windows, each a stack into which the active region's contents put their pages. It
// decides per region whether Signal/Noise and Header and Amplitudes show results or a message,
// and computes nothing itself. One per process.
class TDInteractiveToolsController : public QObject
{
    Q_OBJECT

public:
    // Tools in the order they are shown and switched.
    enum Tool { AmplitudeTool, SpectrumTool, SignalNoiseTool, HeaderAmplitudesTool, ToolCount };

    // Created on the first call as a child of parent; later calls ignore parent.
    static TDInteractiveToolsController *instance(QObject *parent = nullptr);
    // A second call does nothing.
    static void deleteInstance();
    static bool exists();

    ~TDInteractiveToolsController() override;

    // Not owned; nothing is shown or refilled.
    void setContents(TDInteractiveToolsWidgetContentsController *contents);
    TDInteractiveToolsWidgetContentsController *contents() const;
    // Puts the tool bar and windows into the window once; then setActive(active).
    void install(QMainWindow *window, bool active);
    // Shows every tool that is on and fills it, or hides them all; the on flags stay.
    void setActive(bool active);
    void setAmplitudeVisible(bool visible);
    void setSpectrumAttributesVisible(bool visible);
    void setSignalNoiseAttributeVisible(bool visible);
    void setHeaderAmplitudesVisible(bool visible);
    bool isToolVisible(Tool tool) const;
    void enableSignalNoiseAttribute();
    void disableSignalNoiseAttribute();
    void enableHeaderAmplitudes();
    void disableHeaderAmplitudes();

    QToolBar *amplitudeToolBar() const;
    DockWidget *spectrumWindow() const;
    DockWidget *signalNoiseWindow() const;
    DockWidget *headerAmplitudesWindow() const;
    QStackedWidget *stack(Tool tool) const;
    QWidget *signalNoiseMessagePage() const;
    QWidget *headerAmplitudesMessagePage() const;

public slots:
    // Refills the current contents.
    void regionChanged();

private:
    explicit TDInteractiveToolsController(QObject *parent);

    void setToolVisible(Tool tool, bool visible);
    void setFrameVisible(Tool tool, bool visible);
    // Shows the tool's frame and the page the current region gives it.
    void showTool(Tool tool);

    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDINTERACTIVETOOLSCONTROLLER_H
