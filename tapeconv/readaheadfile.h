#ifndef TAPECONV_READAHEADFILE_H
#define TAPECONV_READAHEADFILE_H

#include <QByteArray>
#include <QFile>

namespace tapeconv {

// A file opened for reading only, whose reads are served from blocks read at once: a tape is
// read trace by trace in a few kilobytes each, and QFile's own buffer of 16 KiB made a system
// call for every few traces, most of a small file's reading in this machine's kernel. The block
// grows from 64 KiB to 1 MiB while the reads go on in sequence, so that a check of the headers
// reads little; a read as large as the block goes straight to the file.
class ReadAheadFile : public QFile
{
public:
    ReadAheadFile();
    ~ReadAheadFile() override;

    // Opened unbuffered whatever MODE says: the blocks are the buffer.
    bool open(OpenMode mode) override;
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 readLineData(char *data, qint64 maxSize) override;

private:
    bool fill(qint64 offset);

    QByteArray m_block;
    qint64 m_blockStart = 0;
    qint64 m_blockBytes = 0;
};

} // namespace tapeconv

#endif // TAPECONV_READAHEADFILE_H
