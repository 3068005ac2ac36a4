#ifndef JOPERATORLENGTHPARAMETERS_H
#define JOPERATORLENGTHPARAMETERS_H

#include "jprocedureparameters.h"

// Parameters made of one operator length in milliseconds, shared by the gain control and the
// dynamic normalisation, which differ only in the default.
class JOperatorLengthParameters : public JProcedureParameters
{
public:
    int operatorsLength() const { return m_operatorsLength; }
    void setOperatorsLength(int milliseconds) { m_operatorsLength = milliseconds; }
    int defaultOperatorsLength() const { return m_defaultOperatorsLength; }

    bool operator!=(const JOperatorLengthParameters &other) const;

    bool isEqual(const JProcedureParameters *other) const override;
    void reset() override;
    void read(const QDomElement &element, const QString &prefix) override;
    void write(QDomElement &element, const QString &prefix) const override;

protected:
    explicit JOperatorLengthParameters(int defaultOperatorsLength);

private:
    int m_defaultOperatorsLength;
    int m_operatorsLength;
};

#endif // JOPERATORLENGTHPARAMETERS_H
