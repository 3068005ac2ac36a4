/*
 * Keeps the progress, texts and messages a job reports in plain lists, in the order they arrive,
 * so a test can read them afterwards or react at once through a hook.
 */
#include "recordingrequester.h"

void RecordingRequester::setProgress(int percent)
{
    progress << percent;
    // An unset hook is empty, and calling an empty std::function throws.
    if (onProgress)
        onProgress(percent);
}

void RecordingRequester::setIntermediateProgress(int value)
{
    intermediate << value;
}

void RecordingRequester::setText(const QString &text)
{
    labels << text;
}

// The group is dropped, so both forms end up in one list.
void RecordingRequester::setMessage(const ExeMessage &message, const QString &)
{
    setMessage(message);
}

void RecordingRequester::setMessage(const ExeMessage &message)
{
    // Stored before the hook runs, so the hook already finds the message in the list.
    messages << message;
    if (onMessage)
        onMessage(message);
}

void RecordingRequester::finish()
{
    ++finished;
}

QStringList RecordingRequester::texts(int typeMask) const
{
    QStringList result;
    for (const ExeMessage &message : messages) {
        if (message.type() & typeMask)
            result << message.message();
    }
    return result;
}

QStringList RecordingRequester::lines() const
{
    QStringList result;
    for (const ExeMessage &message : messages) {
        result << (message.type() == ExeMessage::Separator
                       ? QStringLiteral("-")
                       : QStringLiteral("%1:%2").arg(int(message.type())).arg(message.message()));
    }
    return result;
}
