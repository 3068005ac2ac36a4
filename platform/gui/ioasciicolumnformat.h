#ifndef IOASCIICOLUMNFORMAT_H
#define IOASCIICOLUMNFORMAT_H

#include "gui_global.h"

#include <QString>

class QIODevice;

// A column format block on a device: a header line, "firstLine;applyLineCount;lineCount",
// then "name;first;last" per word; UTF-8, CR LF, no empty line inside.
class GUI_EXPORT IOAsciiColumnFormat
{
public:
    explicit IOAsciiColumnFormat(QIODevice *device);
    virtual ~IOAsciiColumnFormat();

    QIODevice *device() const;
    void setHeader(const QString &header);
    QString header() const;

private:
    QIODevice *m_device;
    QString m_header;
};

#endif // IOASCIICOLUMNFORMAT_H
