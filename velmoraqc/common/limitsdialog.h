#ifndef LIMITSDIALOG_H
#define LIMITSDIALOG_H

#include <QDialog>

namespace Ui {
class LimitsDialog;
}

// Asks for a lower and an upper limit within a full range, kept apart by one unit of the last
// decimal. In symmetric mode a change of one limit mirrors the other about the middle.
class LimitsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LimitsDialog(QWidget *parent = nullptr);
    ~LimitsDialog() override;

    void setDecimals(int decimals);
    void setRange(double minimum, double maximum);
    void setLimits(double left, double right);
    void setResetLimits(double left, double right);
    void setResetFlag(bool symmetric);
    double leftLimit() const;
    double rightLimit() const;

private slots:
    void doubleSpinBoxLeftLimitValueChanged();
    void doubleSpinBoxRightLimitValueChanged();
    void buttonResetClicked();

private:
    double epsilon() const;
    void updateRanges();

    Ui::LimitsDialog *ui;
    bool m_symmetric;
    double m_resetLeft;
    double m_resetRight;
};

#endif // LIMITSDIALOG_H
