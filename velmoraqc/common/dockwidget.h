#ifndef DOCKWIDGET_H
#define DOCKWIDGET_H

#include <QAction>
#include <QDockWidget>

// A dock that tells its owner when the user closes it, so the action that shows it can be
// unchecked. Hiding it emits nothing. Floating and not placed yet (by the user or a restored
// state of a dock once shown), it opens inside its owner's central area, on the side of its dock
// area, below the owner's menu and tool bars, instead of at the screen's corner over them.
class DockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit DockWidget(QWidget *parent = nullptr);
    ~DockWidget() override;

    void setVisible(bool visible) override;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void placeInOwner();
};

#endif // DOCKWIDGET_H
