/*
 * Builds the form in code and lets its two spin boxes limit each other: an edit of either runs
 * rangeChanged(), which sets each box's bound one step from the other's value. Bounds are changed
 * with the boxes' signals blocked, so an adjustment does not run rangeChanged() again. The step
 * follows the displayed precision, so setDecimals() belongs before setRange().
 */
#include "mveditrangedialog.h"

#include <formhelpers.h>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using FormHelpers::named;

namespace {

// The lower bound is the negative of this, since min() of a double is its smallest positive normal
// value.
const double Largest = std::numeric_limits<double>::max();

} // namespace

MVEditRangeDialog::MVEditRangeDialog(QWidget *parent)
    : QDialog(parent)
    , m_customRange(named(new QCheckBox, "checkBoxCustomRange"))
    , m_unlimitedBorders(named(new QCheckBox, "checkBoxUnlimitedBorders"))
    , m_minimum(named(new QDoubleSpinBox, "doubleSpinBoxMinimum"))
    , m_maximum(named(new QDoubleSpinBox, "doubleSpinBoxMaximum"))
{
    setWindowTitle(tr("Dialog"));
    resize(270, 128);
    auto *grid = new QGridLayout;
    grid->addWidget(named(new QLabel(tr("Custom range:")), "label"), 0, 0, 1, 2);
    grid->addWidget(m_customRange, 0, 2);
    auto *indent = named(new QWidget, "widget_7");
    indent->setFixedSize(21, 16);
    auto *minimumLabel = named(new QLabel(tr("Minimum value:")), "label_2");
    auto *maximumLabel = named(new QLabel(tr("Maximum value:")), "label_3");
    auto *unlimitedLabel = named(new QLabel(tr("Unlimited borders")), "label_4");
    grid->addWidget(indent, 1, 0);
    grid->addWidget(minimumLabel, 1, 1);
    grid->addWidget(m_minimum, 1, 2);
    grid->addWidget(maximumLabel, 2, 1);
    grid->addWidget(m_maximum, 2, 2);
    auto *unlimitedRow = new QHBoxLayout;
    unlimitedRow->addWidget(m_unlimitedBorders);
    unlimitedRow->addWidget(unlimitedLabel);
    unlimitedRow->addStretch();
    grid->addLayout(unlimitedRow, 3, 1, 1, 2);
    m_minimum->setDecimals(3);
    m_maximum->setDecimals(3);

    auto *ok = named(new QPushButton(tr("OK")), "pushButtonOk");
    auto *cancel = named(new QPushButton(tr("Cancel")), "pushButton_2");
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    for (QWidget *widget : std::initializer_list<QWidget *> {
             minimumLabel, maximumLabel, m_minimum, m_maximum, m_unlimitedBorders,
             unlimitedLabel }) {
        // Matches the unchecked box at the start: toggled() comes only on a change, so
        // setCustomRange(false) on a new dialog would not disable anything.
        widget->setEnabled(false);
        connect(m_customRange, &QCheckBox::toggled, widget, &QWidget::setEnabled);
    }
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_minimum, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MVEditRangeDialog::rangeChanged);
    connect(m_maximum, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &MVEditRangeDialog::rangeChanged);
    // With three decimals the step is 0.001, so the minimum can go up to 0.999 and the maximum
    // down to 0.001.
    setRange(0.0, 1.0);
}

MVEditRangeDialog::~MVEditRangeDialog() = default;

void MVEditRangeDialog::setCustomRange(bool custom)
{
    m_customRange->setChecked(custom);
}

bool MVEditRangeDialog::isCustomRange() const
{
    return m_customRange->isChecked();
}

void MVEditRangeDialog::setUnlimitedBorders(bool unlimited)
{
    m_unlimitedBorders->setChecked(unlimited);
}

bool MVEditRangeDialog::isUnlimitedBorders() const
{
    return m_unlimitedBorders->isChecked();
}

void MVEditRangeDialog::setDecimals(int decimals)
{
    // Both boxes need the same precision, because step() reads only the minimum's.
    m_minimum->setDecimals(decimals);
    m_maximum->setDecimals(decimals);
}

double MVEditRangeDialog::step() const
{
    return std::pow(10.0, -m_minimum->decimals());
}

void MVEditRangeDialog::setRange(double minimum, double maximum)
{
    {
        const QSignalBlocker blocker(m_minimum);
        // The bound comes from the argument, as m_maximum still holds its old value. Bounds
        // precede values because a spin box clamps setValue() to its range. Equal arguments are
        // pushed apart: 5 and 5 with three decimals become 4.999 and 5.001.
        m_minimum->setRange(-Largest, maximum - step());
        m_minimum->setValue(minimum);
    }
    const QSignalBlocker blocker(m_maximum);
    m_maximum->setRange(minimum + step(), Largest);
    m_maximum->setValue(maximum);
}

double MVEditRangeDialog::minimum() const
{
    return m_minimum->value();
}

double MVEditRangeDialog::maximum() const
{
    return m_maximum->value();
}

void MVEditRangeDialog::rangeChanged()
{
    {
        const QSignalBlocker blocker(m_minimum);
        // After the maximum is set to 0.5 with three decimals, the minimum can go no higher than
        // 0.499.
        m_minimum->setRange(-Largest, m_maximum->value() - step());
    }
    const QSignalBlocker blocker(m_maximum);
    m_maximum->setRange(m_minimum->value() + step(), Largest);
}
