#include "mvregisterfamilies.h"

#include "mvactivepatternattributesobject.h"
#include "mvactivepatternattributeswidgetcontroller.h"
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

// Kind 4096: per-trace attribute values of the seismogram on display.
void registerActivePatternAttributes()
{
    MVObjectManager::registerObjectType(
        MVNameSpace::ActivePatternAttributesObject,
        [](int id, int, MVObjectSettings *) { return new MVActivePatternAttributesObject(id); });
    MVObjectWidgetController::registerController(
        MVNameSpace::ActivePatternAttributesObject,
        [](QObject *window) { return new MVActivePatternAttributesWidgetController(window); });
}

} // namespace

void mvRegisterFamilies()
{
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
    registerActivePatternAttributes();
}
