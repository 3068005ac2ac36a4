#ifndef TOOLWINDOWS_H
#define TOOLWINDOWS_H

#include <QString>

#include <functional>

class QWidget;
class TDDisplay;

// Opens the trace display's four tools, then chooses each region whose pages differ (trace,
// quadrangle, windows), as the tool-bar commands do, and calls VISIT with each tool's window and
// "window (region)". The commands are found by their text in the interface language. False
// (with the reason) when a command or a tool's window is missing.
bool forEachToolWindow(TDDisplay *display,
                       const std::function<void(const QString &where, QWidget *window)> &visit,
                       QString *error);

#endif // TOOLWINDOWS_H
