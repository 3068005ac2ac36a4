#ifndef HUBDEFERREDREQUESTER_H
#define HUBDEFERREDREQUESTER_H

#include <exemessage.h>
#include <exesignalrequester.h>

#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>

// Keeps what a part of a job run on a thread of its own reports, so that the job's own thread
// can pass it on, in order, where that part would have reported had it run in line. The points
// at which the part looked at the cancel flag are kept too: passing the reports on looks at the
// flag again there, so a cancel stops the reports where the part itself would have stopped.
// One thread records, one replays; a full log makes the recording thread wait for room.
// Events are handed over a batch at a time, and at the close, which spares a recorder of many
// small events a lock for each.
class HubDeferredRequester : public ExeSignalRequester
{
public:
    // What the replaying thread runs; the target is the requester passed on to (maybe null).
    using Event = std::function<void(ExeSignalRequester *target)>;

    explicit HubDeferredRequester(int capacity = 4096, int batch = 1);
    ~HubDeferredRequester() override;

    void setProgress(int percent) override;
    void setIntermediateProgress(int value) override;
    void setText(const QString &text) override;
    void setMessage(const ExeMessage &message, const QString &group) override;
    void setMessage(const ExeMessage &message) override;
    void finish() override;

    // Records an event of the job's own, run on the replaying thread in its turn.
    void post(const Event &event);
    // Records that the part looks at the cancel flag here; repeats without a report between
    // them count once.
    void cancelPoint();
    // The part has reported everything.
    void close();
    // Nobody replays any more: what is recorded and what comes is dropped, and a recording
    // thread waiting for room goes on.
    void abandon();
    bool isAbandoned() const;

    // Runs the events in order as they come, until the log is closed. At a cancel point where
    // isCancelled answers true it stops and answers false, leaving the rest unrun.
    bool replay(ExeSignalRequester *target, const std::function<bool()> &isCancelled);
    // Called by an event being replayed: the replay stops after it and answers false.
    void stop();

private:
    void record(Event event);
    // Records a call passed on to the target, when there is one.
    template<typename Call> void forward(Call call);
    // Hands the recorded events over, waiting for room first.
    void flush();

    const size_t m_capacity;
    const size_t m_batch;
    QMutex m_mutex;
    QWaitCondition m_changed;
    std::deque<Event> m_events; // a null event is a cancel point
    bool m_closed = false;
    // Replaying thread only.
    bool m_stopped = false;
    std::atomic<bool> m_abandoned { false };
    // Recording thread only: the events not handed over yet, and whether the last event recorded
    // was a cancel point.
    std::deque<Event> m_pending;
    bool m_atCancelPoint = false;
};

#endif // HUBDEFERREDREQUESTER_H
