/*
 * Base for parameters that work on time windows: it holds window ids, not the windows themselves,
 * and offers its comparison and XML steps to derived classes.
 */
#ifndef WINDOWSPARAMETERS_H
#define WINDOWSPARAMETERS_H

#include "attributewordparameters.h"
#include <QList>

// Time windows the values are computed in.
class ATTRIBUTES_EXPORT WindowsParameters : public AttributeWordParameters
{
public:
    WindowsParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;
    bool isValid(QStringList *reasons) const override;

    QList<int> windowIds() const { return m_windowIds; }
    void setWindowIds(const QList<int> &value) { m_windowIds = value; }

protected:
    WindowsParameters(const WindowsParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    // Empty by default, so a new object fails isValid() until setWindowIds() supplies an id.
    QList<int> m_windowIds;
};

#endif // WINDOWSPARAMETERS_H
