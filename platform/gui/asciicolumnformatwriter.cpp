/*
 * Writes a column format as the text block that the reader accepts: header, settings line, then
 * one line per word in the format's order. The block is put together in memory and handed to the
 * device in one call. Names may contain ";" because the reader splits at the last two separators.
 */
#include "asciicolumnformatwriter.h"

#include <QIODevice>

namespace {

// Line ends inside a header would split the block.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

AsciiColumnFormatWriter::AsciiColumnFormatWriter(QIODevice *device)
    : IOAsciiColumnFormat(device)
{ }

bool AsciiColumnFormatWriter::write(const AsciiColumnFormat &format)
{
    if (!device() || !device()->isWritable())
        return false;
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = oneLine(header()) + lineEnd;
    text += QStringLiteral("%1;%2;%3")
                .arg(format.firstLine())
                .arg(format.isApplyLineCount() ? 1 : 0)
                .arg(format.lineCount())
        + lineEnd;
    for (const AsciiColumnWord &word : format.words())
        text +=
            QStringLiteral("%1;%2;%3").arg(oneLine(word.name())).arg(word.first()).arg(word.last())
            + lineEnd;
    const QByteArray bytes = text.toUtf8();
    // Compares bytes, not characters, since UTF-8 may need several per character; a partial write
    // counts as failure.
    return device()->write(bytes) == bytes.size();
}
