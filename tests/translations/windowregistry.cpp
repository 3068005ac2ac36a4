/*
 * Pairs the names of windows, dialogs and designer forms with functions that build them on demand.
 * Small helpers make the entries: dialog(), made() and form() for widgets handed to the caller,
 * programWindow(), programDock() and mapSettingsPage() for those the program already holds.
 * makeRegistry() joins the entries and windowMakers() keeps the one table. No widget is built
 * until a caller runs an entry's make with a filled WindowContext, so the table can be read for
 * its names alone. The makers of program windows and docks look things up and return null when
 * something is absent.
 */
#include "windowregistry.h"

#include "toplevelwindow.h"

#include <aboutdialog.h>
#include <attributesparameters.h>
#include <attributesstatistics.h>
#include <checkitemsdialog.h>
#include <discretepalettedialog.h>
#include <enternamedialog.h>
#include <hubaddremapworddialog.h>
#include <hubcreateprojectdialog.h>
#include <hubdbpathdialog.h>
#include <hubexportprojectwizard.h>
#include <hubimportdatasetsdialog.h>
#include <hubimportprojectwizard.h>
#include <hubimportspswizard.h>
#include <hubobjectmanagerdialog.h>
#include <hubprojectmanagerdialog.h>
#include <hubremapsdialog.h>
#include <hubselectobjectsdialog.h>
#include <hubviewebcdicdialog.h>
#include <interpolatedpalettedialog.h>
#include <jprocedureparametersdialog.h>
#include <jproceduresdialog.h>
#include <limitsdialog.h>
#include <mvactivepatternlabelcontentsdialog.h>
#include <mvaddgeometryattributeworddialog.h>
#include <mvattributeshistogramwidget.h>
#include <mveditrangedialog.h>
#include <mvgeometryattributesparametersdialog.h>
#include <mvnamespace.h>
#include <mvobject.h>
#include <mvobjectmanager.h>
#include <mvobjectwidgetcontroller.h>
#include <mvoffsetrosesroundhistogramwidget.h>
#include <mvsavecontenteswizard.h>
#include <mvsecondarysettingsdialog.h>
#include <mvselectfiledialog.h>
#include <mvselectprintscaletypedialog.h>
#include <mvview.h>
#include <mvviewtemplatesdialog.h>
#include <selectitemsdialog.h>
#include <signindialog.h>
#include <spssassigngeometrydialog.h>
#include <spsssettingsdialog.h>
#include <spsstable.h>
#include <ssaddattributeworddialog.h>
#include <ssamplitudeparametersformwidget.h>
#include <ssamplitudesratioparametersformwidget.h>
#include <ssattributesformatwidget.h>
#include <ssattributesparameterscheckdialog.h>
#include <ssattributesmanager.h>
#include <ssattributesparametersdialog.h>
#include <ssattributesparameterswidget.h>
#include <sscommonparametersformwidget.h>
#include <ssheaderwordparametersformwidget.h>
#include <ssindexingkeysdialog.h>
#include <ssnoisetracesparameterswidget.h>
#include <ssqualitycoefficientparametersformwidget.h>
#include <ssrealtimemonitoringparametersdialog.h>
#include <sssignalnoiseparametersformwidget.h>
#include <ssspectrumparametersformwidget.h>
#include <ssstatisticsdialog.h>
#include <sstable.h>
#include <sstablesettingsdialog.h>
#include <sstechnicalqualitycoefficientparameterswidget.h>
#include <sswindowsparametersformwidget.h>
#include <tdcreatequadranglewindowsdialog.h>
#include <tddisplay.h>
#include <tddisplaysettingsdialog.h>
#include <tdinteractivetoolsparameterssettingsdialog.h>
#include <tdmoveoutcurvewindowparameterswidget.h>
#include <tdprocessingparametersdialog.h>
#include <tdquadranglewindowparameterswidget.h>
#include <tdwindowssettingsdialog.h>
#include <xdialog.h>
#include <xydialog.h>

