#ifndef EXESIGNALREQUESTER_H
#define EXESIGNALREQUESTER_H

#include "executor_global.h"

#include <QString>

class ExeMessage;

// What a running job reports to. The job thread implements it by emitting its signals; a job
// run synchronously gets none (a null requester) and reports nothing.
class EXECUTOR_EXPORT ExeSignalRequester
{
public:
    virtual ~ExeSignalRequester();

    virtual void setProgress(int percent) = 0; // 0..100
    virtual void setIntermediateProgress(int value) = 0;
    virtual void setText(const QString &text) = 0;
    virtual void setMessage(const ExeMessage &message, const QString &group) = 0;
    virtual void setMessage(const ExeMessage &message) = 0;
    // The job reached its end.
    virtual void finish() = 0;
};

#endif // EXESIGNALREQUESTER_H
