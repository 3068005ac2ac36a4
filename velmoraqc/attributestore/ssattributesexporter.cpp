/*
 * Streams the store's records to a device as a tab-separated table. The setters only keep what
 * execute() needs, and the device and format must be set before it runs. One pass over the format
 * builds the header and a list of decimals in the same order; then a cursor yields rows whose
 * cells become text by column position. Read errors and write errors are checked separately after
 * the last row.
 */
#include "ssattributesexporter.h"

#include "attributesdata.h"
#include "dbnamespace.h"
#include "exemessage.h"
#include "exesignalrequester.h"
#include "hubobjectmanager.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "ssjobprogress.h"

#include <QFileDevice>
#include <QStringList>
#include <QTextStream>

struct SSAttributesExporterPrivate
{
    QIODevice *device = nullptr;
    int objectId = -1;
    AttributesFormat format;
    AttributesParameters parameters;
};

namespace {

// Whether a file device took everything given to it.
bool written(QIODevice *device)
{
    // A device that is not a file, such as a buffer in memory, is not flushed here and passes.
    auto *file = qobject_cast<QFileDevice *>(device);
    return !file || (file->flush() && file->error() == QFileDevice::NoError);
}

} // namespace

SSAttributesExporter::SSAttributesExporter()
    : d(new SSAttributesExporterPrivate)
{ }

SSAttributesExporter::~SSAttributesExporter()
{
    delete d;
}

void SSAttributesExporter::setDevice(QIODevice *device)
{
    d->device = device;
}

void SSAttributesExporter::setObjectId(int objectId)
{
    d->objectId = objectId;
}

void SSAttributesExporter::setFormat(const AttributesFormat &format)
{
    d->format = format;
}

void SSAttributesExporter::setParameters(const AttributesParameters &parameters)
{
    d->parameters = parameters;
}

bool SSAttributesExporter::execute(ExeSignalRequester *requester)
{
    const QString lineEnd = QStringLiteral("\r\n");
    const QLatin1Char tab('\t');
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    HubObjectManager *objects = HubObjectManager::instance(QString());
    QTextStream stream(d->device);
    stream.setCodec("UTF-8");
    SSJobProgress progress(requester, manager->recordCount(true));
    progress.report(0);

    QStringList header;
    QList<int> decimals;
    for (const AttributeWord &word : qAsConst(d->format)) {
        header << word.realName();
        AttributeWordParameters *p = d->parameters.value(word.name());
        // Kept at the same index as its column; -1 marks a column without parameters.
        decimals << (p ? p->decimals() : -1);
    }
    stream << header.join(tab) << lineEnd;

    const int typeColumn = d->format.index(QStringLiteral("TypeId"));
    SSAttributesQuery cursor(manager, d->format, 0, -1, true, true);
    while (cursor.next()) {
        // The stream's destructor still flushes the lines it holds, so a cancelled export ends
        // after a whole line.
        if (isCancelled())
            return true;
        const AttributesData &row = cursor.current();
        QStringList fields;
        for (int i = 0; i < row.count(); ++i) {
            const QVariant value = row.value(i);
            // Row, format and decimals share the index i. The type is tested before the blank, so
            // its cell is looked up as a name in either case; without a type column the index is
            // -1 and no cell matches.
            if (i == typeColumn)
                fields << objects->typeName(DBNameSpace::ObjectType(value.toInt()),
                                            RussianNameSpace::Nominative, 1);
            else if (AttributesData::isBlank(value))
                fields << QStringLiteral("---");
            else
                fields << AttributesNameSpace::valueToString(d->format.at(i).dataCoding(), value,
                                                             decimals.at(i));
        }
        stream << fields.join(tab) << lineEnd;
        progress.advance();
    }
    stream.flush();
    // A locked or damaged file ends the rows early, a full disk shows only here: a short file
    // must not pass for a finished export.
    if (!cursor.lastError().isEmpty()) {
        if (requester)
            requester->setMessage(ExeMessage(ExeMessage::Error, cursor.lastError()));
        return false;
    }
    // No message goes out here: the caller learns of a failed write from the result alone.
    if (stream.status() != QTextStream::Ok || !written(d->device))
        return false;
    progress.report(100);
    return true;
}