#include <dbnamespace.h>

#include <QDockWidget>
#include <QToolButton>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

// The class's own name, whether or not it declares a meta-object.
template<typename Window> QString nameOf()
{
    // The class's static meta-object would not do here: without Q_OBJECT it is inherited and
    // carries the base's name. The demangled name includes any namespace, so it equals the bare
    // name the tests read from the headers only for a class in the global namespace.
    int status = 0;
    // Given a null buffer, __cxa_demangle allocates the result with malloc, which is why it is
    // copied to a QString and then released with free, not delete. On failure it returns null, and
    // the name comes out empty.
    char *name = abi::__cxa_demangle(typeid(Window).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(name);
    std::free(name);
    return result;
}

// A dialog or widget of the caller with the main window as parent, as the program opens it.
template<typename Window> WindowMaker dialog(const QStringList &forms = {})
{
    // Fits classes that can be built from the main window pointer alone; those needing other
    // arguments go through made(). FORMS adds designer forms that the dialog shows besides its
    // own, so that they count as covered.
    WindowMaker maker;
    maker.className = nameOf<Window>();
    maker.forms = forms;
    maker.make = [](const WindowContext &context) -> QWidget * {
        // The caller owns the dialog, yet it is also a child of the main window. Qt deletes it
        // with that window if the caller has not done so before.
        return new Window(context.mainWindow);
    };
    return maker;
}

// A class without a meta-object of its own (no Q_OBJECT), built by MAKE.
WindowMaker made(const char *className, std::function<QWidget *(const WindowContext &)> make)
{
    // Also serves classes whose constructor wants more than a parent, such as EnterNameDialog. The
    // name is given by hand, so it has to follow a renaming of the class. ownedByProgram stays
    // false; programDock() and mapSettingsPage() set it on the result.
    WindowMaker maker;
    maker.className = QLatin1String(className);
    maker.make = std::move(make);
    return maker;
}

// A designer form that a plain widget class shows; the maker is named after the form.
template<typename Widget> WindowMaker form(const char *formName)
{
    // The widget gets no parent, so nothing but the caller will delete it. The widget class and
    // the form may differ in name: SSAmplitudeParametersFormWidget is entered as
    // SSAmplitudeParametersWidget, the name the form scan is compared with.
    return made(formName, [](const WindowContext &) -> QWidget * { return new Widget; });
}

// The program's own top-level window of that class, shown on a 1024 x 768 screen's worth.
template<typename Window> WindowMaker programWindow(const QString &helpPage)
{
    WindowMaker maker;
    maker.className = nameOf<Window>();
    // Tells the caller not to delete the window, which lives on after the maker returns it.
    maker.ownedByProgram = true;
    maker.helpPage = helpPage;
    maker.make = [](const WindowContext &) -> QWidget * {
        // The window is looked up, not built, so a second call works on the same object and any
        // state left in it.
        Window *window = topLevelWindow<Window>();
        if (window) {
            // After the first show, which restores the window's stored geometry.
            window->show();
            window->resize(1024, 768);
        }
        return window;
    };
    return maker;
}

// The dock of that object name in the program's window, shown as its command shows it; the
// maker is named after the designer form the dock holds.
template<typename Window> WindowMaker programDock(const char *formName, const char *dockName)
{
    // The lambda keeps the dockName pointer, not a copy of the text, so the argument must outlive
    // the registry; the string literals passed below do. formName is copied into the entry at
    // once.
    WindowMaker maker = made(formName, [dockName](const WindowContext &) -> QWidget * {
        Window *window = topLevelWindow<Window>();
        auto *dock = window ? window->template findChild<QDockWidget *>(QLatin1String(dockName))
                            : nullptr;
        // Covers both a missing window and a window without a dock of that name.
        if (!dock)
            return nullptr;
        // A dock becomes visible on screen only when its window is, so the window is shown as
        // well.
        window->show();
        dock->show();
        return dock;
    });
    maker.ownedByProgram = true;
    return maker;
}

// The first map object of the kind; for the kinds the layers tree's "add" button makes (a
// basemap, a binning grid), a new one when the project has none.
MVObject *firstMapObject(MVObjectManager *objects, MVNameSpace::ObjectType type)
{
    if (MVObject *object = objects->firstObject(type))
        return object;
    // A kind outside these two yields null when the project has no such object, and
    // mapSettingsPage() then returns null as well.
    const bool added =
        type == MVNameSpace::BasemapObject || type == MVNameSpace::GeometryAttributesObject;
    return added ? objects->createObject(type, -1) : nullptr;
}

// The map window's "Settings" dock showing the page of that kind (or of the kind's common
// settings), as a click in the layers tree shows it: the first object of the kind (or the kind's
// group) made active, since a page reads and writes the active object as one of its own kind.
WindowMaker mapSettingsPage(const char *formName, int kind, bool common = false)
{
    WindowMaker maker = made(formName, [kind, common](const WindowContext &) -> QWidget * {
        const auto type = MVNameSpace::ObjectType(kind);
        MVView *view = topLevelWindow<MVView>();
        MVObjectManager *objects = MVObjectManager::instance();
        // A common page needs no object, so none is searched for and, above all, none is added to
        // the project for its sake.
        MVObject *object = objects && !common ? firstMapObject(objects, type) : nullptr;
        // The controller serves only as a check that the kind has one; the page itself appears
        // through the activation below.
        MVObjectWidgetController *controller =
            common ? MVObjectWidgetController::commonController(kind)
                   : MVObjectWidgetController::controller(kind);
        auto *dock = view ? view->findChild<QDockWidget *>(QStringLiteral("SettingsToolBar"))
                          : nullptr;
        // By this point firstMapObject() may already have added an object, so a null result does
        // not mean that the project is unchanged.
        if (!controller || !dock || !objects || (!common && !object))
            return nullptr;
        view->show();
        view->resize(1024, 768);
        // A common page is chosen by kind, a page of one object by its id, as a kind can have
        // several objects. Either way the activation comes before the dock is shown.
        if (common)
            objects->activateCommonObject(type);
        else
            objects->activateObject(object->id());
        dock->show();
        return dock;
    });
    maker.ownedByProgram = true;
    return maker;
}

// A new window class or designer form in the scanned folders needs an entry here, or its name in
// the forms list of the dialog that shows it. Names must be unique across the entries, whichever
// helper makes them.
QVector<WindowMaker> makeRegistry()
{
    using namespace MVNameSpace;
    return {
        // The program's own windows.
        programWindow<SSTable>(QStringLiteral("main_window/main_window_structure.html")),
        programWindow<TDDisplay>(QStringLiteral("seismogram_window/seismogram_window.html")),
        programWindow<MVView>(QStringLiteral("map_window/map_window.html")),
        programWindow<SpsSSTable>(QStringLiteral("sps_window/sps_window.html")),

        // Common dialogs of the gui library.
        dialog<CheckItemsDialog>(),
        made("EnterNameDialog",
             [](const WindowContext &context) -> QWidget * {
                 // L1 is the name of the context's one line.
                 return new EnterNameDialog({ QStringLiteral("L1") }, {}, QStringLiteral("Line%1"),
                                            context.mainWindow);
             }),
        dialog<DiscretePaletteDialog>(),
        dialog<InterpolatedPaletteDialog>(),
        dialog<SelectItemsDialog>(),

        // The program's common dialogs.
        dialog<AboutDialog>(),
        dialog<LimitsDialog>(),
        dialog<XDialog>(),
        dialog<XYDialog>(),
        dialog<SignInDialog>(),

        // Projects and objects.
        made("HubAddRemapWordDialog",
             [](const WindowContext &context) -> QWidget * {
                 return new HubAddRemapWordDialog({}, context.mainWindow);
             }),
        dialog<HubCreateProjectDialog>(),
        made("HubDBPathDialog",
             [](const WindowContext &context) -> QWidget * {
                 // The path is the test's scratch folder, so the dialog starts from a place that
                 // belongs to the test.
                 return new HubDBPathDialog(context.folder, context.mainWindow);
             }),
        dialog<HubExportProjectWizard>(),
        made("HubImportDatasetsDialog",
             [](const WindowContext &context) -> QWidget * {
                 // The project id is read when the maker runs, not when the table is built. The
                 // context must be filled by then, as its default is -1.
                 return new HubImportDatasetsDialog(DBNameSpace::Line, context.projectId,
                                                    context.mainWindow);
             }),
        dialog<HubImportProjectWizard>(),
        made("HubImportSpsWizard",
             [](const WindowContext &context) -> QWidget * {
                 return new HubImportSpsWizard(context.projectId, context.mainWindow);
             }),
        dialog<HubObjectManagerDialog>(),
        dialog<HubProjectManagerDialog>(),
        // As the program opens it, with a template of the user's whose words fill the table.
        made("HubRemapsDialog",
             [](const WindowContext &context) -> QWidget * {
                 // The templates are loaded before the button is clicked, so the new one is added
                 // to a list already in place.
                 auto *editor = new HubRemapsDialog(context.mainWindow);
                 editor->loadTemplates(-1);
                 // The button is found by its object name. If that changes in the form, the click
                 // is skipped and the dialog comes back without the added template. click() runs
                 // directly connected slots before it returns.
                 if (auto *add = editor->findChild<QToolButton *>(
                             QStringLiteral("pToolButtonAddTemplate")))
                     add->click();
                 return editor;
             }),
        dialog<HubSelectObjectsDialog>(),
        dialog<HubViewEbcdicDialog>(),

        // Jobs.
        dialog<JProcedureParametersDialog>(),
        dialog<JProceduresDialog>(),

        // The attributes table.
        dialog<SSAddAttributeWordDialog>(),
        dialog<SSAttributesParametersCheckDialog>(),
        // With the project's attributes, whose names its list shows.
        made("SSAttributesParametersDialog",
             [](const WindowContext &context) -> QWidget * {
                 auto *configuration = new SSAttributesParametersDialog(context.mainWindow);
                 SSAttributesManager *attributes = SSAttributesManager::instance(QString());
                 // Each type gets its format and then its parameters; a type left out of this list
                 // would keep what the constructor gave it. The parameters go in as a clone, not
                 // as the manager's own object.
                 for (auto type : { AttributesNameSpace::GeophysicalFormat,
                                    AttributesNameSpace::TechnicalFormat }) {
                     configuration->setFormat(attributes->format(type), type);
                     configuration->setParameters(attributes->parameters(type).clone(), type);
                 }
                 return configuration;
             }),
        dialog<SSIndexingKeysDialog>(),
        dialog<SSRealTimeMonitoringParametersDialog>(),
        made("SSStatisticsDialog",
             [](const WindowContext &context) -> QWidget * {
                 // Three empty arguments stand before the parent, so dialog() cannot build this
                 // class.
                 return new SSStatisticsDialog({}, {}, {}, context.mainWindow);
             }),
        dialog<SSTableSettingsDialog>(),
        form<SSAmplitudeParametersFormWidget>("SSAmplitudeParametersWidget"),
        form<SSAmplitudesRatioParametersFormWidget>("SSAmplitudesRatioParametersWidget"),
        form<SSAttributesFormatWidget>("SSAttributesFormatWidget"),
        form<SSAttributesParametersWidget>("SSAttributesParametersWidget"),
        form<SSCommonParametersFormWidget>("SSCommonParametersWidget"),
        form<SSHeaderWordParametersFormWidget>("SSHeaderWordParametersWidget"),
        form<SSNoiseTracesParametersWidget>("SSNoiseTracesParametersWidget"),
        form<SSQualityCoefficientParametersFormWidget>("SSQualityCoefficientParametersWidget"),
        form<SSSignalNoiseParametersFormWidget>("SSSignalNoiseParametersWidget"),
        form<SSSpectrumParametersFormWidget>("SSSpectrumParametersWidget"),
        form<SSTechnicalQualityCoefficientParametersWidget>(
                "SSTechnicalQualityCoefficientParametersWidget"),
        form<SSWindowsParametersFormWidget>("SSWindowsParametersWidget"),

        // The SPS spreadsheet.
        dialog<SpsSSAssignGeometryDialog>(),
        dialog<SpsSSSettingsDialog>(),

        // The trace display.
        made("TDCreateQuadrangleWindowsDialog",
             [](const WindowContext &context) -> QWidget * {
                 // Takes the trace display where the other makers pass the main window, so
                 // context.display has to be set for this entry.
                 return new TDCreateQuadrangleWindowsDialog(QStringLiteral("W1"), context.display);
             }),
        dialog<TDDisplaySettingsDialog>(),
        dialog<TDInteractiveToolsParametersSettingsDialog>(),
        dialog<TDProcessingParametersDialog>(),
        dialog<TDWindowsSettingsDialog>({ QStringLiteral("TDQuadrangleWindowsSettingsWidget"),
                                          QStringLiteral("TDMoveoutCurveWindowsSettingsWidget") }),
        programDock<TDDisplay>("TDWindowsSettingsWidget", "WindowMainToolBar"),
        form<TDMoveoutCurveWindowParametersWidget>("TDMoveoutCurveWindowParametersWidget"),
        form<TDQuadrangleWindowParametersWidget>("TDQuadrangleWindowParametersWidget"),

        // The map window.
        dialog<MVActivePatternLabelContentsDialog>(),
        dialog<MVAddGeometryAttributeWordDialog>(),
        dialog<MVAttributesHistogramWidget>(),
        dialog<MVEditRangeDialog>(),
        dialog<MVGeometryAttributesParametersDialog>(),
        dialog<MVOffsetRosesRoundHistogramWidget>(),
        dialog<MVSaveContentesWizard>(),
        dialog<MVSecondarySettingsDialog>(),
        dialog<MVSelectFileDialog>(),
        dialog<MVSelectPrintScaleTypeDialog>(),
        dialog<MVViewTemplatesDialog>(),
        programDock<MVView>("MVBinAttributesWidget", "BinAttributesToolBar"),
        mapSettingsPage("MVActivePatternAttributesSettingsWidget", ActivePatternAttributesObject),
        mapSettingsPage("MVActivePatternSettingsWidget", ActivePatternObject),
        mapSettingsPage("MVAttributesSettingsWidget", AttributesObject),
        mapSettingsPage("MVBasemapSettingsWidget", BasemapObject),
        mapSettingsPage("MVCommonAttributesSettingsWidget", AttributesObject, true),
        mapSettingsPage("MVCommonGeometryAttributesSettingsWidget", GeometryAttributesObject,
                        true),
        mapSettingsPage("MVDatasetCdpsSettingsWidget", DatasetCdpsObject),
        mapSettingsPage("MVGeometryAttributesSettingsWidget", GeometryAttributesObject),
        mapSettingsPage("MVGridSettingsWidget", GridObject),
        mapSettingsPage("MVPointsSettingsWidget", DatasetReceiversObject),
        mapSettingsPage("MVSpsActivePatternSettingsWidget", SpsActivePatternObject),
    };
}

} // namespace

const QVector<WindowMaker> &windowMakers()
{
    // Built on the first call and kept until the program ends, so references to the table and its
    // entries stay valid between calls. C++ makes the initialisation of a local static
    // thread-safe.
    static const QVector<WindowMaker> makers = makeRegistry();
    return makers;
}
