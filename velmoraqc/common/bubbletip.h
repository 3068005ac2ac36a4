#ifndef BUBBLETIP_H
#define BUBBLETIP_H

#include <QPixmap>
#include <QWidget>

// A tool-tip window shaped as a speech balloon: bold title with icon and close button, a
// rich-text message, and an optional arrow pointing at a screen position. At most one exists.
class BubbleTip : public QWidget
{
public:
    // Icon kinds: 1 information, 2 warning, 3 critical, anything else none.
    BubbleTip(const QString &title, const QString &message, int icon, QWidget *parent = nullptr);
    ~BubbleTip() override;

    // Replaces the current balloon by a new one with the critical icon. A time of 0 or less
    // keeps it until it is closed.
    static void showTip(const QString &title, const QString &message, const QPoint &pos, int msecs,
                        bool showArrow, bool preferAbove, QWidget *parent = nullptr);
    static void hideTip();
    static BubbleTip *current();

    void placeAndShow(const QPoint &pos, int msecs, bool showArrow, bool preferAbove);

    // Where the arrow ended up by the last placement.
    bool arrowAtTop() const;
    bool arrowAtLeft() const;

protected:
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    int m_timerId;
    bool m_arrowAtTop;
    bool m_arrowAtLeft;

    static BubbleTip *s_current;
};

#endif // BUBBLETIP_H
