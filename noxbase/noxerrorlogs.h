#ifndef NOXERRORLOGS_H
#define NOXERRORLOGS_H

#include "noxbase_global.h"

#include <QString>

class QDir;

// Timestamped error-log files in an "errorlogs" folder; failures are ignored.
class NOXBASE_EXPORT NoxErrorLogs
{
public:
    // Into "errorlogs" of the program folder.
    static void writeLog(const QString &message, const QString &fileName);
    // Into "errorlogs" of the per-user folder.
    static void writeUserLog(const QString &message, const QString &fileName);
    // writeUserLog() when "client.conf" of the program folder has logging = 'yes'.
    static void writeIfLog(const QString &message, const QString &fileName);

private:
    static void append(const QDir &base, const QString &message, const QString &fileName);
};

#endif // NOXERRORLOGS_H
