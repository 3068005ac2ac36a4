#ifndef AUTOPROGRESSDIALOG_H
#define AUTOPROGRESSDIALOG_H

#include "progressdialog.h"

// A progress dialog for jobs that report no progress: the bar, without a percentage, moves
// on by a tenth of its range once a second and starts again at the end.
class AutoProgressDialog : public ProgressDialog
{
    Q_OBJECT

public:
    explicit AutoProgressDialog(QWidget *parent = nullptr,
                                Qt::WindowFlags flags = Qt::WindowFlags());
    ~AutoProgressDialog() override;

public slots:
    void canceled();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_timerId;
};

#endif // AUTOPROGRESSDIALOG_H
