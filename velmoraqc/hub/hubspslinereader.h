#ifndef HUBSPSLINEREADER_H
#define HUBSPSLINEREADER_H

#include <QtGlobal>

#include <vector>

class QIODevice;

// Hands out the lines of an SPS text file from one buffer, without a copy per line. A line ends
// at LF, CR LF or a lone CR, as editors of every platform write them; a UTF-8 byte-order mark
// before the first line is passed over. A line longer than the bound is not kept: it is handed
// out empty and marked too long, so that one damaged line costs neither memory nor the file.
class HubSpsLineReader
{
public:
    // Far beyond any SPS record, which holds 80 characters.
    static const int MaximumLineLength = 1 << 20;

    explicit HubSpsLineReader(QIODevice *device, int maximumLineLength = MaximumLineLength,
                              int chunk = 1 << 20);

    bool atEnd();
    // The next line without its end, valid until the next call; false at the end.
    bool next(const char **line, int *size);
    // Whether the line last handed out was longer than the bound.
    bool isTooLong() const;
    // The characters of the line last handed out, its end not counted, also when too long.
    qint64 length() const;

private:
    // Moves the unread bytes to the front and reads more behind them.
    void fill();
    void skipByteOrderMark();

    QIODevice *m_device;
    const int m_maximumLineLength;
    const int m_chunk;
    std::vector<char> m_buffer;
    qint64 m_start = 0;
    qint64 m_end = 0;
    bool m_atEnd = false;
    bool m_markChecked = false;
    bool m_tooLong = false;
    qint64 m_length = 0;
};

#endif // HUBSPSLINEREADER_H
