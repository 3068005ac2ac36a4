/*
 * Tells the map view how to build its objects, settings pages, common records and edit modes.
 * mvRegisterFamilies is the entry point and runs the family functions, which hand factories to
 * MVObjectManager, MVObjectWidgetController and MVEditMode. A factory is a lambda without captures
 * that creates its product with new when called, so registering builds no object, page or mode by
 * itself. The object type is the key that ties an object to its page and its common record, so the
 * same constant has to appear in each registration of a kind.
 */
#include "mvregisterfamilies.h"

#include "mvactivepatternattributesobject.h"
#include "mvactivepatternattributeswidgetcontroller.h"
#include "mvactivepatternmode.h"
#include "mvactivepatternobject.h"
#include "mvactivepatternwidgetcontroller.h"
#include "mvactivetracemode.h"
#include "mvactivetraceobject.h"
#include "mvactivetracewidgetcontroller.h"
#include "mvattributesobject.h"
#include "mvattributeswidgetcontroller.h"
#include "mvbasemapmode.h"
#include "mvbasemapobject.h"
#include "mvbasemapwidgetcontroller.h"
#include "mvbinattributesmode.h"
#include "mvbinattributesobject.h"
#include "mvbinattributeswidgetcontroller.h"
#include "mvbinninggridtools.h"
#include "mvcommonattributessettings.h"
#include "mvcommonattributeswidgetcontroller.h"
#include "mvcommonbasemapsettings.h"
#include "mvcommondatasetcdpssettings.h"
#include "mvcommondatasetpointssettings.h"
#include "mvcommongeometryattributessettings.h"
#include "mvcommongeometryattributeswidgetcontroller.h"
#include "mvcommonspspointssettings.h"
#include "mvdatasetcdpsobject.h"
#include "mvdatasetcdpswidgetcontroller.h"
#include "mvdatasetreceiversobject.h"
#include "mvdatasetreceiverswidgetcontroller.h"
#include "mvdatasetshotsobject.h"
#include "mvdatasetshotswidgetcontroller.h"
#include "mvdragmode.h"
#include "mvgeometryattributesmode.h"
#include "mvgeometryattributesobject.h"
#include "mvgeometryattributeswidgetcontroller.h"
#include "mvgridobject.h"
#include "mvgridwidgetcontroller.h"
#include "mvobjectmanager.h"
#include "mvspsactivepatternmode.h"
#include "mvspsactivepatternobject.h"
#include "mvspsactivepatternwidgetcontroller.h"
#include "mvspscurrentreceiverpointmode.h"
#include "mvspscurrentreceiverpointobject.h"
#include "mvspscurrentreceiverpointwidgetcontroller.h"
#include "mvspscurrentshotpointmode.h"
#include "mvspscurrentshotpointobject.h"
#include "mvspscurrentshotpointwidgetcontroller.h"
#include "mvspsreceiversobject.h"
#include "mvspsreceiverswidgetcontroller.h"
#include "mvspsshotsobject.h"
#include "mvspsshotswidgetcontroller.h"
#include "mvzoommode.h"

