#ifndef MVOBJECTVIEWWINDOW_H
#define MVOBJECTVIEWWINDOW_H

#include <QRectF>
#include <QString>

// What the layers tree asks of the map window: the states of two modes, switching the modes
// that place a new basemap or binning grid, the basemap folder, the visible map and the basemap
// binding mode (0 none, 1 manual, 2 fine). A window that also has the signals
// dbSettingsLoaded() and dbSettingsSaved() has the tree follow them.
class MVObjectViewWindow
{
public:
    virtual ~MVObjectViewWindow();

    virtual bool isActivePatternAttributesModeActivated() const = 0;
    virtual bool isBasemapModeActivated() const = 0;
    // As a click on the mode's action would.
    virtual void setBasemapModeChecked(bool checked) = 0;
    virtual void setGeometryAttributesModeChecked(bool checked) = 0;
    virtual QString basemapPath() const = 0;
    virtual void setBasemapPath(const QString &path) = 0;
    virtual QRectF viewRect() const = 0;
    virtual int basemapBindingMode() const = 0;
    virtual void setBasemapBindingMode(int mode) = 0;
};

#endif // MVOBJECTVIEWWINDOW_H
