#ifndef STATUSBAR_H
#define STATUSBAR_H

#include <QStatusBar>

class QLabel;

// A status bar with one label that takes the free width: it holds a lasting message, which
// flash messages (Qt's temporary messages among them) replace until they are cleared. A long
// message takes two lines at most, and the bar keeps the height of two lines whatever it shows:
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

public slots:
    void showMessage(const QString &text);
    void clearMessage();
    void showFlashMessage(const QString &text);
    void clearFlashMessage();

private:
    void setLabelText(const QString &text);

    QLabel *m_label;
    QString m_message;
};

#endif // STATUSBAR_H
