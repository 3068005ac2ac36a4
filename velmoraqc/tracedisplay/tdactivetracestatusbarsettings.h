#ifndef TDACTIVETRACESTATUSBARSETTINGS_H
#define TDACTIVETRACESTATUSBARSETTINGS_H

#include <QColor>
#include <QStringList>

// The active trace: its highlight colour, the header words the status bar shows for it with one
// text colour name per word, and whether an activation from the map centres the view on it.
class TDActiveTraceStatusBarSettings
{
public:
    TDActiveTraceStatusBarSettings();

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QStringList headerWordNames() const { return m_headerWordNames; }
    void setHeaderWordNames(const QStringList &names) { m_headerWordNames = names; }
    // Index for index with headerWordNames().
    QStringList textColorNames() const { return m_textColorNames; }
    void setTextColorNames(const QStringList &names) { m_textColorNames = names; }
    bool positionOnCenter() const { return m_positionOnCenter; }
    void setPositionOnCenter(bool onCenter) { m_positionOnCenter = onCenter; }

    // The text colour of a word that has none.
    static QString defaultTextColorName();

private:
    QColor m_color;
    QStringList m_headerWordNames;
    QStringList m_textColorNames;
    bool m_positionOnCenter = true;
};

#endif // TDACTIVETRACESTATUSBARSETTINGS_H
