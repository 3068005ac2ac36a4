/*
 * Moves a progress bar from a one-second timer instead of from reported progress. The constructor
 * starts the timer, timerEvent() advances the value, and canceled() stops the timer on the cancel
 * signal or on destruction.
 */
#include "autoprogressdialog.h"

#include <QProgressBar>
#include <QTimerEvent>

AutoProgressDialog::AutoProgressDialog(QWidget *parent, Qt::WindowFlags flags)
    : ProgressDialog(parent, flags)
    , m_timerId(startTimer(1000))
{
    setAutoClose(false);
    auto *bar = new QProgressBar(this);
    bar->setTextVisible(false);
    setBar(bar);
    connect(this, &QProgressDialog::canceled, this, &AutoProgressDialog::canceled);
}

AutoProgressDialog::~AutoProgressDialog()
{
    canceled();
}

void AutoProgressDialog::canceled()
{
    // Zero marks a stopped timer, so the destructor's call after a cancel does nothing.
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void AutoProgressDialog::timerEvent(QTimerEvent *)
{
    if (m_timerId == 0)
        return;
    // A range of 100 moves by 10; a range of 5 gives 0.5, cut to 0 and raised to 1 so that the bar
    // still moves.
    int step = int((maximum() - minimum()) * 0.1);
    if (step == 0)
        step = 1;
    // A reset bar stands below its minimum; count from the minimum then.
    const int current = qMax(value(), minimum());
    setValue(qMin(current + step, maximum()));
}
