#ifndef MVIOSETTINGS_H
#define MVIOSETTINGS_H

#include <ioabstract.h>

#include <QRectF>
#include <QStringList>

class MVObjectViewState;

// What the map window hands to and takes from its per-project settings document besides the
// objects, the controllers and their common records, which the writer and reader reach through
// the object manager and the controller registries.
class MVIOSettings : public IOAbstract
{
public:
    explicit MVIOSettings(QIODevice *device);
    ~MVIOSettings() override;

    // Not owned; null writes an empty element and ignores it on reading.
    MVObjectViewState *objectView() const { return m_objectView; }
    void setObjectView(MVObjectViewState *objectView) { m_objectView = objectView; }

    bool isActivatedActivePatternAttributesMode() const { return m_activePatternAttributesMode; }
    void setActivatedActivePatternAttributesMode(bool on) { m_activePatternAttributesMode = on; }
    bool isActivatedAttributesMode() const { return m_attributesMode; }
    void setActivatedAttributesMode(bool on) { m_attributesMode = on; }
    bool isActivatedBinAttributesMode() const { return m_binAttributesMode; }
    void setActivatedBinAttributesMode(bool on) { m_binAttributesMode = on; }
    bool isActivatedBasemapMode() const { return m_basemapMode; }
    void setActivatedBasemapMode(bool on) { m_basemapMode = on; }
    bool isActivatedGeometryAttributesMode() const { return m_geometryAttributesMode; }
    void setActivatedGeometryAttributesMode(bool on) { m_geometryAttributesMode = on; }

    QRectF viewRect() const { return m_viewRect; }
    void setViewRect(const QRectF &rect) { m_viewRect = rect; }
    QStringList attributeNames() const { return m_attributeNames; }
    void setAttributeNames(const QStringList &names) { m_attributeNames = names; }
    QString statusBarState() const { return m_statusBarState; }
    void setStatusBarState(const QString &state) { m_statusBarState = state; }

private:
    MVObjectViewState *m_objectView = nullptr;
    bool m_activePatternAttributesMode = false;
    bool m_attributesMode = false;
    bool m_binAttributesMode = false;
    bool m_basemapMode = false;
    bool m_geometryAttributesMode = false;
    QRectF m_viewRect;
    QStringList m_attributeNames;
    QString m_statusBarState;
};

#endif // MVIOSETTINGS_H
