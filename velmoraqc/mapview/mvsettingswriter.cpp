/*
 * Builds the settings document in memory, section by section, and saves it to the device at the
 * end. Common records, objects and page controllers each get an item stamped with its kind, and
 * then add their own attributes to it. The map view's modes and rectangle, the attribute names and
 * the status bar state come from the base record, so that record must hold the values to be saved
 * when write is called. Tags and item keys have to stay in step with the reader.
 */
#include "mvsettingswriter.h"

#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectsettings.h"
#include "mvobjectviewstate.h"
#include "mvobjectwidgetcontroller.h"
#include "mvsettingstags_p.h"

#include <graphicslayer.h>
#include <packnamespace.h>

#include <QDomDocument>
#include <QTextStream>

namespace Tags = MVSettingsTags;

namespace {

QDomElement appendElement(QDomDocument &document, QDomElement &parent, const char *tag)
{
    // A QDomElement is a handle to a shared node, so attributes set on the returned copy still
    // land in the document after the append.
    QDomElement element = document.createElement(QLatin1String(tag));
    parent.appendChild(element);
    return element;
}

QDomElement appendItem(QDomDocument &document, QDomElement &parent, int type)
{
    QDomElement item = appendElement(document, parent, Tags::item);
    item.setAttribute(QLatin1String(Tags::objectType), type);
    return item;
}

// The kinds that have a common record, in the order of objectTypes(). Both common sections use
// this list, so they cover the same kinds.
QList<MVNameSpace::ObjectType> commonKinds()
{
    QList<MVNameSpace::ObjectType> kinds;
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        if (MVNameSpace::hasCommonSettings(type))
            kinds.append(type);
    }
    return kinds;
}

void writeCommonObjectSettings(QDomDocument &document, QDomElement &root, MVObjectManager *manager)
{
    QDomElement element = appendElement(document, root, Tags::commonObjectSettings);
    for (MVNameSpace::ObjectType type : commonKinds()) {
        QDomElement item = appendItem(document, element, type);
        // Without a manager or a record the item is still written, with nothing but its kind.
        MVObjectSettings *settings = manager ? manager->commonSettings(type) : nullptr;
        if (settings)
            settings->write(item);
    }
}

// Every kind, the SPS current points included: their colours are set by the user too.
void writeObjectSettings(QDomDocument &document, QDomElement &root, MVObjectManager *manager)
{
    // The section element is added before the manager is checked, so it is present, though empty,
    // when there is no manager.
    QDomElement element = appendElement(document, root, Tags::objectSettings);
    if (!manager)
        return;
    for (MVObject *object : manager->objects(MVNameSpace::AllObjectsMask)) {
        QDomElement item = appendItem(document, element, object->type());
        // Kind and parent id form the key the reader looks the object up by.
        item.setAttribute(QLatin1String(Tags::parentId), object->parentId());
        const GraphicsLayer *layer = object->layer();
        // A basemap's visibility lives in its project object.
        if (object->type() != MVNameSpace::BasemapObject)
            item.setAttribute(QLatin1String(Tags::visible), layer && layer->isVisible() ? 1 : 0);
        // This is the opacity, despite the attribute's name. An object without a layer is written
        // as visible 0 and opacity 1.0.
        item.setAttribute(QLatin1String(Tags::transparency), layer ? layer->opacity() : 1.0);
        if (object->settings())
            object->settings()->write(item);
    }
}

void writeWidgetSettings(QDomDocument &document, QDomElement &root, bool common)
{
    QDomElement element = appendElement(
        document, root, common ? Tags::commonObjectWidgetSettings : Tags::objectWidgetSettings);
    // The common section covers just the kinds with common settings, the other one all kinds. A
    // kind without a controller leaves an item holding its kind and nothing more.
    for (MVNameSpace::ObjectType type : common ? commonKinds() : MVNameSpace::objectTypes()) {
        QDomElement item = appendItem(document, element, type);
        MVObjectWidgetController *controller = common
            ? MVObjectWidgetController::commonController(type)
            : MVObjectWidgetController::controller(type);
        if (controller)
            controller->writeWidgetSettings(item);
    }
}

} // namespace

MVSettingsWriter::MVSettingsWriter(QIODevice *device)
    : MVIOSettings(device)
{ }

bool MVSettingsWriter::write()
{
    QDomDocument document;
    QDomElement root = document.createElement(QLatin1String(Tags::root));
    document.appendChild(root);
    MVObjectManager *manager = MVObjectManager::instance();
    writeCommonObjectSettings(document, root, manager);
    writeObjectSettings(document, root, manager);
    writeWidgetSettings(document, root, true);
    writeWidgetSettings(document, root, false);

    // Modes are written as 1 or 0, which the reader turns back into flags by testing for a number
    // other than 0.
    QDomElement mapView = appendElement(document, root, Tags::mapView);
    mapView.setAttribute(QLatin1String(Tags::activePatternAttributesMode),
                         isActivatedActivePatternAttributesMode() ? 1 : 0);
    mapView.setAttribute(QLatin1String(Tags::attributesMode), isActivatedAttributesMode() ? 1 : 0);
    mapView.setAttribute(QLatin1String(Tags::binAttributesMode),
                         isActivatedBinAttributesMode() ? 1 : 0);
    mapView.setAttribute(QLatin1String(Tags::basemapMode), isActivatedBasemapMode() ? 1 : 0);
    mapView.setAttribute(QLatin1String(Tags::geometryAttributesMode),
                         isActivatedGeometryAttributesMode() ? 1 : 0);
    mapView.setAttribute(QLatin1String(Tags::viewRect), PackNameSpace::packRectF(viewRect()));

    // The element is added even without an object view and then stays empty.
    QDomElement viewState = appendElement(document, root, Tags::objectViewState);
    if (objectView())
        objectView()->writeState(viewState);
    // The comma is also the separator the reader splits at. An empty list becomes an empty
    // attribute and comes back as an empty list.
    appendElement(document, root, Tags::attributeNames)
        .setAttribute(QLatin1String(Tags::list), attributeNames().join(QLatin1Char(',')));
    appendElement(document, root, Tags::statusBar)
        .setAttribute(QLatin1String(Tags::state), statusBarState());

    QTextStream stream(device());
    // The document carries no XML declaration, so its bytes have to be UTF-8, which an XML parser
    // assumes when no encoding is named. The stream flushes what it still buffers into the device
    // when it is destroyed on return.
    stream.setCodec("UTF-8");
    document.save(stream, 0);
    return true;
}
