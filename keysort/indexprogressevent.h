/*
 * Declares an event that carries a percentage and a text, both read-only except through
 * assignment.
 */
#ifndef INDEXPROGRESSEVENT_H
#define INDEXPROGRESSEVENT_H

#include "keysort_global.h"

#include <QEvent>
#include <QString>

// Progress of an index build, posted to the core's signal receiver.
class KEYSORT_EXPORT IndexProgressEvent : public QEvent
{
public:
    // A receiver tells these events by this number before casting, so no other event may share it.
    static constexpr QEvent::Type eventType = QEvent::Type(QEvent::User + 15);

    IndexProgressEvent(int percent, const QString &text);
    IndexProgressEvent(const IndexProgressEvent &other);
    IndexProgressEvent &operator=(const IndexProgressEvent &other);
    ~IndexProgressEvent() override;

    int progress() const { return m_percent; }
    QString text() const { return m_text; }

private:
    QString m_text;
    int m_percent;
};

#endif // INDEXPROGRESSEVENT_H
