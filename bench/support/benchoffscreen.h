#ifndef BENCHOFFSCREEN_H
#define BENCHOFFSCREEN_H

#include <QByteArray>
#include <QtGlobal>

// Widget benchmarks draw off screen, as the tests do, unless a platform is asked for: the
// numbers then hold on a machine without a display.
inline void benchPreferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

#endif // BENCHOFFSCREEN_H
