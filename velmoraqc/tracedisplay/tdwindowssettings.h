#ifndef TDWINDOWSSETTINGS_H
#define TDWINDOWSSETTINGS_H

#include <QColor>

// Colours common to both kinds of analysis window: the window's fill colour (set by the kind),
// whether it is filled and labelled, and the label colour.
class TDWindowsSettings
{
public:
    virtual ~TDWindowsSettings();

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    bool fill() const { return m_fill; }
    void setFill(bool fill) { m_fill = fill; }
    bool showLabel() const { return m_showLabel; }
    void setShowLabel(bool show) { m_showLabel = show; }
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color) { m_labelColor = color; }

protected:
    explicit TDWindowsSettings(const QColor &color);

private:
    QColor m_color;
    bool m_fill = true;
    bool m_showLabel = true;
    QColor m_labelColor = Qt::black;
};

#endif // TDWINDOWSSETTINGS_H
