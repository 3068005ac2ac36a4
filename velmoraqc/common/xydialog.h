#ifndef XYDIALOG_H
#define XYDIALOG_H

#include <QDialog>

namespace Ui {
class XYDialog;
}

// Asks for two numbers, each with a label; the first may carry a unit after it.
class XYDialog : public QDialog
{
public:
    explicit XYDialog(QWidget *parent = nullptr);
    ~XYDialog() override;

    void setLabelX(const QString &text);
    // Shown only when not empty.
    void setLabelAfterX(const QString &text);
    void setLabelY(const QString &text);
    void setRangeX(double minimum, double maximum);
    void setRangeY(double minimum, double maximum);
    void setDecimalsX(int decimals);
    void setDecimalsY(int decimals);
    void setValueX(double value);
    void setValueY(double value);
    double valueX() const;
    double valueY() const;

private:
    Ui::XYDialog *ui;
};

#endif // XYDIALOG_H
