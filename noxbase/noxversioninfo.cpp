/*
 * Turns the build constants into version texts, a version number and a build date. The main
 * version comes from the NOXBASE_MAIN_VERSION macro, and the other functions derive their results
 * from it or from the constants here.
 */
#include "noxversioninfo.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

const char *const buildType = "release";
const char *const mainVersion = NOXBASE_MAIN_VERSION;
const char *const productName = QT_TRANSLATE_NOOP("", "NOX-5KR");
// Year, month, day, hour and minute of the build.
const char *const buildStamp = "2011_06_02_03_00";
const char *const buildNumber = "8690";
const char *const unknownVersion = "999999";

} // namespace

namespace NoxVersionInfo {

QString getBuildType()
{
    return QString::fromLatin1(buildType);
}

QString getBuildMainVersion()
{
    return QString::fromLatin1(mainVersion);
}

QString getProductName()
{
    return QCoreApplication::translate("", productName);
}

// A main version of "5.2.1" gives "5.2"; a text that does not start this way gives the unknown
// version.
QString majorVersion()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+.\\d+)"));
    const QRegularExpressionMatch match = pattern.match(getBuildMainVersion());
    return match.hasMatch() ? match.captured(1) : QString::fromLatin1(unknownVersion);
}

double majorVersionDouble()
{
    bool ok = false;
    const double value = majorVersion().toDouble(&ok);
    return ok ? value : QString::fromLatin1(unknownVersion).toDouble();
}

QDateTime getBuildDate()
{
    // The stamp yields 2 June 2011, 03:00 local time. Missing parts count as 0, so a stamp without
    // a time means midnight.
    const QStringList parts = QString::fromLatin1(buildStamp).split('_', Qt::SkipEmptyParts);
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    return QDateTime(QDate(part(0), part(1), part(2)), QTime(part(3), part(4)), Qt::LocalTime);
}

QString getBuildDateStr()
{
    return getBuildDate().toString(Qt::TextDate);
}

QString getBuildVersion()
{
    // Only the first word counts: main version "5.2" gives "5.2.8690". A blank build number leaves
    // the main version alone.
    const QStringList words = QString::fromLatin1(buildNumber).split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return getBuildMainVersion();
    return getBuildMainVersion() + QStringLiteral(".%1").arg(words.first().simplified());
}

} // namespace NoxVersionInfo
