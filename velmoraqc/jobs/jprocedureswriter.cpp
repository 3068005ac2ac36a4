/*
 * Builds the whole job as a DOM tree, one element per procedure, and then saves it to the device
 * in one go.
 */
#include "jprocedureswriter.h"

#include "jprocedure.h"
#include "jprocedureparameters.h"

#include <QDomDocument>
#include <QTextStream>

JProceduresWriter::JProceduresWriter(QIODevice *device)
    : JIOProcedures(device)
{ }

void JProceduresWriter::write()
{
    QDomDocument document;
    QDomElement job = document.createElement(QStringLiteral("Job"));
    for (const JProcedure *procedure : qAsConst(m_procedures)) {
        QDomElement element = document.createElement(QStringLiteral("Procedure"));
        // The number, not the translated name, identifies the kind, so a stored job does not
        // depend on the language.
        element.setAttribute(QStringLiteral("type"), procedure->type());
        if (procedure->parameters())
            procedure->parameters()->write(element, QString());
        job.appendChild(element);
    }
    document.appendChild(job);
    if (!device())
        return;
    // The stream flushes its buffer to the device when it is destroyed at the end of this
    // function.
    QTextStream stream(device());
    // Stored jobs are UTF-8 whatever the locale.
    stream.setCodec("UTF-8");
    document.save(stream, 0);
}
