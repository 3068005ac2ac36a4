/*
 * Parses the text layout into a DatasetHeader, refusing it as a whole at the first mismatch.
 * read() runs readWords() for the form of the text and, with parsing on, isUsable() for its
 * meaning; readWords() leaves each word line to readWord(). The device is read from its current
 * position to the end, so it has to be open for reading beforehand, and nothing else may follow
 * the layout.
 */
#include "datasetheaderreader.h"

#include "datasetheader.h"
#include "datasetheaderformat_p.h"

#include <QIODevice>
#include <QLocale>
#include <QSet>

using namespace DatasetHeaderFormat;

namespace {

const int traceHeaderSize = 240;

bool readInt(const QString &text, int *value)
{
    bool ok = false;
    *value = QLocale::c().toInt(text, &ok);
    return ok;
}

bool readFlag(const QString &text, bool *value)
{
    if (text != QLatin1String("0") && text != QLatin1String("1"))
        return false;
    *value = text == QLatin1String("1");
    return true;
}

bool readWord(const QString &line, DatasetHeaderWord *word)
{
    // split() keeps empty fields, so a word without a comment still has nine parts; tabs inside
    // text are escaped and do not add any.
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != fieldCount)
        return false;
    QString name, scalarName, comment;
    int position = 0, coding = 0;
    bool scalar = false, custom = false, minOk = false, maxOk = false;
    const double minimum = QLocale::c().toDouble(f.at(3), &minOk);
    const double maximum = QLocale::c().toDouble(f.at(4), &maxOk);
    // The nine fields are checked on locals first, so a bad line leaves *word unchanged.
    if (!unescape(f.at(0), &name) || !readInt(f.at(1), &position) || !readInt(f.at(2), &coding)
        || !minOk || !maxOk || !readFlag(f.at(5), &scalar) || !unescape(f.at(6), &scalarName)
        || !unescape(f.at(7), &comment) || !readFlag(f.at(8), &custom))
        return false;
    word->setName(name);
    word->setPosition(position);
    // Any integer is cast here; a coding of size 0 is turned down later by isUsable(), when
    // parsing is on.
    word->setDataCoding(DatasetNameSpace::DataCoding(coding));
    word->setMinimum(minimum);
    word->setMaximum(maximum);
    word->setScalar(scalar);
    word->setScalarName(scalarName);
    word->setComment(comment);
    word->setCustom(custom);
    return true;
}

} // namespace

DatasetHeaderReader::DatasetHeaderReader(QIODevice *device)
    : m_device(device)
{ }

bool DatasetHeaderReader::isParse() const
{
    return m_parse;
}
void DatasetHeaderReader::setParse(bool parse)
{
    m_parse = parse;
}

bool DatasetHeaderReader::read(DatasetHeader &header)
{
    header.clear();
    if (readWords(header) && (!m_parse || isUsable(header)))
        return true;
    // readWords() appends as it goes, so a bad third word line would otherwise leave two words
    // behind.
    header.clear();
    return false;
}

bool DatasetHeaderReader::readWords(DatasetHeader &header) const
{
    if (!m_device || !m_device->isReadable())
        return false;
    // Even a layout of no words gives four parts: the magic line, the count, the end line and the
    // empty rest.
    QStringList lines = QString::fromUtf8(m_device->readAll()).split(QLatin1Char('\n'));
    // The text ends with a line break, so the last part is empty.
    if (lines.size() < 4 || !lines.last().isEmpty())
        return false;
    lines.removeLast();
    if (lines.first() != QStringLiteral("%1 %2").arg(QLatin1String(magic)).arg(version)
        || lines.last() != QLatin1String(endLine))
        return false;
    const QString countLine = lines.at(1);
    const QString countPrefix = QLatin1String(wordsKey) + QLatin1Char(' ');
    int count = 0;
    // Three of the remaining lines are not words, so five lines must announce 2; a negative count
    // can never match.
    if (!countLine.startsWith(countPrefix) || !readInt(countLine.mid(countPrefix.size()), &count)
        || count != lines.size() - 3)
        return false;
    for (int i = 0; i < count; ++i) {
        DatasetHeaderWord word;
        if (!readWord(lines.at(2 + i), &word))
            return false;
        header.append(word);
    }
    return true;
}

bool DatasetHeaderReader::isUsable(const DatasetHeader &header) const
{
    QSet<QString> names;
    for (int i = 0; i < header.count(); ++i) {
        const DatasetHeaderWord &word = header.at(i);
        // A four-byte word fits at 236, as 236 + 4 = 240, but not at 237. Negative positions pass
        // this test.
        const int size = DatasetNameSpace::size(word.dataCoding());
        if (word.name().isEmpty() || names.contains(word.name()) || size == 0
            || word.position() + size > traceHeaderSize)
            return false;
        names.insert(word.name());
    }
    return true;
}
