/*
 * Writes a layout as lines of text: a magic line with the version, a line with the word count, one
 * tab-separated line per word, and an end line. The whole text is built in memory first and handed
 * to the device in a single call.
 */
#include "datasetheaderwriter.h"

#include "datasetheader.h"
#include "datasetheaderformat_p.h"

#include <QIODevice>

using namespace DatasetHeaderFormat;

namespace {

// The nine fields are identified by position alone, so their order is part of the format; flags
// are stored as 1 or 0, the coding as its enum number.
QString wordLine(const DatasetHeaderWord &word)
{
    const QStringList fields = { escape(word.name()),
                                 QString::number(word.position()),
                                 QString::number(int(word.dataCoding())),
                                 number(word.minimum()),
                                 number(word.maximum()),
                                 QString::number(word.isScalar() ? 1 : 0),
                                 escape(word.scalarName()),
                                 escape(word.comment()),
                                 QString::number(word.isCustom() ? 1 : 0) };
    return fields.join(QLatin1Char('\t'));
}

} // namespace

DatasetHeaderWriter::DatasetHeaderWriter(QIODevice *device)
    : m_device(device)
{ }

bool DatasetHeaderWriter::write(const DatasetHeader &header)
{
    if (!m_device)
        return false;
    QStringList lines;
    lines << QStringLiteral("%1 %2").arg(QLatin1String(magic)).arg(version);
    lines << QStringLiteral("%1 %2").arg(QLatin1String(wordsKey)).arg(header.count());
    for (int i = 0; i < header.count(); ++i)
        lines << wordLine(header.at(i));
    lines << QLatin1String(endLine);
    // join() only separates lines; the added newline terminates the end line too.
    const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    // A short write counts as failure, as does the -1 QIODevice returns on error; bytes already
    // accepted are not taken back.
    return m_device->write(bytes) == bytes.size();
}
