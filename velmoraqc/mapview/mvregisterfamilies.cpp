#include "mvregisterfamilies.h"

#include "mvactivepatternobject.h"
#include "mvactivepatternwidgetcontroller.h"
#include "mvactivetracemode.h"
#include "mvactivetraceobject.h"
#include "mvactivetracewidgetcontroller.h"
#include "mvcommonbasemapsettings.h"
#include "mvcommondatasetcdpssettings.h"
#include "mvcommondatasetpointssettings.h"
#include "mvcommonspspointssettings.h"
#include "mvdragmode.h"
#include "mvobjectmanager.h"
#include "mvzoommode.h"

namespace {

template<typename Settings> void registerCommonSettings(MVNameSpace::ObjectType type)
{
    MVObjectManager::registerCommonSettings(type, [] { return new Settings; });
}

// The seismogram on display (kind 16) and its active trace (kind 16384, mode 8).
void registerActivePatternAndTrace()
{
    MVObjectManager::registerObjectType(
        MVNameSpace::ActivePatternObject,
        [](int id, int, MVObjectSettings *) { return new MVActivePatternObject(id); });
    MVObjectWidgetController::registerController(MVNameSpace::ActivePatternObject,
                                                 [](QObject *window) {
                                                     return new MVActivePatternWidgetController(
                                                         window);
                                                 });
    MVObjectManager::registerObjectType(
        MVNameSpace::ActiveTraceObject,
        [](int id, int, MVObjectSettings *) { return new MVActiveTraceObject(id); });
    MVObjectWidgetController::registerController(
        MVNameSpace::ActiveTraceObject,
        [](QObject *window) { return new MVActiveTraceWidgetController(window); });
    MVEditMode::registerMode(MVActiveTraceMode::Id,
                             [](GraphicsScene *scene) { return new MVActiveTraceMode(scene); });
}

} // namespace

void mvRegisterFamilies()
{
    registerActivePatternAndTrace();
    MVEditMode::registerMode(MVEditMode::ZoomMode,
                             [](GraphicsScene *scene) { return new MVZoomMode(scene); });
    MVEditMode::registerMode(MVEditMode::DragMode,
                             [](GraphicsScene *scene) { return new MVDragMode(scene); });
    registerCommonSettings<MVCommonDatasetPointsSettings>(MVNameSpace::DatasetReceiversObject);
    registerCommonSettings<MVCommonDatasetPointsSettings>(MVNameSpace::DatasetShotsObject);
    registerCommonSettings<MVCommonDatasetCdpsSettings>(MVNameSpace::DatasetCdpsObject);
    registerCommonSettings<MVCommonBasemapSettings>(MVNameSpace::BasemapObject);
    registerCommonSettings<MVCommonSpsPointsSettings>(MVNameSpace::SpsReceiversObject);
    registerCommonSettings<MVCommonSpsPointsSettings>(MVNameSpace::SpsShotsObject);
}
