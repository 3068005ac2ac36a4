/*
 * Turns the record lines of a text file into rows of typed values and reports what it had to leave
 * out. In read, readBatch copies raw lines into a batch, parseBatch classifies and converts them,
 * and takeBatch goes through the results in line order, calling the record handler and keeping the
 * counters. Parsing only notes the column that failed or runs on; the message texts are made later
 * from the line's bytes, by the same helpers that lineFailure and lineRunOn use for a single line.
 * The kind, requester and cancel check need to be set before read, which resets the counters and
 * leaves those settings alone.
 */
#include "hubspstextreader.h"

#include "hubspslinereader.h"
#include "hubspsnamespace.h"
#include "huborderedwork.h"

#include <exemessage.h>
#include <exesignalrequester.h>
#include <geonamespace.h>
#include <spsnamespace.h>

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace {

bool isHeaderLine(const char *line, int size)
{
    return size > 0 && (line[0] == 'h' || line[0] == 'H');
}

bool isAsciiSpace(char c)
{
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNumberCharacter(char c)
{
    return isDigit(c) || c == '.';
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether the text is an optional minus and digits, with a fraction when real: the numbers
// every reading of them agrees on.
bool isPlainNumber(const char *text, int size, bool real)
{
    int i = size > 0 && text[0] == '-' ? 1 : 0;
    const int digitsStart = i;
    while (i < size && isDigit(text[i]))
        ++i;
    // A lone minus, or a text without a digit ahead of the point such as ".5", is not plain.
    if (i == digitsStart)
        return false;
    if (i == size)
        return true;
    if (!real || text[i] != '.')
        return false;
    const int fractionStart = ++i;
    while (i < size && isDigit(text[i]))
        ++i;
    // The fraction needs at least one digit and must reach the end of the text, so "12." and
    // "1.5e3" are both refused here.
    return i > fractionStart && i == size;
}

// Short enough that no plain number overflows a 64-bit integer or leaves the range of a float.
const int MaximumIntegerSize = 18;
const int MaximumRealSize = 32;

// A plain whole number of the coding, or a null value for anything else.
QVariant plainInteger(const char *text, int size, int coding)
{
    if (size > MaximumIntegerSize || !isPlainNumber(text, size, false))
        return QVariant();
    // The digits are added up from the left and the sign comes last: "-120" goes through 1, 12 and
    // 120 to -120. The size limit above keeps the sum within 64 bits.
    qint64 value = 0;
    for (int i = text[0] == '-' ? 1 : 0; i < size; ++i)
        value = value * 10 + (text[i] - '0');
    if (text[0] == '-')
        value = -value;
    if (coding == GeoNameSpace::Int64Coding)
        return qlonglong(value);
    // A whole number too large for an int, such as 3000000000, gives null rather than a wrapped
    // value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return QVariant();
    return int(value);
}

// A plain real number of the coding, correctly rounded like the C locale's conversion, or a
// null value for anything else.
QVariant plainReal(const char *text, int size, int coding)
{
    if (size > MaximumRealSize || !isPlainNumber(text, size, true))
        return QVariant();
    double value = 0;
    // from_chars takes the point as the decimal separator whatever the locale. Its end pointer is
    // checked too, since it may stop early and still report success.
    const std::from_chars_result result = std::from_chars(text, text + size, value);
    if (result.ec != std::errc() || result.ptr != text + size)
        return QVariant();
    if (coding == GeoNameSpace::FloatCoding)
        return float(value);
    return value;
}

} // namespace

// The unit of work passed from reading to parsing to taking. It owns a copy of its lines' bytes,
// so parsing does not depend on the line reader moving on to later lines.
struct HubSpsTextReader::Batch
{
    struct Line
    {
        // An offset into bytes rather than a pointer, because bytes may move in memory as further
        // lines are appended.
        int offset;
        int size; // below 0: too long to keep
        qint64 length;
        // The format column that failed, and the one whose number runs on; -1 none.
        int failed = -1;
        int runOn = -1;
        QVector<QVariant> values;
    };
    qint64 firstIndex = 0;
    std::vector<char> bytes;
    std::vector<Line> lines;
};

// The coding of each column is looked up once here, so that parse need not look up words by name
// for every line. m_codings and m_words share their indexes, and these are the column numbers that
// failures report.
HubSpsTextReader::HubSpsTextReader(const AsciiColumnFormat &format)
    : m_format(format)
    , m_words(format.words())
{
    for (const AsciiColumnWord &column : m_words)
        m_codings << SpsNameSpace::dataCoding(SpsNameSpace::word(column.name()));
}

void HubSpsTextReader::setRequester(ExeSignalRequester *requester)
{
    m_requester = requester;
}

void HubSpsTextReader::setCancelCheck(const std::function<bool()> &isCancelled)
{
    m_isCancelled = isCancelled;
}

void HubSpsTextReader::setKind(int kind)
{
    m_kind = kind;
}

int HubSpsTextReader::recordCount() const
{
    return m_recordCount;
}

qint64 HubSpsTextReader::firstFailedLine() const
{
    return m_firstFailedLine;
}

QString HubSpsTextReader::firstFailure() const
{
    return m_firstFailure;
}

int HubSpsTextReader::headerLineCount() const
{
    return m_headerLines;
}

// Parses into a scratch row and touches no counter, so it can be asked about one line without
// disturbing the results of the last read. The kind set by setKind decides whether the line counts
// as a record at all.
QString HubSpsTextReader::lineFailure(const QByteArray &line, int *column) const
{
    const int size = line.size();
    int failed = -1;
    if (isRecordLine(line.constData(), size)) {
        QVector<QVariant> values(columnCount() + 1);
        failed = parse(line.constData(), size, &values);
    }
    if (column)
        *column = failed;
    return failed < 0 ? QString() : failure(line.constData(), size, failed);
}

// A line with a failed column gives no run-on here, just as in parseBatch: the failure is the
// thing to report, through lineFailure.
QString HubSpsTextReader::lineRunOn(const QByteArray &line, int *column) const
{
    const int size = line.size();
    int runOn = -1;
    if (isRecordLine(line.constData(), size)) {
        QVector<QVariant> values(columnCount() + 1);
        if (parse(line.constData(), size, &values) < 0)
            runOn = runOnColumn(line.constData(), size);
    }
    if (column)
        *column = runOn;
    return runOn < 0 ? QString() : runOnText(line.constData(), size, runOn);
}

// Compares SPS word codes looked up from the column names, and returns the first column that
// matches if several do.
int HubSpsTextReader::column(int word) const
{
    for (int i = 0; i < m_format.count(); ++i) {
        if (SpsNameSpace::word(m_format.word(i).name()) == word)
            return i;
    }
    return -1;
}

int HubSpsTextReader::columnCount() const
{
    return m_format.count();
}

QVariant HubSpsTextReader::convert(const QStringRef &text, int coding)
{
    // Inner blanks fail a number whether or not they are collapsed first, so trimming gives
    // the simplified text's result without copying the column.
    const QStringRef number = text.trimmed();
    bool ok = true;
    QVariant value;
    switch (coding) {
    case GeoNameSpace::Int32Coding:
        value = number.toInt(&ok);
        break;
    case GeoNameSpace::FloatCoding:
        value = number.toFloat(&ok);
        break;
    case GeoNameSpace::DoubleCoding:
        value = number.toDouble(&ok);
        break;
    case GeoNameSpace::Int64Coding:
        value = number.toLongLong(&ok);
        break;
    case GeoNameSpace::TextCoding:
        return text.toString();
    // A coding that is neither text nor one of the four number codings gives null, which parse
    // counts as a failure if the coding has a number bit.
    default:
        return QVariant();
    }
    return ok ? value : QVariant();
}

// Tries the plain number forms on the bytes first and builds a string only when they give null. "
// 42 " is trimmed to "42" and converted at once, while "+42" and "4.2e1" go on to the text
// conversion. Text is returned untrimmed, blanks included.
QVariant HubSpsTextReader::convert(const char *text, int size, int coding)
{
    if (coding == GeoNameSpace::TextCoding)
        return text ? QString::fromLatin1(text, size) : QString();
    if (text) {
        while (size > 0 && isAsciiSpace(text[0])) {
            ++text;
            --size;
        }
        while (size > 0 && isAsciiSpace(text[size - 1]))
            --size;
        QVariant value;
        switch (coding) {
        case GeoNameSpace::Int32Coding:
        case GeoNameSpace::Int64Coding:
            value = plainInteger(text, size, coding);
            break;
        case GeoNameSpace::FloatCoding:
        case GeoNameSpace::DoubleCoding:
            value = plainReal(text, size, coding);
            break;
        default:
            return QVariant();
        }
        if (!value.isNull())
            return value;
    }
    // Signs, exponents, other blanks and failures: the text conversion decides.
    const QString string = QString::fromLatin1(text, size);
    return convert(QStringRef(&string), coding);
}

HubSpsTextReader::Result HubSpsTextReader::read(const QString &fileName,
                                                const RecordHandler &record)
{
    m_recordCount = 0;
    m_firstFailedLine = 0;
    m_firstFailure.clear();
    m_headerLines = 0;
    m_otherLetterLines = 0;
    m_firstOtherLetterLine = 0;
    m_runOnLines = 0;
    m_firstRunOnLine = 0;
    m_firstRunOn.clear();
    m_lineWarnings = 0;
    if (m_requester) {
        m_requester->setMessage(
            ExeMessage(ExeMessage::Information, tr("Read data from file '%1'...").arg(fileName)));
        m_requester->setIntermediateProgress(0);
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(tr("Cannot open file '%1'. Skip...").arg(fileName));
        return NotOpened;
    }
    HubSpsLineReader lines(&file);
    m_size = file.size();
    m_charactersRead = 0;
    m_lastProgress = 0; // reported with the opening message

    // Wide enough for any first line and count, and for a file of more lines than an int holds.
    const qint64 firstLine = m_format.firstLine();
    const qint64 endLine =
        m_format.isApplyLineCount() ? firstLine + m_format.lineCount() : qint64(-1);
    HubOrderedWork work(HubOrderedWork::makerCount(ParseThreads), 2 * ParseThreads);
    std::vector<Batch> batches(size_t(work.ahead()));
    // Batches are a ring whose slots are used again: with 6 slots, item 7 falls into slot 1. This
    // holds only as long as no more than ahead() items are in work at once.
    const auto batch = [&](int item) -> Batch & { return batches[size_t(item % work.ahead())]; };
    qint64 nextIndex = 0;
    // The three steps share little on purpose to keep: the first alone moves the line reader and
    // nextIndex, the second writes only to its own batch, and the third changes the counters and
    // calls the handler. Changing members in the parse step would have several threads write to
    // them.
    const bool read = work.run(
        [&](int item) { return readBatch(&lines, &nextIndex, endLine, &batch(item)); },
        [&](int item) { parseBatch(&batch(item), firstLine); },
        [&](int item) { return takeBatch(batch(item), firstLine, record); });
    // Records handed out before the cancel stay handed out, and the counters keep what was
    // reached. The summary warnings below are left out.
    if (!read) {
        warn(tr("Cancel. Exit..."));
        return Cancelled;
    }
    // The line warnings go on being counted past the limit: 53 of them give 50 single warnings and
    // "3 more" here.
    if (m_lineWarnings > MaximumLineWarnings)
        warn(tr("Cannot parse format in %n more lines of file '%1'. Skip...", nullptr,
                m_lineWarnings - MaximumLineWarnings)
                 .arg(fileName));
    if (m_headerLines > 0 && m_requester)
        m_requester->setMessage(ExeMessage(ExeMessage::Information,
                                           tr("Header lines passed over: %1.").arg(m_headerLines)));
    // The header letter as an argument: it is no word of either language.
    if (m_otherLetterLines > 0)
        warn(tr("Lines led by a letter other than %1 or %2 passed over: %3, the first is line %4.")
                 .arg(HubSpsNameSpace::kindName(HubSpsNameSpace::Kind(m_kind)), QStringLiteral("H"))
                 .arg(m_otherLetterLines)
                 .arg(m_firstOtherLetterLine));
    if (m_runOnLines > 0)
        warn(tr("Numbers may be read cut in file '%1', in %2 of its lines; the first is line %3: "
                "%4.")
                 .arg(fileName)
                 .arg(m_runOnLines)
                 .arg(m_firstRunOnLine)
                 .arg(m_firstRunOn));
    return Read;
}

// Both limits are tested before a line is read, so the last line may carry the batch past
// BatchBytes. The end test works by equality because the index starts at 0 and grows by one. A
// line too long keeps its entry with size -1, so that the later line numbers stay right.
bool HubSpsTextReader::readBatch(HubSpsLineReader *lines, qint64 *nextIndex, qint64 end,
                                 Batch *batch)
{
    batch->firstIndex = *nextIndex;
    batch->bytes.clear();
    batch->lines.clear();
    const char *line = nullptr;
    int size = 0;
    while (int(batch->lines.size()) < BatchLines && int(batch->bytes.size()) < BatchBytes
           && *nextIndex != end && !lines->atEnd()) {
        lines->next(&line, &size);
        Batch::Line &entry = batch->lines.emplace_back();
        entry.offset = int(batch->bytes.size());
        entry.size = lines->isTooLong() ? -1 : size;
        entry.length = lines->length();
        batch->bytes.insert(batch->bytes.end(), line, line + size);
        ++*nextIndex;
    }
    return !batch->lines.empty();
}

// Leaves lines ahead of the first line and lines that are no records without values. Those stay in
// the batch, since takeBatch still needs them for the progress and the counts.
void HubSpsTextReader::parseBatch(Batch *batch, qint64 firstLine) const
{
    for (size_t i = 0; i < batch->lines.size(); ++i) {
        Batch::Line &line = batch->lines[i];
        const qint64 lineIndex = batch->firstIndex + qint64(i);
        const char *text = batch->bytes.data() + line.offset;
        if (lineIndex < firstLine || !isRecordLine(text, line.size))
            continue;
        // One slot more than the format has columns: parse fills those of the columns, and the
        // last holds the line index.
        line.values = QVector<QVariant>(columnCount() + 1);
        line.values.last() = int(lineIndex);
        line.failed = parse(text, line.size, &line.values);
        if (line.failed < 0)
            line.runOn = runOnColumn(text, line.size);
    }
}

bool HubSpsTextReader::takeBatch(const Batch &batch, qint64 firstLine, const RecordHandler &record)
{
    for (size_t i = 0; i < batch.lines.size(); ++i) {
        if (m_isCancelled && m_isCancelled())
            return false;
        const Batch::Line &line = batch.lines[i];
        // Lines ahead of the first line count for the progress too, as it is measured against the
        // size of the whole file.
        advance(line.length);
        const qint64 lineIndex = batch.firstIndex + qint64(i);
        if (lineIndex >= firstLine)
            take(lineIndex, batch.bytes.data() + line.offset, line.size, line.failed, line.runOn,
                 line.values, record);
    }
    return true;
}

// Sorts one line into a counter, a warning or a record, so each line ends in one of these or is
// passed over silently. The negative size is dealt with first, because lineKind and the message
// texts expect a real line length.
void HubSpsTextReader::take(qint64 lineIndex, const char *line, int size, int failed, int runOn,
                            const QVector<QVariant> &values, const RecordHandler &record)
{
    if (size < 0) {
        fail(lineIndex,
             tr("it is longer than %n characters", nullptr, HubSpsLineReader::MaximumLineLength),
             tr("Line '%1' is longer than %n characters. Skip...", nullptr,
                HubSpsLineReader::MaximumLineLength)
                 .arg(lineIndex + 1));
        return;
    }
    switch (lineKind(line, size)) {
    case HeaderLine:
        ++m_headerLines;
        return;
    case OtherKindLine:
        return;
    case OtherLetterLine:
        if (m_otherLetterLines++ == 0)
            m_firstOtherLetterLine = lineIndex + 1;
        return;
    case EmptyLine:
        warnLine(tr("Cannot parse format in line '%1': %2. Skip...")
                     .arg(lineIndex + 1)
                     .arg(tr("empty line")));
        return;
    case RecordLine:
        break;
    }
    if (failed >= 0) {
        const QString reason = failure(line, size, failed);
        fail(lineIndex, reason,
             tr("Cannot parse format in line '%1': %2. Skip...").arg(lineIndex + 1).arg(reason));
        return;
    }
    // The count goes up for every run-on line, but the text is made only for the first. The record
    // is still handed out below.
    if (runOn >= 0 && m_runOnLines++ == 0) {
        m_firstRunOnLine = lineIndex + 1;
        m_firstRunOn = runOnText(line, size, runOn);
    }
    ++m_recordCount;
    record(values);
}

bool HubSpsTextReader::isRecordLine(const char *line, int size) const
{
    return lineKind(line, size) == RecordLine;
}

// The header test comes before the kind, so H lines are set apart even when no kind is set. With
// the kind of S, an R line is of another kind and a C line is led by another letter. A line led by
// a digit or a blank counts as a record line, so that it fails in parse with a warning instead of
// vanishing.
HubSpsTextReader::LineKind HubSpsTextReader::lineKind(const char *line, int size) const
{
    if (size == 0)
        return EmptyLine;
    if (isHeaderLine(line, size))
        return HeaderLine;
    if (m_kind < 0)
        return RecordLine;
    const int kind = HubSpsNameSpace::kindOfLetter(line[0]);
    if (kind >= 0)
        return kind == m_kind ? RecordLine : OtherKindLine;
    return isAsciiLetter(line[0]) ? OtherLetterLine : RecordLine;
}

// Stops at the first column that fails, so the values after it stay unset and the row must not be
// used. Only number columns can fail; a text column beyond the end of the line just holds a null
// value.
int HubSpsTextReader::parse(const char *line, int size, QVector<QVariant> *values) const
{
    for (int i = 0; i < m_codings.size(); ++i) {
        const AsciiColumnWord &word = m_words.at(i);
        const bool number = m_codings.at(i) & GeoNameSpace::NumberCodings;
        // A line ending inside a number column holds a cut number.
        if (number && size < word.last())
            return i;
        // A column starting past the line's end is null, one starting at its end empty.
        const bool inLine = word.isValid() && word.first() <= size;
        const QVariant value =
            convert(inLine ? line + word.first() : nullptr,
                    inLine ? qMin(word.width(), size - word.first()) : 0, m_codings.at(i));
        if (value.isNull() && number)
            return i;
        (*values)[i] = value;
    }
    return -1;
}

// In the editor's numbering, so that the user finds the columns the message names.
QString HubSpsTextReader::failure(const char *line, int size, int column) const
{
    const AsciiColumnWord &word = m_words.at(column);
    const QString name = HubSpsNameSpace::columnWordName(word);
    const QString columns = HubSpsNameSpace::columnsText(word);
    // The same test as in parse, made first: past this point the line covers the whole column, and
    // its text can be cut out by the full width.
    if (size < word.last())
        return tr("the line ends at column %1, before the end of %2 in columns %3")
            .arg(size)
            .arg(name, columns);
    const QString text = QString::fromLatin1(line + word.first(), word.width()).trimmed();
    if (text.isEmpty())
        return tr("columns %1 are blank, where %2 needs a number").arg(columns, name);
    return tr("'%1' in columns %2 is not a number for %3").arg(text, columns, name);
}

bool HubSpsTextReader::isRead(int position) const
{
    return std::any_of(m_words.begin(), m_words.end(), [position](const AsciiColumnWord &word) {
        return word.isValid() && word.first() <= position && position < word.last();
    });
}

// The characters of a number that go on from the column's character at EDGE, its first or last,
// STEP by STEP out of the column into columns no word reads.
int HubSpsTextReader::runOnLength(const char *line, int size, int edge, int step) const
{
    // The edge character itself must be a digit. A column that is blank or padded at that side
    // does not touch what stands beside it.
    if (edge < 0 || edge >= size || !isDigit(line[edge]))
        return 0;
    // For "561" with a column over position 0 only, edge 0 and step 1 count the 6 and the 1,
    // giving 2. If another word reads position 1, the count stops at 0, as the digits there belong
    // to that word.
    int length = 0;
    for (int p = edge + step; p >= 0 && p < size && isNumberCharacter(line[p]) && !isRead(p);
         p += step)
        ++length;
    return length;
}

// Looks past the end of each number column first, then ahead of its start, and returns the first
// column with enough characters on either side. A single digit next to a number stays below
// MinimumRunOn and is ignored.
int HubSpsTextReader::runOnColumn(const char *line, int size) const
{
    for (int i = 0; i < m_codings.size(); ++i) {
        const AsciiColumnWord &word = m_words.at(i);
        if (!(m_codings.at(i) & GeoNameSpace::NumberCodings) || !word.isValid())
            continue;
        if (runOnLength(line, size, word.last() - 1, 1) >= MinimumRunOn
            || runOnLength(line, size, word.first(), -1) >= MinimumRunOn)
            return i;
    }
    return -1;
}

// Expects a column that runOnColumn returned for this line. The start side is used only when the
// end side falls short of the minimum, so one of them is long enough.
QString HubSpsTextReader::runOnText(const char *line, int size, int column) const
{
    const AsciiColumnWord &word = m_words.at(column);
    // Past the column's end, or else ahead of its start.
    const int after = runOnLength(line, size, word.last() - 1, 1);
    // A made-up column over the characters left out, so that their range is worded like that of a
    // real one. With the column over position 0 of "561" it spans 1 to 3, exclusive, and its text
    // is "61".
    const AsciiColumnWord past = after >= MinimumRunOn
        ? AsciiColumnWord(word.name(), word.last(), word.last() + after)
        : AsciiColumnWord(word.name(), word.first() - runOnLength(line, size, word.first(), -1),
                          word.first());
    return tr("'%1' in columns %2 for %3 runs on into '%4' in columns %5, which no word reads")
        .arg(QString::fromLatin1(line + word.first(), word.width()).trimmed(),
             HubSpsNameSpace::columnsText(word), HubSpsNameSpace::columnWordName(word),
             QString::fromLatin1(line + past.first(), past.width()),
             HubSpsNameSpace::columnsText(past));
}

void HubSpsTextReader::advance(qint64 length)
{
    m_charactersRead += length;
    if (m_requester && m_size > 0) {
        // Scaled to 99, so that reading the whole size stops short of 100. With 1000 of 2000
        // characters read, 49.5 is rounded to 50.
        const int progress = qRound(m_charactersRead * 99.0 / m_size);
        if (progress != m_lastProgress)
            m_requester->setIntermediateProgress(progress);
        m_lastProgress = progress;
    }
}

// Line numbers in reports start at 1, which leaves 0 free to mean that nothing failed yet. The
// first failure is kept apart from the warnings, so it is known even when no requester is set.
void HubSpsTextReader::fail(qint64 lineIndex, const QString &reason, const QString &warning)
{
    if (m_firstFailedLine == 0) {
        m_firstFailedLine = lineIndex + 1;
        m_firstFailure = reason;
    }
    warnLine(warning);
}

// Empty lines, lines too long and lines that do not parse share this one limit.
void HubSpsTextReader::warnLine(const QString &text)
{
    if (++m_lineWarnings <= MaximumLineWarnings)
        warn(text);
}

void HubSpsTextReader::warn(const QString &text) const
{
    if (m_requester)
        m_requester->setMessage(ExeMessage(ExeMessage::Warning, text));
}
