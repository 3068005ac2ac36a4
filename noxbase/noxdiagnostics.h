#ifndef NOXDIAGNOSTICS_H
#define NOXDIAGNOSTICS_H

#include "noxbase_global.h"

#include <QString>

// Appends line and "\n" to the debug-log file. A non-null fileName becomes the file for this
// and later calls (at most 1023 bytes; a longer name is refused); it starts as
// "tracedisplay.log" in the working directory.
NOXBASE_EXPORT void noxDebug(const char *line, const char *fileName);

// The call stack of the calling thread as text, one frame per line (CR LF line ends), with
// demangled function names; also sent to the debug output.
NOXBASE_EXPORT QString noxCallstack();

// Saves a crash report to "crash_report_str.txt" in the per-user folder and opens the
// pre-filled page of the bug tracker in the web browser. text2, when given, is sent
// together with text1 as the additional information of the report.
NOXBASE_EXPORT void noxFillBugReport(const QString &text1, const QString &text2);

NOXBASE_EXPORT void noxSleep(int milliseconds);

// Kept for callers of the library; crashes are reported by the caller's own handler.
NOXBASE_EXPORT void noxSetCrashHandler();

// The X11 display the process talks to (DISPLAY), empty when none.
NOXBASE_EXPORT QString x11DisplayName();

#endif // NOXDIAGNOSTICS_H
