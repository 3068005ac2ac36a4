#ifndef TAPECONV_ABSTRACTFILE_H
#define TAPECONV_ABSTRACTFILE_H

#include "readaheadfile.h"
#include "tapeconv_global.h"

#include <QVariant>

namespace tapeconv {

class AbstractHeader;
class AbstractTrace;
class ConfigurationElement;

// A field tape read trace by trace, with header fields found through the current input layout.
class TAPECONV_EXPORT AbstractFile
{
public:
    AbstractFile();
    virtual ~AbstractFile();

    // Closes what was open, opens and recognises path, reads its headers; true on success.
    virtual bool loadFile(const QString &path) = 0;
    // Rewinds (forgetting the index) and closes the file; headers and file name stay.
    virtual void close();
    // Opens the file again after pause().
    virtual bool reopen();
    // Closes the file, keeping name, headers, index and position in the trace sequence.
    virtual void pause();
    virtual void reset(bool keepIndex) = 0;
    // Forgets the file.
    virtual void clear() = 0;
    virtual void indexFile(bool force);
    // A header field; headerNumber 0 stands for the element's own. The text "error" for an
    // element of no header kind.
    virtual QVariant field(const ConfigurationElement *element, int headerNumber = 0,
                           bool useExtensions = true) const;
    // The element of that id in the current input layout; the text "error" when unknown.
    virtual QVariant field(const QString &id, int headerNumber = 0,
                           bool useExtensions = true) const;
    // field() as a number, 0 where it holds none; a trace's own fields straight from its bytes.
    double number(const ConfigurationElement *element, int headerNumber = 0,
                  bool useExtensions = true) const;
    virtual bool nextTrace(bool seek) = 0;
    virtual bool loadTrace(int index) = 0;
    virtual bool previousTrace() = 0;

    bool isOpen() const;
    // The owner may read and write the file.
    bool isWritable() const;
    // Gives the owner read and write permission.
    bool setWritable();
    const AbstractHeader *header() const { return m_header; }
    const AbstractTrace *trace() const { return m_trace; }
    int traces() const { return m_traces; }
    int currentTraceNumber() const { return m_currentTraceNumber; }
    QString fileName() const { return m_file.fileName(); }

protected:
    AbstractHeader *m_header = nullptr;
    AbstractTrace *m_trace = nullptr;
    int m_traces = 0;
    ReadAheadFile m_file;
    int m_currentTraceNumber = 0;

private:
    AbstractFile(const AbstractFile &) = delete;
    AbstractFile &operator=(const AbstractFile &) = delete;
};

} // namespace tapeconv

#endif // TAPECONV_ABSTRACTFILE_H
