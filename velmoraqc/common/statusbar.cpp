#include "statusbar.h"

#include <QLabel>

namespace {

// Lines a message may take: more would push the window's view up.
const int maximumLines = 2;

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_label(new QLabel(this))
{
    m_label->setMinimumWidth(20);
    // Long hints (the Russian ones above all) take a second line instead of being cut, and no
    // more: the whole of a longer one is the label's tool tip. The room for both lines is kept
    // for every message, so that the window's view keeps its height.
    m_label->setWordWrap(true);
    m_label->setFixedHeight(maximumLines * m_label->fontMetrics().lineSpacing());
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addPermanentWidget(m_label, 100);
    connect(this, &QStatusBar::messageChanged, this, &StatusBar::showFlashMessage);
}

StatusBar::~StatusBar() = default;

QString StatusBar::message() const
{
    return m_message;
}

QString StatusBar::labelText() const
{
    return m_label->text();
}

void StatusBar::showMessage(const QString &text)
{
    m_message = text;
    setLabelText(text);
}

void StatusBar::clearMessage()
{
    m_message.clear();
    setLabelText(QString());
}

void StatusBar::showFlashMessage(const QString &text)
{
    setLabelText(text.isEmpty() ? m_message : text);
}

void StatusBar::clearFlashMessage()
{
    setLabelText(m_message);
}

void StatusBar::setLabelText(const QString &text)
{
    m_label->setText(text);
    m_label->setToolTip(text);
}
