#ifndef RECORDINGREQUESTER_H
#define RECORDINGREQUESTER_H

#include <exemessage.h>
#include <exesignalrequester.h>

#include <QList>
#include <QStringList>

#include <functional>

// Keeps what a job reports, in order; a hook sees each message as it arrives.
class RecordingRequester : public ExeSignalRequester
{
public:
    void setProgress(int percent) override;
    void setIntermediateProgress(int value) override;
    void setText(const QString &text) override;
    void setMessage(const ExeMessage &message, const QString &group) override;
    void setMessage(const ExeMessage &message) override;
    void finish() override;

    // Texts of the messages of the types in the mask, in order.
    QStringList texts(int typeMask = ~0) const;
    // Messages as "type:text", separators as "-".
    QStringList lines() const;

    QList<ExeMessage> messages;
    QList<int> progress;
    QList<int> intermediate;
    // The texts given with setText, in order.
    QStringList labels;
    int finished = 0;
    std::function<void(const ExeMessage &)> onMessage;
    std::function<void(int)> onProgress;
};

#endif // RECORDINGREQUESTER_H
