#ifndef BUSYCURSOR_H
#define BUSYCURSOR_H

// The busy cursor while the guard lives, so that every way out of a long step in the GUI thread
// gives the cursor back.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();

    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

#endif // BUSYCURSOR_H
