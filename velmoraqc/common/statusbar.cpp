#include "statusbar.h"

#include <QLabel>

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_label(new QLabel(this))
{
    m_label->setMinimumWidth(20);
    // Long hints (the Russian ones above all) take a second line instead of being cut.
    m_label->setWordWrap(true);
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
    m_label->setText(text);
}

void StatusBar::clearMessage()
{
    m_message.clear();
    m_label->clear();
}

void StatusBar::showFlashMessage(const QString &text)
{
    m_label->setText(text.isEmpty() ? m_message : text);
}

void StatusBar::clearFlashMessage()
{
    m_label->setText(m_message);
}
