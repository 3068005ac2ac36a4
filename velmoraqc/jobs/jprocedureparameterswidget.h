#ifndef JPROCEDUREPARAMETERSWIDGET_H
#define JPROCEDUREPARAMETERSWIDGET_H

#include <QWidget>

class JProcedureParameters;

// The editor of one procedure's parameters. Values move between the editor and a parameters
// object only through setParameters and getParameters.
class JProcedureParametersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit JProcedureParametersWidget(QWidget *parent = nullptr);

    virtual void setParameters(const JProcedureParameters *parameters) = 0;
    virtual void getParameters(JProcedureParameters *parameters) const = 0;

public slots:
    // Shows the kind's defaults.
    virtual void reset() = 0;
};

#endif // JPROCEDUREPARAMETERSWIDGET_H