namespace {

template<typename Settings> void registerCommonSettings(MVNameSpace::ObjectType type)
{
    // Settings needs a public default constructor. Each call of the lambda makes a new record, so
    // kinds registered with the same class, such as dataset receivers and shots, get separate
    // records from it.
    MVObjectManager::registerCommonSettings(type, [] { return new Settings; });
}

template<typename Controller> void registerController(MVNameSpace::ObjectType type)
{
    // The window arrives when the factory is called, so Controller must have a public constructor
    // that accepts a single QObject pointer.
    MVObjectWidgetController::registerController(
        type, [](QObject *window) { return new Controller(window); });
}

// A kind whose object and page controller are of the given classes.
template<typename Object, typename Controller> void registerKind(MVNameSpace::ObjectType type)
{
    // The common record is passed on to the constructor, so Object must take the id, the parent id
    // and that record. A class without such a constructor does not compile here and goes through
    // registerSingleton or a lambda of its own.
    MVObjectManager::registerObjectType(type, [](int id, int parentId, MVObjectSettings *common) {
        return new Object(id, parentId, common);
    });
    registerController<Controller>(type);
}

// An object of a singleton kind, which stands for no project object.
template<typename Object> void registerSingleton(MVNameSpace::ObjectType type)
{
    // The common record is dropped, as the constructor takes only the two ids. Unlike registerKind
    // this registers no page, so the callers add registerController themselves.
    MVObjectManager::registerObjectType(
        type, [](int id, int parentId, MVObjectSettings *) { return new Object(id, parentId); });
}

template<typename Mode> void registerMode(int id)
{
    // Mode must be constructible from the scene alone. The id is a parameter, since callers take
    // it from a literal or from the mode's own Id.
    MVEditMode::registerMode(id, [](GraphicsScene *scene) { return new Mode(scene); });
}

void registerGrid()
{
    registerSingleton<MVGridObject>(MVNameSpace::GridObject);
    registerController<MVGridWidgetController>(MVNameSpace::GridObject);
}

// The SPS spreadsheet's current points and pattern with their modes 4, 5 and 6.
void registerSpsMarkers()
{
    // Each of the three kinds takes three calls: object, page and mode. Leaving one out still
    // compiles, so a new marker needs all three checked by hand.
    registerSingleton<MVSpsActivePatternObject>(MVNameSpace::SpsActivePatternObject);
    registerController<MVSpsActivePatternWidgetController>(MVNameSpace::SpsActivePatternObject);
    // The ids 4, 5 and 6 are literals here, while other modes bring an Id constant; a new mode
    // needs a number that neither group uses.
    registerMode<MVSpsActivePatternMode>(4);
    registerSingleton<MVSpsCurrentReceiverPointObject>(MVNameSpace::SpsCurrentReceiverPointObject);
    registerController<MVSpsCurrentReceiverPointWidgetController>(
        MVNameSpace::SpsCurrentReceiverPointObject);
    registerMode<MVSpsCurrentReceiverPointMode>(5);
    registerSingleton<MVSpsCurrentShotPointObject>(MVNameSpace::SpsCurrentShotPointObject);
    registerController<MVSpsCurrentShotPointWidgetController>(
        MVNameSpace::SpsCurrentShotPointObject);
    registerMode<MVSpsCurrentShotPointMode>(6);
}

// The points of datasets and SPS sets.
void registerPointKinds()
{
    // The common records of these kinds are registered in mvRegisterFamilies just before this
    // function runs, so a new point kind with a common record needs an entry in both places.
    registerKind<MVDatasetReceiversObject, MVDatasetReceiversWidgetController>(
        MVNameSpace::DatasetReceiversObject);
    registerKind<MVDatasetShotsObject, MVDatasetShotsWidgetController>(
        MVNameSpace::DatasetShotsObject);
    registerKind<MVDatasetCdpsObject, MVDatasetCdpsWidgetController>(
        MVNameSpace::DatasetCdpsObject);
    registerKind<MVSpsReceiversObject, MVSpsReceiversWidgetController>(
        MVNameSpace::SpsReceiversObject);
    registerKind<MVSpsShotsObject, MVSpsShotsWidgetController>(MVNameSpace::SpsShotsObject);
}

// The seismogram on display (kind 16) and its active trace (kind 16384, mode 8).
void registerActivePatternAndTrace()
{
    // The constructor takes the id alone, so neither registerKind nor registerSingleton fits: both
    // pass the parent id as well. The lambda leaves the parent id and the common record unnamed,
    // since it uses neither.
    MVObjectManager::registerObjectType(
        MVNameSpace::ActivePatternObject,
        [](int id, int, MVObjectSettings *) { return new MVActivePatternObject(id); });
    registerController<MVActivePatternWidgetController>(MVNameSpace::ActivePatternObject);
    MVObjectManager::registerObjectType(
        MVNameSpace::ActiveTraceObject,
        [](int id, int, MVObjectSettings *) { return new MVActiveTraceObject(id); });
    registerController<MVActiveTraceWidgetController>(MVNameSpace::ActiveTraceObject);
    registerMode<MVActiveTraceMode>(MVActiveTraceMode::Id);
}

// Kind 4096: per-trace attribute values of the seismogram on display.
void registerActivePatternAttributes()
{
    MVObjectManager::registerObjectType(
        MVNameSpace::ActivePatternAttributesObject,
        [](int id, int, MVObjectSettings *) { return new MVActivePatternAttributesObject(id); });
    // The same factory that registerController would hand over for this class.
    MVObjectWidgetController::registerController(
        MVNameSpace::ActivePatternAttributesObject,
        [](QObject *window) { return new MVActivePatternAttributesWidgetController(window); });
}

// Basemaps (kind 64) with their page and edit mode 3.
void registerBasemaps()
{
    // Same shape as in registerSingleton: both ids go to the constructor, the common record does
    // not.
    MVObjectManager::registerObjectType(
        MVNameSpace::BasemapObject,
        [](int id, int parentId, MVObjectSettings *) { return new MVBasemapObject(id, parentId); });
    registerController<MVBasemapWidgetController>(MVNameSpace::BasemapObject);
    registerMode<MVBasemapMode>(MVBasemapMode::Id);
}

// Kind 32: every dataset's attribute colour map with its common page, and mode 2, which picks
// seismograms through those maps.
void registerAttributeColourMaps()
{
    registerKind<MVAttributesObject, MVAttributesWidgetController>(MVNameSpace::AttributesObject);
    // Besides the object and its own page from registerKind, this kind has a common record and a
    // page for it, registered separately under the same type.
    registerCommonSettings<MVCommonAttributesSettings>(MVNameSpace::AttributesObject);
    MVObjectWidgetController::registerCommonController(
        MVNameSpace::AttributesObject,
        [](QObject *window) { return new MVCommonAttributesWidgetController(window); });
    registerMode<MVActivePatternMode>(MVActivePatternMode::Id);
}

// Kind 32768: the bin that mode 9 chose, with its dock.
void registerBinAttributes()
{
    registerSingleton<MVBinAttributesObject>(MVNameSpace::BinAttributesObject);
    registerController<MVBinAttributesWidgetController>(MVNameSpace::BinAttributesObject);
    registerMode<MVBinAttributesMode>(MVBinAttributesMode::Id);
}

// Kind 8192: the binning grids, their page, their shared colouring page and edit mode 7.
void registerBinningGrids()
{
    registerCommonSettings<MVCommonGeometryAttributesSettings>(
        MVNameSpace::GeometryAttributesObject);
    registerKind<MVGeometryAttributesObject, MVGeometryAttributesWidgetController>(
        MVNameSpace::GeometryAttributesObject);
    MVObjectWidgetController::registerCommonController(
        MVNameSpace::GeometryAttributesObject,
        [](QObject *window) { return new MVCommonGeometryAttributesWidgetController(window); });
    registerMode<MVGeometryAttributesMode>(MVGeometryAttributesMode::Id);
    // Tools registered by someone else (a test's, say) stay.
    static MVBinningGridTools tools;
    // The registry is given the address of tools, so the object is static and outlives this call;
    // an automatic variable would leave a dangling pointer behind.
    if (!MVGeometryAttributesTools::instance())
        MVGeometryAttributesTools::registerTools(&tools);
}

} // namespace

