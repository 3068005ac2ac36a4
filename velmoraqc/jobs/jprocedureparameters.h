#ifndef JPROCEDUREPARAMETERS_H
#define JPROCEDUREPARAMETERS_H

class QDomElement;
class QString;

// The parameters of one procedure, edited by the parameter editors and stored in the job XML.
class JProcedureParameters
{
public:
    virtual ~JProcedureParameters();

    virtual bool isEqual(const JProcedureParameters *other) const = 0;
    virtual void reset() = 0;
    // Attribute names are prefixed with prefix where the kind uses one.
    virtual void read(const QDomElement &element, const QString &prefix) = 0;
    virtual void write(QDomElement &element, const QString &prefix) const = 0;
};

#endif // JPROCEDUREPARAMETERS_H
