#ifndef XDIALOG_H
#define XDIALOG_H

#include <QDialog>

namespace Ui {
class XDialog;
}

// Asks for one number: a label, the value and an optional unit after it. The owner sets the
// window title, runs exec() and reads value() on Accepted.
class XDialog : public QDialog
{
public:
    explicit XDialog(QWidget *parent = nullptr);
    ~XDialog() override;

    void setLabelX(const QString &text);
    // Shown only when not empty.
    void setLabelAfterX(const QString &text);
    void setRange(double minimum, double maximum);
    void setDecimals(int decimals);
    void setValue(double value);
    double value() const;

private:
    Ui::XDialog *ui;
};

#endif // XDIALOG_H
