#ifndef HUBSPSTEXTREADER_H
#define HUBSPSTEXTREADER_H

#include <asciicolumnformat.h>

#include <QCoreApplication>
#include <QVariant>
#include <QVector>

#include <functional>

class ExeSignalRequester;
class HubSpsLineReader;
class QIODevice;

// Reads the record lines of an SPS text file through a column format. The first firstLine()
// lines are passed over; with the line count applied reading stops lineCount() lines later.
// Empty lines are skipped with the parse warning, like any line whose number columns do not
// convert or that ends inside a number column (a cut number would read as a shorter one); the
// warning names the column, its word and the text found there. "H" header lines, which hold no
// data of any kind, and lines of another kind's records, in a file holding several kinds, are
// passed over without a word. Lines led by any other letter (comments, records of no SPS kind)
// are passed over too, and counted in one warning. A record whose number goes on past its
// column into columns no word reads is read, and the file's such lines are counted in one
// warning: the column may cut the number ("5" of "561"). Bytes are Latin-1, so one byte is one
// column.
class HubSpsTextReader
{
    Q_DECLARE_TR_FUNCTIONS(HubSpsTextReader)

public:
    enum Result { Read = 0, NotOpened = 1, Cancelled = 2 };

    // Lines of one file warned one by one; the rest are counted in one warning at the file's
    // end, so that a file read through a wrong format leaves room in the log for what follows.
    static const int MaximumLineWarnings = 50;

    // One value per column, in the format's order, then the 0-based line index.
    using RecordHandler = std::function<void(const QVector<QVariant> &values)>;

    explicit HubSpsTextReader(const AsciiColumnFormat &format);

    // None: nothing is reported.
    void setRequester(ExeSignalRequester *requester);
    // Asked before every line.
    void setCancelCheck(const std::function<bool()> &isCancelled);
    // The kind whose records are read (a HubSpsNameSpace::Kind); none: every line is taken.
    void setKind(int kind);

    Result read(const QString &fileName, const RecordHandler &record);
    // Of the last read: the records handed out, and the 1-based number of the first record line
    // that was not (0 when none failed). Header and empty lines are no record lines.
    int recordCount() const;
    qint64 firstFailedLine() const;
    // Why that line was not read; empty when none failed.
    QString firstFailure() const;
    int headerLineCount() const;

    // Why the line does not parse as a record of the kind, as the parse warning says it, with
    // the format column that failed; empty (and -1) for a line that parses and for one that is
    // no record of the kind (empty, a header, another kind's record).
    QString lineFailure(const QByteArray &line, int *column = nullptr) const;

    // For a line that parses as a record of the kind: where a number goes on past its column
    // into columns no word reads, with that format column (-1 and empty when nowhere).
    QString lineRunOn(const QByteArray &line, int *column = nullptr) const;

    // The column of the SPS word; -1 when the format has none.
    int column(int word) const;
    int columnCount() const;

    // The column text by the coding; a null value when a number does not convert.
    static QVariant convert(const QStringRef &text, int coding);
    // The same for Latin-1 bytes (a null pointer: no column), with plain numbers converted
    // straight from the bytes and anything else through the text conversion.
    static QVariant convert(const char *text, int size, int coding);

private:
    struct Batch;
    // Lines are read in batches, parsed on several threads and taken in order on the reading
    // thread, where every check, report and record happens as if the lines were read one by
    // one. The reading threads, the lines and the bytes of a batch at most.
    static const int ParseThreads = 3;
    static const int BatchLines = 1024;
    static const int BatchBytes = 1 << 18;
    // Characters of a number past its column that tell a cut number: SPS puts one-digit fields
    // (point index, record and channel increments) right beside number fields, which a format
    // may leave unread.
    static const int MinimumRunOn = 2;

    // Reads the next lines, up to END (-1: no end), into the batch; false when none was left.
    static bool readBatch(HubSpsLineReader *lines, qint64 *nextIndex, qint64 end, Batch *batch);
    void parseBatch(Batch *batch, qint64 firstLine) const;
    // False when cancelled before one of its lines.
    bool takeBatch(const Batch &batch, qint64 firstLine, const RecordHandler &record);
    // One line after the first lines passed over; a size below 0 marks a line too long to keep.
    // A record line comes parsed: the format column that failed (-1 none), and its values.
    // A record line that parsed comes with the format column whose number runs on (-1 none).
    void take(qint64 lineIndex, const char *line, int size, int failed, int runOn,
              const QVector<QVariant> &values, const RecordHandler &record);
    enum LineKind { RecordLine, EmptyLine, HeaderLine, OtherKindLine, OtherLetterLine };
    // Without a kind, every line but empty and header lines is a record line.
    LineKind lineKind(const char *line, int size) const;
    // Whether the line is one to parse: not empty, too long, a header or another kind's.
    bool isRecordLine(const char *line, int size) const;
    // The format column whose text does not convert; -1 when every one did.
    int parse(const char *line, int size, QVector<QVariant> *values) const;
    QString failure(const char *line, int size, int column) const;
    // Whether a word of the format reads the line's character at the position.
    bool isRead(int position) const;
    int runOnLength(const char *line, int size, int edge, int step) const;
    // The number column whose digits go on past it; -1 when none does.
    int runOnColumn(const char *line, int size) const;
    QString runOnText(const char *line, int size, int column) const;
    // Counts the characters of a line read and reports the progress when it changes.
    void advance(qint64 length);
    // The line is not read for the reason, which the warning gives.
    void fail(qint64 lineIndex, const QString &reason, const QString &warning);
    void warnLine(const QString &text);
    void warn(const QString &text) const;

    AsciiColumnFormat m_format;
    QVector<AsciiColumnWord> m_words;
    QVector<int> m_codings;
    ExeSignalRequester *m_requester = nullptr;
    std::function<bool()> m_isCancelled;
    int m_kind = -1;
    int m_recordCount = 0;
    qint64 m_firstFailedLine = 0;
    QString m_firstFailure;
    int m_headerLines = 0;
    qint64 m_otherLetterLines = 0;
    qint64 m_firstOtherLetterLine = 0;
    qint64 m_runOnLines = 0;
    qint64 m_firstRunOnLine = 0;
    QString m_firstRunOn;
    qint64 m_lineWarnings = 0;
    qint64 m_size = 0;
    qint64 m_charactersRead = 0;
    int m_lastProgress = -1;
};

#endif // HUBSPSTEXTREADER_H
