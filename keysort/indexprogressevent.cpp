/*
 * Stores a percentage and a text in an event of the fixed type eventType; copying and assignment
 * carry both along with the QEvent base.
 */
#include "indexprogressevent.h"

IndexProgressEvent::IndexProgressEvent(int percent, const QString &text)
    : QEvent(eventType)
    , m_text(text)
    , m_percent(percent)
{ }

IndexProgressEvent::IndexProgressEvent(const IndexProgressEvent &other) = default;

IndexProgressEvent &IndexProgressEvent::operator=(const IndexProgressEvent &other)
{
    QEvent::operator=(other);
    m_text = other.m_text;
    m_percent = other.m_percent;
    return *this;
}

IndexProgressEvent::~IndexProgressEvent() = default;
