#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

namespace TestSupport {

// Path of a file under the shared data folder (real files written by other tools),
// or an empty string when that file is absent.
QString sharedDataFile(const QString &relativePath);

// Writes the text into the named pipe once a reader has it open, after a pause that lets the
// GUI thread get from an answered question to its wait; gives up after about a minute.
void feedPipe(const QString &pipe, const QByteArray &text);

// Sets the default locale for a scope and puts the previous one back: the cases of one process
// share it.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;

private:
    QLocale m_saved;
};

} // namespace TestSupport

// Skips the current test when a shared data file is absent; otherwise sets VAR to its path.
#define REQUIRE_SHARED_DATA(VAR, RELATIVE)                                                        \
    const QString VAR = TestSupport::sharedDataFile(RELATIVE);                                    \
    if (VAR.isEmpty())                                                                            \
    GTEST_SKIP() << "shared data file absent: " << qPrintable(QString(RELATIVE))

#endif // TESTSUPPORT_H
