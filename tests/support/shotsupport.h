#ifndef SHOTSUPPORT_H
#define SHOTSUPPORT_H

#include <QString>

class QWidget;

namespace TestSupport {

// The folder VELMORA_SHOTS names, /tmp without it.
QString shotFolder();

// Shows the widget, lets it lay out and paint, and saves its picture as NAME.png in the folder
// VELMORA_SHOTS names (/tmp without it); false when the file cannot be written.
bool grabShot(QWidget *widget, const QString &name);

// The same after 300 ms of the event loop, for scenes whose layers paint from it.
bool grabPaintedShot(QWidget *widget, const QString &name);

} // namespace TestSupport

#endif // SHOTSUPPORT_H
