/*
 * Rebuilds a job from the children of the XML root, letting each new procedure read its own
 * parameters from its element.
 */
#include "jproceduresreader.h"

#include "jprocedure.h"
#include "jprocedureparameters.h"

#include <QDomDocument>
#include <QIODevice>

JProceduresReader::JProceduresReader(QIODevice *device)
    : JIOProcedures(device)
{ }

bool JProceduresReader::read()
{
    // Drops the pointers without deleting them, since earlier results belong to the caller.
    m_procedures.clear();
    QDomDocument document;
    if (QIODevice *d = device()) {
        d->seek(0);
        document.setContent(d, true);
    }
    // The root's name is not checked: only its "Procedure" children count.
    for (QDomNode node = document.documentElement().firstChild(); !node.isNull();
         node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull() || element.tagName() != QLatin1String("Procedure"))
            continue;
        // A missing or non-numeric type converts to 0, for which create() returns null.
        JProcedure *procedure =
            JProcedure::create(element.attribute(QStringLiteral("type")).toInt());
        if (!procedure)
            continue;
        if (procedure->parameters())
            procedure->parameters()->read(element, QString());
        m_procedures.append(procedure);
    }
    // True even without a device or with malformed XML, so the result does not tell whether a job
    // was found.
    return true;
}
