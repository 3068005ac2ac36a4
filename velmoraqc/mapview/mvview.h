#ifndef MVVIEW_H
#define MVVIEW_H

#include "mvmapwindow.h"
#include "mvnamespace.h"
#include "mvobjectviewwindow.h"
#include "../spsspreadsheet/spsssnamespace.h"

#include <geoformat.h>
#include <geometryattributesparameters.h>

#include <QMainWindow>
#include <QScopedPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DockWidget;
class ExeAbstractExecutor;
class MVMapRenderer;
class MVObjectView;
class QPrinter;
class QDialog;
class QProgressDialog;
struct MVViewPrivate;

// The map view: the project's map objects as layers of one scene under two rulers, with the
// layers tree, the settings and histogram docks, the attributes dock and a status bar. The main
// window builds it once, without parent, shows and hides it, and deletes it last.
//
// The window drives the edit-mode registry from its mode actions and keeps both consistent:
// at most one exclusive mode (basemaps, binning grids, active trace, bins) is current, zoom and
// drag suspend it while they run, and the overlay modes work whenever neither does. Commands
// whose family of kinds is not registered stay hidden.
//
// Its window state lives in the settings file; the open project's map settings live in the
// project's "MapViewSettings" body, read when the project opens (or on the next show while the
// window is hidden) and written when it closes.
class MVView : public QMainWindow, public MVMapWindow, public MVObjectViewWindow
{
    Q_OBJECT

public:
    explicit MVView(QWidget *parent = nullptr);
    ~MVView() override;

    GraphicsScene *scene() const override;
    GraphicsView *graphicsView() const override;
    QRectF viewRect() const override;
    // Shows the rectangle and forgets the zoom history.
    void setViewRect(const QRectF &rect) override;
    QStackedWidget *settingsStack() const override;
    QStackedWidget *attributesHistogramStack() const;
    QStackedWidget *geometryAttributesHistogramStack() const;
    QStackedWidget *offsetRosesRoundHistogramStack() const;
    DockWidget *geometryAttributesHistogramDock() const;
    DockWidget *offsetRosesRoundHistogramDock() const;
    MVObjectView *objectView() const;
    QString basemapPath() const override;
    void setBasemapPath(const QString &path) override;
    QString imagePath() const;
    void setImagePath(const QString &path);
    QStringList attributeNames() const;

    bool isActivePatternAttributesModeActivated() const override;
    bool isBasemapModeActivated() const override;
    bool isGeometryAttributesModeActivated() const;
    // The basemap settings page's binding mode (0 none, 1 manual, 2 fine).
    int basemapBindingMode() const override;
    void setBasemapBindingMode(int mode) override;

    // 1 automatic ticks, 2 the fixed steps; other values change nothing.
    void updateRulerMarkers(int stepMode);
    void setOXAxisStep(double step);
    void setOYAxisStep(double step);

    // Each checks its action without running the slot, then runs the slot with the value.
    void setZoomModeChecked(bool on);
    void setBasemapModeChecked(bool on) override;
    void setGeometryAttributesModeChecked(bool on) override;
    void setActiveTraceModeChecked(bool on);
    void setBinAttributesModeChecked(bool on);
    void setActivePatternAttributesModeChecked(bool on);
    void setAttributesModeChecked(bool on);

public slots:
    void activateActiveTraceMode(bool on);
    void activateSpsActivationMode(SpsSSNameSpace::FileType type, QStringList words,
                                   QVector<QVariant> values);
    void disableSpsActivation(bool on);
    // Offers to save edited basemaps, then edited binning grids. False when the user chose
    // to go on editing or the store refused the edits (then said why): the caller then stops
    // what it was about to do.
    bool saveObjects();

signals:
    void activatePreviousSeismogram();
    void activateNextSeismogram();
    void dbSettingsLoaded();
    void dbSettingsSaved();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void addBasemapTriggered();
    void addGeometryAttributesTriggered();
    void addMenuShown();
    void addMenuHidden();
    void toolBarsMenuShown();
    void stayOnTopTriggered(bool on);
    void mapViewHelpTriggered();
    void helpContentsTriggered();
    void aboutTriggered();

