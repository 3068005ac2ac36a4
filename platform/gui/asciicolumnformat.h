#ifndef ASCIICOLUMNFORMAT_H
#define ASCIICOLUMNFORMAT_H

#include "asciicolumnword.h"
#include "gui_global.h"

#include <QMetaType>
#include <QVector>

// Ordered words of fixed-column text lines, the first line to read and optionally how
// many lines.
class GUI_EXPORT AsciiColumnFormat
{
public:
    AsciiColumnFormat();

    QVector<AsciiColumnWord> words() const;
    int count() const;
    AsciiColumnWord word(int index) const;
    void addWord(const AsciiColumnWord &word);
    void insertWord(int index, const AsciiColumnWord &word);
    void setWord(int index, const AsciiColumnWord &word);
    void removeWord(int index);
    void clear();
    // Position of the word of that name (exact), -1 when absent.
    int index(const QString &name) const;
    QStringList names() const;

    int firstLine() const;
    void setFirstLine(int line);
    bool isApplyLineCount() const;
    void setApplyLineCount(bool on);
    int lineCount() const;
    void setLineCount(int count);

    bool operator==(const AsciiColumnFormat &other) const;
    bool operator!=(const AsciiColumnFormat &other) const { return !(*this == other); }

private:
    QVector<AsciiColumnWord> m_words;
    int m_firstLine = 0;
    bool m_applyLineCount = false;
    int m_lineCount = 0;
};

Q_DECLARE_METATYPE(AsciiColumnFormat)

#endif // ASCIICOLUMNFORMAT_H
