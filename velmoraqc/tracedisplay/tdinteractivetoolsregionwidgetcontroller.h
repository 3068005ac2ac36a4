#ifndef TDINTERACTIVETOOLSREGIONWIDGETCONTROLLER_H
#define TDINTERACTIVETOOLSREGIONWIDGETCONTROLLER_H

#include "tdobjectwidgetcontroller.h"

#include <QScopedPointer>

class TDInteractiveToolsQuadrangleWidgetContentsController;
class TDInteractiveToolsRegionObject;

// Ties a region object to the tools controller and to the region's contents: activates the
// tools with the region's permissions, shows the hint and the layer, and refits the tools when
// the region or the traces change.
class TDInteractiveToolsRegionWidgetController : public TDObjectWidgetController
{
    Q_OBJECT

public:
    // What distinguishes one region's controller from another's.
    struct Kind
    {
        int objectType;
        bool signalNoise;
        bool headerAmplitudes;
        const char *hint;
    };

    ~TDInteractiveToolsRegionWidgetController() override;

    // Hands the object's data fitter to the contents.
    void setObject(TDInteractiveToolsRegionObject *object);
    TDInteractiveToolsRegionObject *object() const;
    TDInteractiveToolsQuadrangleWidgetContentsController *contents() const;

    void install(QMainWindow *window, bool active) override;
    void setVisible(bool active) override;
    void showHint(bool show) override;
    void setLayerVisible(bool visible);

    // The controller, hint and layer of a region mode, on or off.
    static void switchRegion(int objectType, bool on);

public slots:
    void regionChanged();
    void tracesChanged() override;

protected:
    TDInteractiveToolsRegionWidgetController(const Kind &kind, QObject *parent);

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDINTERACTIVETOOLSREGIONWIDGETCONTROLLER_H
