#ifndef SSWINDOWSPARAMETERSFORMWIDGET_H
#define SSWINDOWSPARAMETERSFORMWIDGET_H

#include <QList>
#include <QWidget>

class WindowsParameters;

namespace Ui {
class SSWindowsParametersWidget;
}

// The trace windows an attribute is calculated in, as a checkable list of the project's windows.
class SSWindowsParametersFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSWindowsParametersFormWidget(QWidget *parent = nullptr);
    ~SSWindowsParametersFormWidget() override;

    void setParameters(const WindowsParameters *parameters);
    // The checked windows, then the record's windows that are disabled but still exist.
    void parameters(WindowsParameters *parameters) const;

signals:
    void applyWindowIds(QList<int> ids);

private slots:
    void pushButtonApplyClicked();

private:
    Ui::SSWindowsParametersWidget *ui;
};

#endif // SSWINDOWSPARAMETERSFORMWIDGET_H
