/*
 * Keeps a spin box, a slider and m_value on one number. User changes from either editor go through
 * userValue, program changes through setQuietly; both clip the value and pass it to display, and
 * only userValue emits valueChanged. m_updating is set while the code changes the editors, so
 * their signals do not come back as user changes. m_reported holds the value last emitted or set,
 * against which a user change is compared.
 */
#include "doublevaluewidget.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QSlider>
#include <cmath>
#include <limits>

namespace {

const int sliderSteps = 1000;

} // namespace

DoubleValueWidget::DoubleValueWidget(QWidget *parent)
    : QWidget(parent)
    , m_spin(new QDoubleSpinBox(this))
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_low(-std::numeric_limits<double>::max())
    , m_high(std::numeric_limits<double>::max())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spin);
    layout->addWidget(m_slider, 1);
    m_spin->setKeyboardTracking(false); // typed digits commit on Enter or focus out
    m_slider->setRange(0, sliderSteps);
    setRange(m_minimum, m_maximum, m_step);

    connect(m_spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { userValue(v, true); });
    // While the handle is held the change is not a commit; moves by key or wheel commit at once,
    // and a drag commits through sliderReleased.
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int position) { userValue(sliderValue(position), !m_slider->isSliderDown()); });
    connect(m_slider, &QSlider::sliderReleased, this,
            [this] { userValue(sliderValue(m_slider->value()), true); });
}

void DoubleValueWidget::setRange(double minimum, double maximum, double step)
{
    m_minimum = std::min(minimum, maximum);
    m_maximum = std::max(minimum, maximum);
    m_step = step > 0 ? step : m_step;
    m_updating = true;
    m_spin->setRange(m_minimum, m_maximum);
    m_spin->setSingleStep(m_step);
    m_updating = false;
    setQuietly(m_value);
}

double DoubleValueWidget::minimum() const
{
    return m_minimum;
}

double DoubleValueWidget::maximum() const
{
    return m_maximum;
}

double DoubleValueWidget::step() const
{
    return m_step;
}

void DoubleValueWidget::setDecimals(int decimals)
{
    m_updating = true;
    m_spin->setDecimals(decimals);
    m_updating = false;
    // Rounding is lasting: 1.26 shown with one decimal becomes 1.3 and stays so when decimals are
    // added again.
    setQuietly(m_value);
}

int DoubleValueWidget::decimals() const
{
    return m_spin->decimals();
}

void DoubleValueWidget::setValue(double value)
{
    setQuietly(value);
}

double DoubleValueWidget::value() const
{
    return m_value;
}

void DoubleValueWidget::clear()
{
    m_updating = true;
    m_spin->clear();
    m_slider->setValue(m_slider->minimum());
    m_updating = false;
}

void DoubleValueWidget::setClipRange(double low, double high)
{
    m_low = std::min(low, high);
    m_high = std::max(low, high);
    setQuietly(m_value);
}

void DoubleValueWidget::setEmitMode(int mode)
{
    m_emitMode = mode == EmitWhileSliding ? EmitWhileSliding : EmitOnCommit;
}

int DoubleValueWidget::emitMode() const
{
    return m_emitMode;
}

QDoubleSpinBox *DoubleValueWidget::spinBox() const
{
    return m_spin;
}

QSlider *DoubleValueWidget::slider() const
{
    return m_slider;
}

double DoubleValueWidget::clipped(double value) const
{
    // NaN has no order, so qBound could not clip it.
    if (std::isnan(value))
        value = m_minimum;
    value = qBound(m_low, value, m_high);
    // The range comes last and wins: a clip range of 150 to 200 over a range of 0 to 100 gives
    // 100.
    return qBound(m_minimum, value, m_maximum);
}

int DoubleValueWidget::sliderPosition(double value) const
{
    const double span = m_maximum - m_minimum;
    // In a range of 0 to 100, 25 gives position 250; an empty range would divide by zero.
    return span > 0 ? qRound((value - m_minimum) / span * sliderSteps) : 0;
}

double DoubleValueWidget::sliderValue(int position) const
{
    return m_minimum + (m_maximum - m_minimum) * position / sliderSteps;
}

void DoubleValueWidget::display(double value)
{
    m_updating = true;
    m_spin->setValue(value);
    m_value = m_spin->value(); // rounded to the decimals shown
    m_slider->setValue(sliderPosition(m_value));
    m_updating = false;
}

void DoubleValueWidget::userValue(double value, bool commit)
{
    if (m_updating)
        return;
    display(clipped(value));
    // With EmitOnCommit, a drag that ends where it began emits nothing; with EmitWhileSliding, the
    // release does not repeat a value already emitted.
    if ((commit || m_emitMode == EmitWhileSliding) && m_value != m_reported) {
        m_reported = m_value;
        emit valueChanged(m_value);
    }
}

void DoubleValueWidget::setQuietly(double value)
{
    display(clipped(value));
    m_reported = m_value;
}
