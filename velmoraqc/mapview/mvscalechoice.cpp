/*
 * Creates the two scale buttons and the spin box for metres per centimetre, and reports what they
 * hold. The widgets go into the caller's layout, whose widget owns them, so this object must not
 * be used after that widget is gone.
 */
#include "mvscalechoice.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

MVScaleChoice::MVScaleChoice(QVBoxLayout *layout)
    : m_native(new QRadioButton(tr("Scale visualization on screen")))
    , m_custom(new QRadioButton(tr("Custom scale")))
    , m_n(new QDoubleSpinBox)
{
    m_native->setObjectName(QStringLiteral("radioButtonNativeScale"));
    m_custom->setObjectName(QStringLiteral("radioButtonCustomScale"));
    m_n->setObjectName(QStringLiteral("doubleSpinBoxN"));
    m_native->setChecked(true);
    m_n->setDecimals(0);
    m_n->setRange(10.0, 100000.0);
    m_n->setSingleStep(100.0);

    auto *indented = new QWidget;
    indented->setObjectName(QStringLiteral("widget"));
    auto *row = new QHBoxLayout(indented);
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(new QLabel(tr("1 cm :")));
    row->addWidget(m_n);
    row->addWidget(new QLabel(tr("m")));
    row->addStretch();
    // The screen scale is checked at the start, so toggled has not fired for the custom button yet
    // and the row must be disabled by hand.
    indented->setEnabled(false);
    QObject::connect(m_custom, &QRadioButton::toggled, indented, &QWidget::setEnabled);

    layout->addWidget(m_native);
    layout->addWidget(m_custom);
    layout->addWidget(indented);
    layout->addStretch();
}

int MVScaleChoice::scaleType() const
{
    if (m_native->isChecked())
        return 1;
    return m_custom->isChecked() ? 2 : 0;
}

// Returns the spin box's number even while the screen scale is chosen, so scaleType() has to be 2
// for it to count. A value of 250 means 1 cm for 250 m, or 1:25000.
double MVScaleChoice::scale() const
{
    return m_n->value();
}