void mvRegisterFamilies()
{
    registerActivePatternAndTrace();
    // The ids of the zoom and drag modes come from MVEditMode, not from the mode classes; the
    // lambdas have the shape registerMode would give them.
    MVEditMode::registerMode(MVEditMode::ZoomMode,
                             [](GraphicsScene *scene) { return new MVZoomMode(scene); });
    MVEditMode::registerMode(MVEditMode::DragMode,
                             [](GraphicsScene *scene) { return new MVDragMode(scene); });
    // The common records of points and basemaps are registered here, those of attribute maps and
    // binning grids in their own family functions. Receivers and shots share a settings class but
    // need an entry each, because the type is the key.
    registerCommonSettings<MVCommonDatasetPointsSettings>(MVNameSpace::DatasetReceiversObject);
    registerCommonSettings<MVCommonDatasetPointsSettings>(MVNameSpace::DatasetShotsObject);
    registerCommonSettings<MVCommonDatasetCdpsSettings>(MVNameSpace::DatasetCdpsObject);
    registerCommonSettings<MVCommonBasemapSettings>(MVNameSpace::BasemapObject);
    registerCommonSettings<MVCommonSpsPointsSettings>(MVNameSpace::SpsReceiversObject);
    registerCommonSettings<MVCommonSpsPointsSettings>(MVNameSpace::SpsShotsObject);
    registerPointKinds();
    registerGrid();
    registerSpsMarkers();
    registerActivePatternAttributes();
    registerBasemaps();
    registerAttributeColourMaps();
    registerBinAttributes();
    registerBinningGrids();
}
