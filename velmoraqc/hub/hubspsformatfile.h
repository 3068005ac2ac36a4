#ifndef HUBSPSFORMATFILE_H
#define HUBSPSFORMATFILE_H

#include "hubspsnamespace.h"

#include <QString>

// A column-format file (".sft"): the R, S and X formats as three blocks, CR LF between blocks.
// Results come back as values and texts; the caller decides how to show them.
class HubSpsFormatFile
{
public:
    HubSpsFormatFile();

    AsciiColumnFormat format(HubSpsNameSpace::Kind kind) const;
    void setFormat(HubSpsNameSpace::Kind kind, const AsciiColumnFormat &format);

    // Writes the three formats, replacing an existing file.
    bool save(const QString &fileName);
    // Reads the blocks in order, taken by position whatever their headers say. On a block the
    // reader refuses it stops: the blocks before it are loaded (loadedCount), later ones not.
    bool load(const QString &fileName);
    int loadedCount() const;

    // The translated text of the last failure, naming the file with native separators.
    QString lastError() const;

private:
    bool fail(const char *text, const QString &fileName);

    AsciiColumnFormat m_formats[HubSpsNameSpace::KindCount];
    int m_loaded = 0;
    QString m_lastError;
};

#endif // HUBSPSFORMATFILE_H
