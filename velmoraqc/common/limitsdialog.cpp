/*
 * Edits two limits in two spin boxes whose ranges keep them apart. The left box's minimum and the
 * right box's maximum hold the full range; updateRanges moves only the two inner ends. Call
 * setDecimals, then setRange, then setLimits: the gap between the limits comes from the decimals,
 * and a spin box clamps a value to the range it has at that time.
 */
#include "limitsdialog.h"

#include "ui_limitsdialog.h"

#include <QSignalBlocker>
#include <cmath>

LimitsDialog::LimitsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::LimitsDialog)
    , m_symmetric(false)
    , m_resetLeft(0.0)
    , m_resetRight(0.0)
{
    ui->setupUi(this);
    connect(ui->doubleSpinBoxLeftLimitValue, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &LimitsDialog::doubleSpinBoxLeftLimitValueChanged);
    connect(ui->doubleSpinBoxRightLimitValue, qOverload<double>(&QDoubleSpinBox::valueChanged),
            this, &LimitsDialog::doubleSpinBoxRightLimitValueChanged);
    connect(ui->pushButtonReset, &QPushButton::clicked, this, &LimitsDialog::buttonResetClicked);
    setRange(0.0, 1.0);
}

LimitsDialog::~LimitsDialog()
{
    delete ui;
}

// Two decimals give 0.01. Only the left box is read, so both boxes need the same number of
// decimals.
double LimitsDialog::epsilon() const
{
    return std::pow(10.0, -ui->doubleSpinBoxLeftLimitValue->decimals());
}

void LimitsDialog::setDecimals(int decimals)
{
    ui->doubleSpinBoxLeftLimitValue->setDecimals(decimals);
    ui->doubleSpinBoxRightLimitValue->setDecimals(decimals);
}

void LimitsDialog::setRange(double minimum, double maximum)
{
    const double e = epsilon();
    {
        // A value clamped by the new range would otherwise run the slot while the right box still
        // has its old range.
        const QSignalBlocker blocker(ui->doubleSpinBoxLeftLimitValue);
        ui->doubleSpinBoxLeftLimitValue->setRange(minimum, maximum - e);
    }
    const QSignalBlocker blocker(ui->doubleSpinBoxRightLimitValue);
    ui->doubleSpinBoxRightLimitValue->setRange(minimum + e, maximum);
}

void LimitsDialog::setLimits(double left, double right)
{
    {
        const QSignalBlocker blocker(ui->doubleSpinBoxLeftLimitValue);
        ui->doubleSpinBoxLeftLimitValue->setValue(left);
    }
    {
        const QSignalBlocker blocker(ui->doubleSpinBoxRightLimitValue);
        ui->doubleSpinBoxRightLimitValue->setValue(right);
    }
    updateRanges();
}

void LimitsDialog::setResetLimits(double left, double right)
{
    m_resetLeft = left;
    m_resetRight = right;
}

// Only stores the mode; the ranges follow at the next updateRanges call.
void LimitsDialog::setResetFlag(bool symmetric)
{
    m_symmetric = symmetric;
}

double LimitsDialog::leftLimit() const
{
    return ui->doubleSpinBoxLeftLimitValue->value();
}

double LimitsDialog::rightLimit() const
{
    return ui->doubleSpinBoxRightLimitValue->value();
}

// Signals stay connected here: a value that a new range clamps runs its slot again.
void LimitsDialog::updateRanges()
{
    QDoubleSpinBox *left = ui->doubleSpinBoxLeftLimitValue;
    QDoubleSpinBox *right = ui->doubleSpinBoxRightLimitValue;
    const double e = epsilon();
    if (m_symmetric) {
        // Each limit keeps to its own half: for 0 to 1 in steps of 0.01, left gets 0 to 0.49 and
        // right 0.51 to 1.
        const double middle = (left->minimum() + right->maximum()) * 0.5;
        left->setRange(left->minimum(), middle - e);
        right->setRange(middle + e, right->maximum());
        return;
    }
    // Each inner end follows the other value: limits 0.2 and 0.6 let left go up to 0.59 and right
    // down to 0.21.
    left->setRange(left->minimum(), right->value() - e);
    right->setRange(left->value() + e, right->maximum());
}

void LimitsDialog::doubleSpinBoxLeftLimitValueChanged()
{
    updateRanges();
    if (!m_symmetric)
        return;
    QDoubleSpinBox *left = ui->doubleSpinBoxLeftLimitValue;
    QDoubleSpinBox *right = ui->doubleSpinBoxRightLimitValue;
    // Keeps the right box's slot from mirroring back. Within 0 to 1, a left value of 0.2 puts
    // right at 1 - (0.2 - 0) = 0.8.
    const QSignalBlocker blocker(right);
    right->setValue(right->maximum() - (left->value() - left->minimum()));
}

void LimitsDialog::doubleSpinBoxRightLimitValueChanged()
{
    updateRanges();
    if (!m_symmetric)
        return;
    QDoubleSpinBox *left = ui->doubleSpinBoxLeftLimitValue;
    QDoubleSpinBox *right = ui->doubleSpinBoxRightLimitValue;
    const QSignalBlocker blocker(left);
    // The same mirror the other way: right at 0.9 puts left at 0 + (1 - 0.9) = 0.1.
    left->setValue(left->minimum() + (right->maximum() - right->value()));
}

void LimitsDialog::buttonResetClicked()
{
    setLimits(m_resetLeft, m_resetRight);
}
