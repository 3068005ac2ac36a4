/*
 * Pushes an override cursor on construction and pops it on destruction; Qt stacks these cursors,
 * so guards can be nested.
 */
#include "busycursor.h"

#include <QGuiApplication>

BusyCursor::BusyCursor(Qt::CursorShape shape)
    : m_gui(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
{
    if (m_gui)
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

BusyCursor::~BusyCursor()
{
    if (m_gui)
        QGuiApplication::restoreOverrideCursor();
}
