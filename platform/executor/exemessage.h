#ifndef EXEMESSAGE_H
#define EXEMESSAGE_H

#include "executor_global.h"

#include <QMetaType>
#include <QString>

// One message of a job: a kind bit and a text. Crosses threads in queued signals, so the
// library registers it as the meta type "ExeMessage" when it is loaded.
class EXECUTOR_EXPORT ExeMessage
{
public:
    enum Type {
        Information = 1,
        Warning = 2,
        Error = 4,
        Debug = 8,
        Critical = 16,
        Separator = 32 // a plain separator line, sent with an empty text
    };

    ExeMessage();
    ExeMessage(Type type, const QString &message);

    Type type() const { return m_type; }
    QString message() const { return m_message; }

    bool operator==(const ExeMessage &other) const;
    bool operator!=(const ExeMessage &other) const { return !(*this == other); }

    // The kind's translated display name as rich text.
    static QString typeName(Type type);
    static QString typeNameMarked(Type type);

private:
    Type m_type;
    QString m_message;
};

Q_DECLARE_METATYPE(ExeMessage)

#endif // EXEMESSAGE_H
