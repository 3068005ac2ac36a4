/*
 * Turns a left press on the map into the activation of a seismogram. gate() picks the layer that
 * must be visible; the press then looks up the nearest dataset point, reads that record's key
 * values from the dataset's attribute file and emits them with the dataset's id. Nothing is kept
 * between presses.
 */
#include "mvactivepatterneventhandler.h"

#include "mvattributeslayer.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectviewwindow.h"
#include "mvpointpick.h"

#include <attributesfile.h>
#include <datasetpoint.h>
#include <graphicslayer.h>
#include <ssattributesmanager.h>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>

MVActivePatternEventHandler::MVActivePatternEventHandler(GraphicsScene *scene)
    : MVSceneEventHandler(scene)
{ }

MVActivePatternEventHandler::~MVActivePatternEventHandler() = default;

MVObject *MVActivePatternEventHandler::gate()
{
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return nullptr;
    const auto *window = dynamic_cast<const MVObjectViewWindow *>(manager->parent());
    return window && window->isActivePatternAttributesModeActivated()
        ? manager->activePatternAttributesObject()
        : manager->activePatternObject();
}

void MVActivePatternEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const MVObject *pattern = gate();
    if (event->button() != Qt::LeftButton || !pattern || !pattern->layer()->isVisible())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const MVPointPick::Hit hit =
        MVPointPick::fromEvent(event).nearestPoint(MVNameSpace::AttributesObject);
    const auto *layer =
        hit.isValid() ? dynamic_cast<MVAttributesLayer *>(hit.object->layer()) : nullptr;
    AttributesFile *file = layer ? layer->attributesFile() : nullptr;
    const SSKeysFormat format = SSAttributesManager::instance(QString())->keysFormat();
    SSKeysData keys(format);
    if (file) {
        QStringList names;
        for (const AttributeWord &word : format)
            names.append(word.name());
        // The loop below relies on the columns following the keys format, so that value i belongs
        // to key i. If the file returns no row, value(0) is an empty vector and the keys go out as
        // they were constructed.
        const QVector<QVariant> values =
            file->values({ DatasetPoint(hit.point).fileOffset() }, names).value(0);
        for (int i = 0; i < values.size(); ++i)
            keys.setValue(i, values.at(i));
    }
    // The cursor is put back before the signal, so that the connected slots do not run under it.
    QApplication::restoreOverrideCursor();
    if (file)
        emit activated(hit.object->parentId(), keys);
}
