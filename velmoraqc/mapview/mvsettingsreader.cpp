/*
 * Parses the whole settings document and then walks the root's child elements, handing each to the
 * routine for its tag. Object items are matched to live objects by kind and parent id, common and
 * page items by kind alone; whatever is found then reads the rest of its item itself. The map
 * view's modes and rectangle, the attribute names and the status bar state go into the base record
 * through its setters. Objects have to be known to the manager before read is called, since items
 * are matched against the objects it lists at that moment.
 */
#include "mvsettingsreader.h"

#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectsettings.h"
#include "mvobjectviewstate.h"
#include "mvobjectwidgetcontroller.h"
#include "mvsettingstags_p.h"

#include <graphicslayer.h>
#include <packnamespace.h>

#include <QDomDocument>
#include <QHash>
#include <QIODevice>

namespace Tags = MVSettingsTags;

namespace {

QString attribute(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name));
}

// An absent or non-numeric attribute converts to 0 and so counts as false; any other number counts
// as true.
bool flag(const QDomElement &element, const char *name)
{
    return attribute(element, name).toInt() != 0;
}

// The kind an item names; 0 when the text is not one of the sixteen kinds.
int itemKind(const QDomElement &item)
{
    // The number is passed on only after isObjectType accepts it, because callers cast it to
    // ObjectType or use it as a lookup key.
    bool ok = false;
    const int type = attribute(item, Tags::objectType).toInt(&ok);
    return ok && MVNameSpace::isObjectType(type) ? type : 0;
}

QList<QDomElement> items(const QDomElement &element)
{
    QList<QDomElement> list;
    // Walks direct children only, so an Item nested deeper, inside some item's own settings, is
    // not taken for one of this section.
    for (QDomElement item = element.firstChildElement(QLatin1String(Tags::item)); !item.isNull();
         item = item.nextSiblingElement(QLatin1String(Tags::item)))
        list.append(item);
    return list;
}

// An absent or unreadable opacity leaves the layer opaque rather than invisible.
double opacityOf(const QDomElement &item)
{
    bool ok = false;
    // The attribute is called transparency but holds the opacity: 0.25 is a faint layer, 1.0 a
    // solid one.
    const double opacity = attribute(item, Tags::transparency).toDouble(&ok);
    return ok ? opacity : 1.0;
}

} // namespace

MVSettingsReader::MVSettingsReader(QIODevice *device)
    : MVIOSettings(device)
{ }

bool MVSettingsReader::read()
{
    // A missing device, like unparsable text below, counts as nothing to restore and not as a
    // failure.
    if (!device())
        return true;
    device()->seek(0);
    QDomDocument document;
    // Parsing ends before the first setting is applied, so an error near the end of the text
    // cannot leave the settings half restored.
    if (!document.setContent(device(), true))
        return true;
    const QDomElement root = document.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        const QString tag = element.tagName();
        // Sections are applied in document order and an unknown tag is passed over. The view state
        // needs an object view and is skipped without one. Empty parts of the name list are
        // dropped because splitting an empty text would otherwise give one empty name instead of
        // no names.
        if (tag == QLatin1String(Tags::commonObjectSettings))
            readCommonObjectSettings(element);
        else if (tag == QLatin1String(Tags::objectSettings))
            readObjectSettings(element);
        else if (tag == QLatin1String(Tags::commonObjectWidgetSettings))
            readWidgetSettings(element, true);
        else if (tag == QLatin1String(Tags::objectWidgetSettings))
            readWidgetSettings(element, false);
        else if (tag == QLatin1String(Tags::mapView))
            readMapView(element);
        else if (tag == QLatin1String(Tags::objectViewState) && objectView())
            objectView()->readState(element);
        else if (tag == QLatin1String(Tags::attributeNames))
            setAttributeNames(
                attribute(element, Tags::list).split(QLatin1Char(','), Qt::SkipEmptyParts));
        else if (tag == QLatin1String(Tags::statusBar))
            setStatusBarState(attribute(element, Tags::state));
    }
    return true;
}

void MVSettingsReader::readCommonObjectSettings(const QDomElement &element)
{
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return;
    for (const QDomElement &item : items(element)) {
        const int type = itemKind(item);
        if (!MVNameSpace::hasCommonSettings(type))
            continue;
        if (MVObjectSettings *settings = manager->commonSettings(MVNameSpace::ObjectType(type)))
            settings->read(item);
    }
}

void MVSettingsReader::readObjectSettings(const QDomElement &element)
{
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return;
    // The first object of each kind and parent, as the manager finds it, looked up once for all
    // items: a project of many datasets has thousands of them.
    QHash<QPair<int, int>, MVObject *> objects;
    for (MVObject *object : manager->objects(MVNameSpace::AllObjectsMask)) {
        // Two objects of one kind under parent 7 share a key, and the one listed first keeps it.
        const QPair<int, int> key(object->type(), object->parentId());
        if (!objects.contains(key))
            objects.insert(key, object);
    }
    for (const QDomElement &item : items(element)) {
        const int type = itemKind(item);
        // An absent parentId reads as 0. A key without an object gives a null pointer, the hash's
        // default value.
        MVObject *object = objects.value({ type, attribute(item, Tags::parentId).toInt() });
        if (!object)
            continue;
        // Visibility and opacity belong to the layer, the rest to the settings; an object without
        // a layer still gets its settings read.
        if (GraphicsLayer *layer = object->layer()) {
            // An absent flag keeps the layer as it is.
            if (type != MVNameSpace::BasemapObject
                && item.hasAttribute(QLatin1String(Tags::visible)))
                layer->setVisible(flag(item, Tags::visible));
            layer->setOpacity(opacityOf(item));
        }
        if (object->settings())
            object->settings()->read(item);
    }
}

void MVSettingsReader::readWidgetSettings(const QDomElement &element, bool common)
{
    for (const QDomElement &item : items(element)) {
        const int type = itemKind(item);
        MVObjectWidgetController *controller = common
            ? MVObjectWidgetController::commonController(type)
            : MVObjectWidgetController::controller(type);
        if (controller)
            controller->readWidgetSettings(item);
    }
}

void MVSettingsReader::readMapView(const QDomElement &element)
{
    // An absent mode attribute reads as 0 and switches the mode off, unlike an absent layer flag,
    // which changes nothing.
    setActivatedActivePatternAttributesMode(flag(element, Tags::activePatternAttributesMode));
    setActivatedAttributesMode(flag(element, Tags::attributesMode));
    setActivatedBinAttributesMode(flag(element, Tags::binAttributesMode));
    setActivatedBasemapMode(flag(element, Tags::basemapMode));
    setActivatedGeometryAttributesMode(flag(element, Tags::geometryAttributesMode));
    setViewRect(PackNameSpace::unpackRectF(attribute(element, Tags::viewRect)));
}
