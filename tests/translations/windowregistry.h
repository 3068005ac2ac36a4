#ifndef WINDOWREGISTRY_H
#define WINDOWREGISTRY_H

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class SSTable;
class TDDisplay;
class QWidget;

// What the makers build on: the main window over an open project "P" of one 2D line "L1" (three
// shot gathers shown in the trace display) and one SPS object "S1", with the program's own
// module windows made by the main window.
struct WindowContext
{
    SSTable *mainWindow = nullptr;
    TDDisplay *display = nullptr;
    int projectId = -1;
    int lineId = -1;
    int spsId = -1;
    // A scratch folder of the test.
    QString folder;
};

// Builds one window or dialog of the program, or the widget or dock that shows one designer form.
// The program's own windows (the main window, its module windows and their docks) stay the
// program's; everything else belongs to the caller.
struct WindowMaker
{
    // The class the maker builds, or the designer form its widget shows.
    QString className;
    // Designer forms the built window shows besides its own (the tabs of a settings dialog).
    QStringList forms;
    std::function<QWidget *(const WindowContext &)> make;
    bool ownedByProgram = false;
    // The window's page of the program's help, relative to the language folder; empty for
    // windows without a page of their own.
    QString helpPage;
};

// One maker per window and dialog class and per designer form of the program.
const QVector<WindowMaker> &windowMakers();

#endif // WINDOWREGISTRY_H
