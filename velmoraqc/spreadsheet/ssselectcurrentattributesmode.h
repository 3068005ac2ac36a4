#ifndef SSSELECTCURRENTATTRIBUTESMODE_H
#define SSSELECTCURRENTATTRIBUTESMODE_H

#include "sseditmode.h"

// The record-choice mode (id 0): the record at the table's current row becomes the active
// seismogram of the program. While no record is active, the first one is chosen.
class SSSelectCurrentAttributesMode : public SSEditMode
{
    Q_OBJECT

public:
    SSSelectCurrentAttributesMode(SSAttributesTableWidget *table, StatusBar *statusBar);
    ~SSSelectCurrentAttributesMode() override;

public slots:
    void activate(bool on) override;
    // Remembers where the announced record is, to come back to it.
    void seismogramActivated();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_topRecord = -1;
    int m_row = -1;
    int m_timerId = -1;
};

#endif // SSSELECTCURRENTATTRIBUTESMODE_H
