/*
 * Keeps the fixed error texts as English source strings: text() picks one by its enum value, and
 * translated() finds a received text by exact comparison before looking up its translation.
 */
#include "dbserverreply.h"

#include <QCoreApplication>

namespace {

// Must equal the context in the marks below, or no translation is found.
const char context[] = "DBServer";

// In the order of DBServerReply::Text.
const char *const texts[] = { QT_TRANSLATE_NOOP("DBServer", "Not signed in"),
                              QT_TRANSLATE_NOOP("DBServer", "Wrong login or password"),
                              QT_TRANSLATE_NOOP("DBServer", "Invalid login"),
                              QT_TRANSLATE_NOOP("DBServer", "The project database is not open") };

} // namespace

QString DBServerReply::text(Text text)
{
    return QString::fromLatin1(texts[text]);
}

QString DBServerReply::translated(const QString &received)
{
    for (const char *text : texts) {
        if (received == QLatin1String(text))
            return QCoreApplication::translate(context, text);
    }
    return received;
}
