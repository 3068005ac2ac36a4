#ifndef SSREALTIMEMONITORMESSAGES_H
#define SSREALTIMEMONITORMESSAGES_H

#include <QPointer>
#include <QStringList>
#include <QToolButton>

class QDialog;
class QPlainTextEdit;

// The real-time monitor's messages since the program started, behind a button of the status
// bar. A note on a skipped file passes in the status bar within a moment, often before it can be
// read: the button counts every message and opens their list, each line led by the date and time it came.
// Hidden until the first message.
class SSRealTimeMonitorMessages : public QToolButton
{
    Q_OBJECT

public:
    explicit SSRealTimeMonitorMessages(QWidget *parent = nullptr);

    // The lines of the list, oldest first.
    QStringList messages() const;
    // The list's window; null before it was first shown.
    QDialog *listWindow() const;

public slots:
    void addMessage(const QString &text);
    // Shows the list in a window of its own, which follows the messages that come later.
    void showList();

private:
    QStringList m_messages;
    QPointer<QDialog> m_list;
    QPlainTextEdit *m_view = nullptr;
};

#endif // SSREALTIMEMONITORMESSAGES_H
