/*
 * Gtest finds these PrintTo overloads by argument-dependent lookup, so they stand in Qt's
 * namespace, beside the types they print.
 */
#ifndef QTPRINTERS_H
#define QTPRINTERS_H

// Readable gtest output for Qt strings.

#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QLatin1String(", ")).toStdString() << ']';
}
QT_END_NAMESPACE

#endif // QTPRINTERS_H
