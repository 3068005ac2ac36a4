#ifndef SCROLLSPLITTER_H
#define SCROLLSPLITTER_H

#include <QWidget>

class QSplitter;
class QToolButton;

// A row of panes in a horizontal splitter of which only a window of consecutive panes is
// shown; buttons scroll the window, widen or narrow it and share the width equally.
class ScrollSplitter : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollSplitter(QWidget *parent = nullptr);
    ~ScrollSplitter() override;

    int addWidget(QWidget *widget);
    QWidget *widget(int index) const;
    int count() const;
    // Takes every pane out; the caller owns them again.
    void clear();

    // The window becomes panes 0 to n - 1 (n clamped to 0..count()).
    void setVisibleCount(int n);
    int visibleCount() const;

    // "visible count;first shown pane;size,size,...", without sizes while the panes were never
    // laid out.
    QString saveState() const;
    // False, with nothing changed, for a state that does not describe these panes. A state
    // without sizes, or with zeros only, leaves the widths to the splitter.
    bool restoreState(const QString &state);

    // width / count rounded half up; 0 without panes.
    static int equalShare(int width, int count);

    QSplitter *splitter() const;
    QToolButton *scrollLeftButton() const;
    QToolButton *addButton() const;
    QToolButton *removeButton() const;
    QToolButton *resetButton() const;
    QToolButton *scrollRightButton() const;

public slots:
    void toolButtonScrollLeftClicked();
    void toolButtonAddClicked();
    void toolButtonRemoveClicked();
    void toolButtonResetClicked();
    void toolButtonScrollRightClicked();

private:
    int firstShown() const;
    int lastShown() const;
    bool isShown(int index) const;
    void updateScrollButtons();

    struct Private;
    Private *d;
};

#endif // SCROLLSPLITTER_H
