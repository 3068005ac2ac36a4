/*
 * Declares the record that selects a trace-header word by name; the overrides add that name to
 * what the base class compares, checks and stores.
 */
#ifndef HEADERWORDPARAMETERS_H
#define HEADERWORDPARAMETERS_H

#include "attributewordparameters.h"

// The value of a trace-header word of the seismogram's first trace.
class ATTRIBUTES_EXPORT HeaderWordParameters : public AttributeWordParameters
{
public:
    HeaderWordParameters() = default;

    AttributesNameSpace::ParametersType type() const override;
    AttributeWordParameters *clone() const override;
    bool compareBaseParameters(AttributeWordParameters *other) const override;
    bool isValid(QStringList *reasons) const override;

    QString wordName() const { return m_wordName; }
    void setWordName(const QString &value) { m_wordName = value; }

protected:
    // Protected, so outside code copies through clone, which keeps the record's real class.
    HeaderWordParameters(const HeaderWordParameters &) = default;
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;

private:
    // Empty until a word is chosen, and isValid returns false while it is.
    QString m_wordName;
};

#endif // HEADERWORDPARAMETERS_H
