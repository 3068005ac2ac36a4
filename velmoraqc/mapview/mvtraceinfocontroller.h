#ifndef MVTRACEINFOCONTROLLER_H
#define MVTRACEINFOCONTROLLER_H

#include <QString>

// The active trace's controller: the status bar's trace information, one widget per chosen
// header word in a splitter whose layout the project settings keep.
class MVTraceInfoController
{
public:
    virtual ~MVTraceInfoController();

    // Builds the widgets again from the active-trace settings.
    virtual void rebuildTraceInfoWidgets() = 0;
    virtual QString saveInfoBarState() const = 0;
    virtual void restoreInfoBarState(const QString &state) = 0;
};

#endif // MVTRACEINFOCONTROLLER_H
