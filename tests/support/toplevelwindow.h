#ifndef TOPLEVELWINDOW_H
#define TOPLEVELWINDOW_H

#include <QApplication>
#include <QWidget>

// The first top-level widget of that class, as the program made it; null when there is none.
template<typename Window> Window *topLevelWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(top))
            return window;
    }
    return nullptr;
}

#endif // TOPLEVELWINDOW_H
