#ifndef JPROCEDURE_H
#define JPROCEDURE_H

#include <QString>

class DatasetTraceList;
class ExeSignalRequester;
class JProcedureParameters;

// One step of a processing job: processes every trace of the input list into the trace at the
// same index of the output list. Owns its parameters.
class JProcedure
{
public:
    enum Type { AgcType = 1, DanType = 2, AanType = 3, BpfType = 4 };

    virtual ~JProcedure();

    virtual int type() const = 0;
    // A new procedure of the same kind with a copy of the parameters; lists and per-run values
    // are left for the caller to set.
    virtual JProcedure *clone() const = 0;
    // True when the procedure must not write the list it reads.
    virtual bool needsCopy() const;
    virtual bool execute(ExeSignalRequester *requester) = 0;

    void setInput(DatasetTraceList *input) { m_input = input; }
    void setOutput(DatasetTraceList *output) { m_output = output; }
    DatasetTraceList *input() const { return m_input; }
    DatasetTraceList *output() const { return m_output; }
    // Null for a kind without parameters.
    JProcedureParameters *parameters() const { return m_parameters; }

    // The translated name of a kind; empty for an unknown type.
    static QString typeName(int type);
    // The first kind whose translated name matches; 0 when none does.
    static int typeFromName(const QString &name);
    // A new procedure of the kind with default parameters; null for an unknown type.
    static JProcedure *create(int type);

protected:
    explicit JProcedure(JProcedureParameters *parameters);

private:
    Q_DISABLE_COPY(JProcedure)

    DatasetTraceList *m_input = nullptr;
    DatasetTraceList *m_output = nullptr;
    JProcedureParameters *m_parameters;
};

#endif // JPROCEDURE_H
