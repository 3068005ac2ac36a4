#ifndef NOXPROCEDUREPARAMETERS_H
#define NOXPROCEDUREPARAMETERS_H

#include "procedure.h"

#include <QList>

class QDomElement;

// The read-only catalogue of processing procedures and their parameters, built in as
// ":/params.xml". Lookups of unknown names answer with the name given.
class NOXBASE_EXPORT NoxProcedureParameters
{
public:
    static NoxProcedureParameters *instance();
    static void deleteInstance();

    NoxProcedureParameters(const NoxProcedureParameters &other);
    NoxProcedureParameters &operator=(const NoxProcedureParameters &other);

    QStringList procedureNames() const;
    QString fullProcedureName(const QString &procedure) const;
    QString fullParameterName(const QString &procedure, const QString &parameter) const;
    bool isSource(const QString &procedure) const;
    bool isID(const QString &procedure, const QString &parameter) const;
    bool isStrList(const QString &procedure, const QString &parameter) const;
    bool parameterContains(const QString &procedure, const QString &parameter) const;
    QString answerDescribe(const QString &procedure, const QString &parameter,
                           const QString &answer) const;
    // The parameter names in catalogue order; the keys of values for an unknown procedure.
    QStringList parametersShortNames(const QString &procedure,
                                     const QMap<QString, QVariant> &values) const;
    // The parameters that apply given the answers chosen so far (parameter short name to
    // answer): those without dependences and those whose every dependence is met.
    QList<ProcedureParameter> parameterList(const QString &procedure,
                                            const QMap<QString, QVariant> &values) const;

protected:
    NoxProcedureParameters();
    ~NoxProcedureParameters();

    void getParameters();
    // Replaces the catalogue by the one in an XML file; empty when it cannot be read.
    void readParameters(const QString &fileName);

private:
    static Procedure readProcedure(const QDomElement &element);
    static ProcedureParameter readParameter(const QDomElement &element);
    const ProcedureParameter *parameter(const QString &procedure, const QString &name) const;

    QMap<QString, Procedure> catalogue;
};

#endif // NOXPROCEDUREPARAMETERS_H