    void zoomModeTriggered(bool on);
    void zoomChanged();
    void dragModeTriggered(bool on);
    void basemapModeTriggered(bool on);
    void geometryAttributesModeTriggered(bool on);
    void activeTraceModeTriggered(bool on);
    void binAttributesModeTriggered(bool on = false);
    void activePatternAttributesModeTriggered(bool on);
    void attributesModeTriggered(bool on = false);
    void zoomInTriggered();
    void zoomOutTriggered();
    void softZoomInTriggered();
    void softZoomOutTriggered();
    void upTriggered();
    void downTriggered();
    void leftTriggered();
    void rightTriggered();
    void viewRectChanged();
    void seismogramActivated();
    void resetAllSettingsTriggered();
    void secondarySettingsTriggered();

    void saveTriggered();
    void printTriggered();
    void printPaintRequested(QPrinter *printer);
    void viewTemplatesTriggered();

    void geometryAttributesParametersTriggered();
    void addGeometryAttributeWordTriggered();
    void calculateGeometryAttributesTriggered();

    void hubObjectOpened(int id);
    void hubObjectClosed(int id);

private:
    // Construction (mvview.cpp).
    void createCentralWidget();
    void createAttributesDock();
    void createDocks();
    void createLayerItems();
    void hideCommandsWithoutFamilies();

    // Actions, menus and tool bars (mvviewactions.cpp).
    void createActions();
    void createMenus();
    void createToolBars();
    void createConnections();

    // Modes and navigation (mvviewslots.cpp).
    // False when a mode could not be left because the user went on editing in it.
    bool switchOffOtherExclusiveModes(QAction *kept);
    void switchOffTemporaryModes();
    void endDragMode();
    bool enterExclusiveMode(QAction *action, int modeId);
    // False when the mode was left and the question about its edits was cancelled.
    bool leaveExclusiveMode(int modeId, bool saveEdits);
    void setModeAction(QAction *action, bool on);
    void setLayerShown(MVNameSpace::ObjectType type, bool shown);
    void zoomIn(double factor);
    void zoomOut(double factor);
    // By fractions of the visible sides.
    void panBy(double dx, double dy);
    // Asks about one family's edits; false when the user cancelled or the store refused them
    // (the refusal, with the store's reason for %1, is then shown).
    bool concludeEdits(MVNameSpace::ObjectType type, const QString &question,
                       const QString &refusal);
    void applyGridSettings();
    void rebuildTraceInfo();

    // Window and project settings (mvviewstate.cpp).
    void readPaths();
    void writePaths();
    void readWindowState();
    void writeWindowState();
    void loadSettings();
    void saveSettings();
    void applyDefaultSettings();
    void setProjectControlsEnabled(bool enabled);
    bool isProjectEvent(int id) const;

    // Geometry-attribute jobs (mvviewjobs.cpp).
    // False when the user chose to go on editing the binning grids.
    bool leaveGeometryAttributesEditing();
    // Runs the job behind the dialog, which it deletes; false when the job failed.
    bool runJob(ExeAbstractExecutor *job, QProgressDialog *dialog, bool reportsProgress);
    // An "Error" box with the text and the job's last error message.
    void showJobError(const QString &text);
    void showError(const QString &text);
    bool runRebuilder(const GeoFormat &oldFormat, const GeoFormat &newFormat,
                      const GeometryAttributesParameters &oldParameters,
                      const GeometryAttributesParameters &newParameters);
    bool runCleaner(const QStringList &words);
    // Clears the edit flag of the grids the calculation completed; refreshes every grid.
    void refreshGeometryAttributesLayers(const QList<int> &completed);

    // Outputs (mvviewoutputs.cpp): the map's painter for export and printing.
    MVMapRenderer mapRenderer() const;

    // The attributes dock.
    void setAttributesDockVisible(bool visible);
    void setAttributeNames(const QStringList &names);

    QScopedPointer<MVViewPrivate> d;
};

#endif // MVVIEW_H
