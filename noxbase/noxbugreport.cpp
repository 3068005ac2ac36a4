#include "noxdiagnostics.h"

#include "noxconfigfile.h"
#include "noxprogramfolder_p.h"
#include "noxversioninfo.h"

#include <QDesktopServices>
#include <QFile>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The report page of the bug tracker, overridable by bug_report_url in "client.conf".
const char *const defaultReportPage = "https://bugs.velmora.example/bug_report_advanced_page.php";

// Every free-text value is percent-encoded: a bare '&', '#' or '+' in a report would
// otherwise cut or change the query.
void addEncodedItem(QUrlQuery &query, const QString &key, const QString &value)
{
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

QUrl reportAddress(const QString &text1, const QString &text2)
{
    const NoxConfigFile config(noxClientConfigFile());
    QUrl url(config.param(QStringLiteral("bug_report_url"), QLatin1String(defaultReportPage)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("profile_id"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("severity"), QStringLiteral("70"));
    // The tracker's category name, the Russian word for error in Windows-1251.
    query.addQueryItem(QStringLiteral("category"), QStringLiteral("%CE%F8%E8%E1%EA%E0"));
    addEncodedItem(query, QStringLiteral("build"), NoxVersionInfo::getBuildVersion());
    if (!text2.isEmpty())
        addEncodedItem(query, QStringLiteral("additional_info"),
                       QStringLiteral("uniname: %1 %2").arg(text2, text1));
    url.setQuery(query);
    return url;
}

void saveReport(const QString &address, const QString &text1)
{
    QFile file(NoxConfigFile::configPath().filePath(QStringLiteral("crash_report_str.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << address << '\n';
    stream.flush();
    file.write(address.toLatin1());
    stream << '\n' << text1 << '\n';
}

} // namespace

void noxFillBugReport(const QString &text1, const QString &text2)
{
    const QUrl url = reportAddress(text1, text2);
    const QString address = url.toString(QUrl::FullyEncoded);
    saveReport(address, text1);
    QDesktopServices::openUrl(url);
}
