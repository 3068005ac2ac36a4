#ifndef MVEDITRANGEDIALOG_H
#define MVEDITRANGEDIALOG_H

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;

// Whether an attribute word of a map layer uses a custom range, that range and "Unlimited
// borders". While the user types, the minimum stays at least one displayed step below the
// maximum. The caller fills it, runs it and reads the answers back.
class MVEditRangeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVEditRangeDialog(QWidget *parent = nullptr);
    ~MVEditRangeDialog() override;

    void setCustomRange(bool custom);
    bool isCustomRange() const;
    void setUnlimitedBorders(bool unlimited);
    bool isUnlimitedBorders() const;
    void setDecimals(int decimals);
    void setRange(double minimum, double maximum);
    double minimum() const;
    double maximum() const;

private slots:
    void rangeChanged();

private:
    // One step of the minimum's displayed precision.
    double step() const;

    QCheckBox *m_customRange;
    QCheckBox *m_unlimitedBorders;
    QDoubleSpinBox *m_minimum;
    QDoubleSpinBox *m_maximum;
};

#endif // MVEDITRANGEDIALOG_H
