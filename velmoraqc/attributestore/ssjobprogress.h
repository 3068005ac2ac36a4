#ifndef SSJOBPROGRESS_H
#define SSJOBPROGRESS_H

class ExeSignalRequester;

// The progress of a job over a number of items: qRound(done * 99 / total), reported only when it
// changes, so it stays at or below 99 until the job reports 100 at its end. The reports of the
// start and the end (report) are not counted as changes.
class SSJobProgress
{
public:
    SSJobProgress(ExeSignalRequester *requester, int total);

    void report(int percent);
    // Reports the progress of the items done before a run resumes; later reports change from it.
    void begin(int done);
    // One more item done.
    void advance();
    void setDone(int done);

private:
    ExeSignalRequester *m_requester;
    int m_total;
    int m_done = 0;
    int m_last = -1;
};

#endif // SSJOBPROGRESS_H
