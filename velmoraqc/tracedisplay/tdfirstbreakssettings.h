#ifndef TDFIRSTBREAKSSETTINGS_H
#define TDFIRSTBREAKSSETTINGS_H

#include <QColor>
#include <QPixmap>

// The first-break markers: their colour and the 10 by 10 swatch drawn at every trace, which
// follows the colour.
class TDFirstBreaksSettings
{
public:
    TDFirstBreaksSettings();

    QColor color() const { return m_color; }
    // Also repaints the swatch.
    void setColor(const QColor &color);
    QPixmap swatch() const { return m_swatch; }

private:
    QColor m_color;
    QPixmap m_swatch;
};

#endif // TDFIRSTBREAKSSETTINGS_H
