/*
 * Runs the procedures in list order over one set of traces, each working on the result of the one
 * before. The output starts as a clone of the input, or as the input itself when in place. The
 * requester is optional; if given, it gets a message before each step and a finish at the end.
 */
#include "jflow.h"

#include "exemessage.h"
#include "exesignalrequester.h"
#include "jprocedure.h"

#include <QCoreApplication>

JFlow::JFlow() = default;

JFlow::~JFlow() = default;

void JFlow::setProcedures(const JProcedures &procedures)
{
    m_procedures = procedures;
}

JProcedures JFlow::procedures() const
{
    return m_procedures;
}

void JFlow::setTraces(const DatasetTraceList *traces)
{
    m_input = traces ? *traces : DatasetTraceList();
}

void JFlow::setInPlace(bool inPlace)
{
    m_inPlace = inPlace;
}

DatasetTraceList JFlow::outputTraces() const
{
    return m_output;
}

bool JFlow::execute(ExeSignalRequester *requester)
{
    // The previous output belongs to the caller now.
    m_output = m_inPlace ? m_input : m_input.clone();
    const int count = m_procedures.size();
    for (int i = 0; i < count; ++i) {
        JProcedure *procedure = m_procedures.at(i);
        DatasetTraceList copy;
        // This procedure may not read the traces it writes, so it reads a clone of the result so
        // far. The others get the same list as input and output.
        if (procedure->needsCopy())
            copy = m_output.clone();
        procedure->setInput(procedure->needsCopy() ? &copy : &m_output);
        procedure->setOutput(&m_output);
        if (requester) {
            const QString text =
                QCoreApplication::translate("QObject",
                                            "Step %1 (from %2). Procedure '%3' is in progress...")
                    .arg(i + 1)
                    .arg(count)
                    .arg(JProcedure::typeName(procedure->type()));
            requester->setMessage(ExeMessage(ExeMessage::Information, text));
        }
        procedure->execute(requester);
        // Keep no pointer to the released copy.
        procedure->setInput(nullptr);
        procedure->setOutput(nullptr);
        // Releases the cloned traces before the next step, so at most one such copy exists at a
        // time.
        copy.clear();
    }
    if (requester)
        requester->finish();
    return true;
}
