#ifndef HUBSPSTEXTREADER_H
#define HUBSPSTEXTREADER_H

#include <asciicolumnformat.h>

#include <QVariant>
#include <QVector>

#include <functional>

class ExeSignalRequester;
class QIODevice;

// Reads the record lines of an SPS text file through a column format. The first firstLine()
// lines are passed over; with the line count applied reading stops lineCount() lines later.
// Empty lines and "H" header lines are skipped with the parse warning, like any line whose
// number columns do not convert. Bytes are Latin-1, so one byte is one column.
class HubSpsTextReader
{
public:
    enum Result { Read = 0, NotOpened = 1, Cancelled = 2 };

    // One value per column, in the format's order, then the 0-based line index.
    using RecordHandler = std::function<void(const QVector<QVariant> &values)>;

    explicit HubSpsTextReader(const AsciiColumnFormat &format);

    // None: nothing is reported.
    void setRequester(ExeSignalRequester *requester);
    // Asked before every line.
    void setCancelCheck(const std::function<bool()> &isCancelled);

    Result read(const QString &fileName, const RecordHandler &record);

    // The column of the SPS word; -1 when the format has none.
    int column(int word) const;
    int columnCount() const;

    // The column text by the coding; a null value when a number does not convert.
    static QVariant convert(const QStringRef &text, int coding);
    // The same for Latin-1 bytes (a null pointer: no column), with plain numbers converted
    // straight from the bytes and anything else through the text conversion.
    static QVariant convert(const char *text, int size, int coding);

private:
    class LineReader;

    bool parse(const char *line, int size, QVector<QVariant> *values) const;
    void readLine(LineReader *reader, const char **line, int *size);
    void warn(const QString &text) const;

    AsciiColumnFormat m_format;
    QVector<AsciiColumnWord> m_words;
    QVector<int> m_codings;
    ExeSignalRequester *m_requester = nullptr;
    std::function<bool()> m_isCancelled;
    qint64 m_size = 0;
    qint64 m_charactersRead = 0;
    int m_lastProgress = -1;
};

#endif // HUBSPSTEXTREADER_H
