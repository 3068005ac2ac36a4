#ifndef PROGRESSDIALOG_H
#define PROGRESSDIALOG_H

#include <QProgressDialog>

// A progress dialog that the job ends: with window flags other than the close button hint it
// swallows the close button and Escape.
class ProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    explicit ProgressDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ProgressDialog() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // PROGRESSDIALOG_H
