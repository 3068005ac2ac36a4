/*
 * Parses a text block into a column format: a header line, a settings line of three numbers, then
 * one line per word with its name and two columns. The lines are collected first and then checked
 * in order, and the first problem ends the read with an error code and a line number counted from
 * 1. The result is built in a local format and handed over once every line has passed.
 */
#include "asciicolumnformatreader.h"

#include <QIODevice>
#include <QStringList>

#include <limits>

namespace {

// Splits "a;b;c" at the last two separators, so that a name may hold ";".
bool splitTriple(const QString &line, QString *head, int *second, int *third)
{
    // "a;b;3;7" gives the name "a;b" and the numbers 3 and 7. The numbers may have spaces around
    // them, while the name keeps its own.
    const int last = line.lastIndexOf(QLatin1Char(';'));
    // With the only separator at index 0, last - 1 would be -1, which lastIndexOf takes as the end
    // of the string, and it would find the same separator again.
    const int middle = last > 0 ? line.lastIndexOf(QLatin1Char(';'), last - 1) : -1;
    if (middle < 0)
        return false;
    bool ok1 = false, ok2 = false;
    *head = line.left(middle);
    *second = line.mid(middle + 1, last - middle - 1).trimmed().toInt(&ok1);
    *third = line.mid(last + 1).trimmed().toInt(&ok2);
    return ok1 && ok2;
}

// Returns the error it is given, so a caller can set the line and leave in one statement.
// errorLine may be null.
int fail(int error, int line, int *errorLine)
{
    if (errorLine)
        *errorLine = line;
    return error;
}

} // namespace

AsciiColumnFormatReader::AsciiColumnFormatReader(QIODevice *device)
    : IOAsciiColumnFormat(device)
{ }

int AsciiColumnFormatReader::read(AsciiColumnFormat *format, int *errorLine)
{
    return format ? read(*format, errorLine) : fail(DeviceError, 0, errorLine);
}

int AsciiColumnFormatReader::read(AsciiColumnFormat &format, int *errorLine)
{
    if (errorLine)
        *errorLine = 0;
    if (!device() || !device()->isReadable())
        return fail(DeviceError, 0, errorLine);
    QStringList lines;
    while (!device()->atEnd()) {
        QString line = QString::fromUtf8(device()->readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A line of nothing but white space also ends the block. It has been consumed by then, so
        // a further read starts behind it.
        if (line.simplified().isEmpty())
            break;
        lines.append(line);
    }
    // Names the first line that is absent: 1 for empty input, 2 when there is just a header.
    if (lines.size() < 2)
        return fail(EmptyBlock, lines.size() + 1, errorLine);

    AsciiColumnFormat result;
    const QStringList settings = lines.at(1).split(QLatin1Char(';'));
    bool ok = settings.size() == 3;
    int values[3] = { 0, 0, 0 };
    // Stops at the first field that is not a number, as the loop tests ok.
    for (int k = 0; ok && k < 3; ++k)
        values[k] = settings.at(k).trimmed().toInt(&ok);
    const int firstLine = values[0];
    const int applyLineCount = values[1];
    const int lineCount = values[2];
    // The last line to read, first line plus count, must be a line number too.
    if (!ok || firstLine < 0 || lineCount < 0 || (applyLineCount != 0 && applyLineCount != 1)
        || qint64(firstLine) + lineCount > std::numeric_limits<int>::max())
        return fail(MalformedLine, 2, errorLine);
    result.setFirstLine(firstLine);
    result.setApplyLineCount(applyLineCount == 1);
    result.setLineCount(lineCount);

    for (int i = 2; i < lines.size(); ++i) {
        QString name;
        int first = 0, last = 0;
        if (!splitTriple(lines.at(i), &name, &first, &last) || name.isEmpty())
            return fail(MalformedLine, i + 1, errorLine);
        if (result.index(name) >= 0)
            return fail(DuplicateName, i + 1, errorLine);
        const AsciiColumnWord word(name, first, last);
        if (!word.isValid())
            return fail(BadColumns, i + 1, errorLine);
        result.addWord(word);
    }
    format = result;
    return NoError;
}
