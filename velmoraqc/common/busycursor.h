#ifndef BUSYCURSOR_H
#define BUSYCURSOR_H

#include <QCursor>

// An application-wide cursor for as long as the guard lives; nothing without a GUI
// application.
class BusyCursor
{
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::BusyCursor);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_gui;
};

#endif // BUSYCURSOR_H
