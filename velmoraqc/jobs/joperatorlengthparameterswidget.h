#ifndef JOPERATORLENGTHPARAMETERSWIDGET_H
#define JOPERATORLENGTHPARAMETERSWIDGET_H

#include "jprocedureparameterswidget.h"

class QSpinBox;

// Edits an operator length in milliseconds (gain control and dynamic normalisation).
class JOperatorLengthParametersWidget : public JProcedureParametersWidget
{
    Q_OBJECT

public:
    void setParameters(const JProcedureParameters *parameters) override;
    void getParameters(JProcedureParameters *parameters) const override;

public slots:
    void reset() override;

protected:
    // The labels come translated in the context of the kind's own editor.
    JOperatorLengthParametersWidget(int defaultOperatorsLength, const QString &label,
                                    const QString &unit, QWidget *parent);

private:
    int m_defaultOperatorsLength;
    QSpinBox *m_spinBox;
};

#endif // JOPERATORLENGTHPARAMETERSWIDGET_H
