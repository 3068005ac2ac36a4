#include "hubdeferredrequester.h"

#include <QMutexLocker>

#include <iterator>

HubDeferredRequester::HubDeferredRequester(int capacity, int batch)
    : m_capacity(size_t(qMax(1, capacity)))
    , m_batch(size_t(qMax(1, batch)))
{ }

HubDeferredRequester::~HubDeferredRequester() = default;

template<typename Call> void HubDeferredRequester::forward(Call call)
{
    record([call](ExeSignalRequester *target) {
        if (target)
            call(target);
    });
}

void HubDeferredRequester::setProgress(int percent)
{
    forward([percent](ExeSignalRequester *target) { target->setProgress(percent); });
}

void HubDeferredRequester::setIntermediateProgress(int value)
{
    forward([value](ExeSignalRequester *target) { target->setIntermediateProgress(value); });
}

void HubDeferredRequester::setText(const QString &text)
{
    forward([text](ExeSignalRequester *target) { target->setText(text); });
}

void HubDeferredRequester::setMessage(const ExeMessage &message, const QString &group)
{
    forward([message, group](ExeSignalRequester *target) { target->setMessage(message, group); });
}

void HubDeferredRequester::setMessage(const ExeMessage &message)
{
    forward([message](ExeSignalRequester *target) { target->setMessage(message); });
}

void HubDeferredRequester::finish()
{
    forward([](ExeSignalRequester *target) { target->finish(); });
}

void HubDeferredRequester::post(const Event &event)
{
    record(event);
}

void HubDeferredRequester::cancelPoint()
{
    if (m_atCancelPoint)
        return;
    record(Event());
    m_atCancelPoint = true;
}

void HubDeferredRequester::record(Event event)
{
    m_atCancelPoint = false;
    m_pending.push_back(std::move(event));
    if (m_pending.size() >= m_batch)
        flush();
}

void HubDeferredRequester::flush()
{
    QMutexLocker locker(&m_mutex);
    while (m_events.size() >= m_capacity && !m_abandoned)
        m_changed.wait(&m_mutex);
    if (!m_abandoned) {
        std::move(m_pending.begin(), m_pending.end(), std::back_inserter(m_events));
        m_changed.wakeAll();
    }
    m_pending.clear();
}

void HubDeferredRequester::close()
{
    flush();
    QMutexLocker locker(&m_mutex);
    m_closed = true;
    m_changed.wakeAll();
}

void HubDeferredRequester::abandon()
{
    QMutexLocker locker(&m_mutex);
    m_abandoned = true;
    m_events.clear();
    m_changed.wakeAll();
}

bool HubDeferredRequester::isAbandoned() const
{
    return m_abandoned;
}

void HubDeferredRequester::stop()
{
    m_stopped = true;
}

bool HubDeferredRequester::replay(ExeSignalRequester *target,
                                  const std::function<bool()> &isCancelled)
{
    for (;;) {
        std::deque<Event> events;
        {
            QMutexLocker locker(&m_mutex);
            while (m_events.empty() && !m_closed)
                m_changed.wait(&m_mutex);
            if (m_events.empty())
                return true;
            events.swap(m_events);
            m_changed.wakeAll();
        }
        for (const Event &event : events) {
            if (!event) {
                if (isCancelled())
                    return false;
            } else {
                event(target);
                if (m_stopped)
                    return false;
            }
        }
    }
}
