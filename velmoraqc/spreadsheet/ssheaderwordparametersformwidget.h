/*
 * Offers a form that copies one word name between a record and a combo box. setParameters fills
 * the form and parameters fills the record; neither keeps the pointer it is given.
 */
#ifndef SSHEADERWORDPARAMETERSFORMWIDGET_H
#define SSHEADERWORDPARAMETERSFORMWIDGET_H

#include <QWidget>

class HeaderWordParameters;

namespace Ui {
class SSHeaderWordParametersWidget;
}

// The trace header word a header-word attribute shows.
class SSHeaderWordParametersFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSHeaderWordParametersFormWidget(QWidget *parent = nullptr);
    ~SSHeaderWordParametersFormWidget() override;

    void setParameters(const HeaderWordParameters *parameters);
    void parameters(HeaderWordParameters *parameters) const;

private:
    Ui::SSHeaderWordParametersWidget *ui;
};

#endif // SSHEADERWORDPARAMETERSFORMWIDGET_H
