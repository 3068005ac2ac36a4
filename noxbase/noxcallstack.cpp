#include "noxdiagnostics.h"

#include <QDebug>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

const int maxFrames = 128;

// The readable name of a symbol: demangled when it is a C++ name, as it stands otherwise.
QString symbolName(const char *symbol)
{
    if (!symbol || !*symbol)
        return QStringLiteral("??");
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), std::free);
    return QString::fromLocal8Bit(status == 0 && demangled ? demangled.get() : symbol);
}

QString frameText(int index, void *address)
{
    Dl_info info = {};
    if (!dladdr(address, &info))
        return QStringLiteral("#%1 ?? [%2]\n").arg(index).arg(quintptr(address), 0, 16);
    const quintptr base = quintptr(info.dli_saddr ? info.dli_saddr : info.dli_fbase);
    return QStringLiteral("#%1 %2 + 0x%3 (%4) [0x%5]\n")
        .arg(index)
        .arg(symbolName(info.dli_sname))
        .arg(quintptr(address) - base, 0, 16)
        .arg(QString::fromLocal8Bit(info.dli_fname ? info.dli_fname : "??"))
        .arg(quintptr(address), 0, 16);
}

// Collects the text pieces of a walk; each goes to the debug output as it is and into the
// result with CR LF line ends, the form the crash report carries.
class StackText
{
public:
    void output(const QString &piece)
    {
        qDebug().noquote() << piece.trimmed();
        QString copy = piece;
        text += copy.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    }

    QString text;
};

} // namespace

QString noxCallstack()
{
    void *frames[maxFrames];
    const int count = backtrace(frames, maxFrames);
    StackText stack;
    stack.output(QStringLiteral("Call stack of thread %1:\n").arg(long(syscall(SYS_gettid))));
    // Frame 0 is this function itself.
    for (int i = 1; i < count; ++i)
        stack.output(frameText(i - 1, frames[i]));
    return stack.text;
}
