/*
 * Keeps one column format per SPS kind and moves the set to and from a text file. save() writes
 * the formats in the order of the kinds with a blank line's separator between them, and load()
 * cuts the text at blank lines and gives the blocks to the kinds in that same order. Failures go
 * through fail(), which stores the message for lastError().
 */
#include "hubspsformatfile.h"

#include <asciicolumnformatreader.h>
#include <asciicolumnformatwriter.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using HubSpsNameSpace::Kind;

namespace {

// The translation context of the messages; it must be the same as in the QT_TRANSLATE_NOOP marks
// below, or the texts stay untranslated.
const char Context[] = "HubImportSpsWizard";
const char BlockSeparator[] = "\r\n";

// The lines up to the next blank line or the end, joined with CR LF; the blank line is consumed.
QByteArray nextBlock(QTextStream *stream)
{
    QStringList lines;
    while (!stream->atEnd()) {
        const QString line = stream->readLine();
        // A line of nothing but spaces or tabs counts as blank too. Two blank lines in a row
        // therefore give an empty block, which takes the place of a kind.
        if (line.simplified().isEmpty())
            break;
        lines << line;
    }
    return lines.join(QLatin1String(BlockSeparator)).toUtf8();
}

} // namespace

HubSpsFormatFile::HubSpsFormatFile()
{
    // Gives each kind a usable format before anything is loaded or set.
    for (int kind = 0; kind < HubSpsNameSpace::KindCount; ++kind)
        m_formats[kind] = HubSpsNameSpace::defaultFormat(Kind(kind));
}

AsciiColumnFormat HubSpsFormatFile::format(Kind kind) const
{
    return m_formats[kind];
}

void HubSpsFormatFile::setFormat(Kind kind, const AsciiColumnFormat &format)
{
    m_formats[kind] = format;
}

bool HubSpsFormatFile::save(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QT_TRANSLATE_NOOP("HubImportSpsWizard", "Cannot open file '%1' to save format"),
                    fileName);
    AsciiColumnFormatWriter writer(&file);
    for (int kind = 0; kind < HubSpsNameSpace::KindCount; ++kind) {
        // Goes between blocks, so not before the first.
        if (kind > 0)
            file.write(BlockSeparator);
        writer.setHeader(HubSpsNameSpace::formatHeader(Kind(kind)));
        if (!writer.write(m_formats[kind]))
            return fail(
                QT_TRANSLATE_NOOP("HubImportSpsWizard", "Cannot open file '%1' to save format"),
                fileName);
    }
    return true;
}

bool HubSpsFormatFile::load(const QString &fileName)
{
    // Reset before the file is opened, so that a file that cannot be opened leaves a count of 0.
    m_loaded = 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QT_TRANSLATE_NOOP("HubImportSpsWizard", "Cannot open format file '%1'"),
                    fileName);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    for (int kind = 0; kind < HubSpsNameSpace::KindCount; ++kind) {
        QByteArray text = nextBlock(&stream);
        // Reads from the byte array in place, so TEXT must outlive the buffer.
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        AsciiColumnFormat format;
        if (AsciiColumnFormatReader(&buffer).read(format) != AsciiColumnFormatReader::NoError)
            return fail(QT_TRANSLATE_NOOP("HubImportSpsWizard", "Cannot parse format file '%1'"),
                        fileName);
        // Stored only after the block was read: if the second block is refused, the first kind has
        // its new format, the other two keep theirs, and loadedCount() is 1.
        m_formats[kind] = format;
        ++m_loaded;
    }
    return true;
}

int HubSpsFormatFile::loadedCount() const
{
    return m_loaded;
}

QString HubSpsFormatFile::lastError() const
{
    return m_lastError;
}

// Returns false in every case, so that callers can return its result directly.
bool HubSpsFormatFile::fail(const char *text, const QString &fileName)
{
    m_lastError =
        QCoreApplication::translate(Context, text).arg(QDir::toNativeSeparators(fileName));
    return false;
}
