#ifndef TDINTERACTIVETOOLSSETTINGS_H
#define TDINTERACTIVETOOLSSETTINGS_H

#include <QColor>

// Base of the interactive tools' region settings: the colour of the region.
class TDInteractiveToolsSettings
{
public:
    TDInteractiveToolsSettings();
    virtual ~TDInteractiveToolsSettings();

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

private:
    QColor m_color;
};

#endif // TDINTERACTIVETOOLSSETTINGS_H
