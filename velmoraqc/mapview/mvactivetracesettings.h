#ifndef MVACTIVETRACESETTINGS_H
#define MVACTIVETRACESETTINGS_H

#include "mvobjectsettings.h"

#include <QColor>
#include <QStringList>

// The active trace marker's symbol and the header words shown for the active trace in the
// status bar, each pane with its text colour.
class MVActiveTraceSettings : public MVObjectSettings
{
public:
    MVActiveTraceSettings();

    // Absent attributes read as 0, an invalid colour, 0.0, false and one empty header word; the
    // text colours are then made as many as the header words ("#FF0000" for missing or empty
    // ones).
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    int imageType() const { return m_imageType; }
    void setImageType(int type) { m_imageType = type; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    double pointSize() const { return m_pointSize; }
    void setPointSize(double size) { m_pointSize = size; }
    QStringList headerWordNames() const { return m_headerWordNames; }
    void setHeaderWordNames(const QStringList &names) { m_headerWordNames = names; }
    QStringList textColorNames() const { return m_textColorNames; }
    void setTextColorNames(const QStringList &names) { m_textColorNames = names; }
    bool positionOnCenter() const { return m_positionOnCenter; }
    void setPositionOnCenter(bool on) { m_positionOnCenter = on; }

private:
    int m_imageType;
    QColor m_color;
    double m_pointSize;
    QStringList m_headerWordNames;
    QStringList m_textColorNames;
    bool m_positionOnCenter;
};

#endif // MVACTIVETRACESETTINGS_H
