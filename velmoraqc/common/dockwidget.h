#ifndef DOCKWIDGET_H
#define DOCKWIDGET_H

#include <QAction>
#include <QDockWidget>

// A dock that tells its owner when the user closes it, so the action that shows it can be
// unchecked. Hiding it emits nothing.
class DockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit DockWidget(QWidget *parent = nullptr);
    ~DockWidget() override;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

#endif // DOCKWIDGET_H
