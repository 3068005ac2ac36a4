#ifndef TDFIRSTBREAKSMODE_H
#define TDFIRSTBREAKSMODE_H

#include "tdeditmode.h"

class TDFirstBreaksEventHandler;

// The first-break line (mode 7): the left button drags the line, its tool bar edits the
// velocity; the markers, the tool bar and the hint show while the mode is on.
class TDFirstBreaksMode : public TDEditMode
{
    Q_OBJECT

public:
    explicit TDFirstBreaksMode(GraphicsScene *scene);
    ~TDFirstBreaksMode() override;

    TDFirstBreaksEventHandler *firstBreaksEventHandler() const { return m_handler; }

public slots:
    void activate(bool on) override;

private:
    TDFirstBreaksEventHandler *m_handler;
};

#endif // TDFIRSTBREAKSMODE_H
