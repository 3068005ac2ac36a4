/*
 * Collects timestamped lines behind a tool button and shows them in a window built on first use.
 * addMessage() stores the line, updates the count and feeds the text view if the window exists;
 * showList() fills a new window from the stored lines, so early and late messages end up in the
 * same view.
 */
#include "ssrealtimemonitormessages.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QDateTime>
#include <QVBoxLayout>

SSRealTimeMonitorMessages::SSRealTimeMonitorMessages(QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("MonitorMessagesButton"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    setToolTip(tr("Show the messages of real-time monitoring"));
    setVisible(false);
    connect(this, &QToolButton::clicked, this, &SSRealTimeMonitorMessages::showList);
}

QStringList SSRealTimeMonitorMessages::messages() const
{
    return m_messages;
}

QDialog *SSRealTimeMonitorMessages::listWindow() const
{
    return m_list;
}

void SSRealTimeMonitorMessages::addMessage(const QString &text)
{
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char(' ') + text;
    m_messages.append(line);
    setText(tr("Monitoring messages: %1").arg(m_messages.size()));
    setVisible(true);
    // The view is a child of the dialog, so the guarded m_list also tells whether the plain
    // pointer m_view is still valid.
    if (m_list)
        m_view->appendPlainText(line);
}

void SSRealTimeMonitorMessages::showList()
{
    if (!m_list) {
        // The top-level window owns the dialog. If it is destroyed, the QPointer turns null and
        // the next call builds a new one.
        m_list = new QDialog(window());
        m_list->setObjectName(QStringLiteral("MonitorMessagesDialog"));
        m_list->setWindowTitle(tr("Real-time Monitoring Messages"));
        m_list->resize(640, 320);
        m_view = new QPlainTextEdit(m_list);
        m_view->setReadOnly(true);
        // Long paths stay on one line; the window scrolls sideways.
        m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_view->setPlainText(m_messages.join(QLatin1Char('\n')));
        auto *close = new QPushButton(tr("Close"), m_list);
        // Closing merely hides the dialog, as delete-on-close is not set; the view goes on
        // receiving lines.
        connect(close, &QPushButton::clicked, m_list, &QDialog::close);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(close);
        auto *layout = new QVBoxLayout(m_list);
        layout->addWidget(m_view);
        layout->addLayout(buttons);
    }
    // For a window already open behind others show() changes nothing, hence the raise and
    // activation.
    m_list->show();
    m_list->raise();
    m_list->activateWindow();
}
