#ifndef STATUSBAR_H
#define STATUSBAR_H

#include <QStatusBar>

class QLabel;

// A status bar with one label that takes the free width: it holds a lasting message, which
// flash messages (Qt's temporary messages among them) replace until they are cleared. A long
// message takes two lines at most, the second ending in "..." where more would follow (the whole
// message is the label's tool tip), and the bar keeps the height of two lines whatever it shows:
// grown and shrunk with each message, it resized the window's view, and a paged table, whose
// every page shows a wait message, fetched its page again at each resize.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);
    ~StatusBar() override;

    QString message() const;
    // What the label shows now.
    QString labelText() const;

protected:
    // Fits the text again when the label's width changes.
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void showMessage(const QString &text);
    void clearMessage();
    void showFlashMessage(const QString &text);
    void clearFlashMessage();

private:
    void setLabelText(const QString &text);
    // The text within the label's two lines at its present width.
    QString fitted(const QString &text) const;

    QLabel *m_label;
    QString m_message;
    QString m_shown;
};

#endif // STATUSBAR_H
