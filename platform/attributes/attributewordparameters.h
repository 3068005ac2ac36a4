#ifndef ATTRIBUTEWORDPARAMETERS_H
#define ATTRIBUTEWORDPARAMETERS_H

#include "attributes_global.h"
#include "attributesnamespace.h"

#include <QString>

class QDomElement;
class QStringList;

// How an attribute column is computed and checked (kind 1: a plain word, limits only).
// Defaults: limits off, minimum 0, maximum 0, 2 decimals, enabled.
// The values other than the name and the enabled flag travel as one compact XML text
// (toString/fromString); a missing attribute keeps its default and an unknown one is ignored.
class ATTRIBUTES_EXPORT AttributeWordParameters
{
public:
    AttributeWordParameters() = default;
    virtual ~AttributeWordParameters() = default;

    virtual AttributesNameSpace::ParametersType type() const;
    virtual AttributeWordParameters *clone() const;
    // Whether other computes its values the same way (false: earlier values are stale).
    virtual bool compareBaseParameters(AttributeWordParameters *other) const;
    // Whether other has the same limits (on or off, minimum, maximum).
    virtual bool compareLimitParameters(AttributeWordParameters *other) const;
    // False when the values cannot be used; the translated reasons go into the list.
    virtual bool isValid(QStringList *reasons) const;

    QString toString() const;
    // False (nothing changes) when the text is not a parameters element.
    bool fromString(const QString &text);

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isApplyLimitations() const { return m_applyLimitations; }
    void setApplyLimitations(bool apply) { m_applyLimitations = apply; }
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum) { m_minimum = minimum; }
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum) { m_maximum = maximum; }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals) { m_decimals = decimals; }

protected:
    AttributeWordParameters(const AttributeWordParameters &) = default;
    AttributeWordParameters &operator=(const AttributeWordParameters &) = default;

    virtual void read(const QDomElement &element);
    virtual void write(QDomElement &element) const;
    static void addReason(QStringList *reasons, const QString &reason);
    // Adds REASON for a missing time window and where windows are made and chosen: a new project
    // has none, and nothing else tells a first user where they come from.
    static void addMissingWindowReason(QStringList *reasons, const QString &reason);
    // The other record as this record's class, or null when it is of another kind.
    template<typename T> static const T *sameKind(const T *self, AttributeWordParameters *other)
    {
        return other && other->type() == self->type() ? dynamic_cast<const T *>(other) : nullptr;
    }

private:
    QString m_name;
    bool m_enabled = true;
    bool m_applyLimitations = false;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    int m_decimals = 2;
};

#endif // ATTRIBUTEWORDPARAMETERS_H
