#ifndef MVSPSACTIVEPATTERNSETTINGS_H
#define MVSPSACTIVEPATTERNSETTINGS_H

#include "mvobjectsettings.h"
#include "mvpatternsymbols.h"

#include <QColor>

// The SPS active pattern's symbols (its shot and the receivers that recorded it) and whether an
// activation from the SPS spreadsheet centres the view on a shot out of sight. The image types
// and sizes come from the SPS receivers and shots.
class MVSpsActivePatternSettings : public MVObjectSettings, public MVPatternSymbols
{
public:
    MVSpsActivePatternSettings();

    // Absent attributes read as 0, an invalid colour, 0.0 and false.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;
    void setReceiverSymbol(int imageType, double pointSize) override;
    void setShotSymbol(int imageType, double pointSize) override;

    // Image types of MVNameSpace::drawPoint; sizes in scene units.
    int shotImageType() const { return m_shotImageType; }
    void setShotImageType(int type) { m_shotImageType = type; }
    QColor shotColor() const { return m_shotColor; }
    void setShotColor(const QColor &color) { m_shotColor = color; }
    double shotPointSize() const { return m_shotPointSize; }
    void setShotPointSize(double size) { m_shotPointSize = size; }
    int receiverImageType() const { return m_receiverImageType; }
    void setReceiverImageType(int type) { m_receiverImageType = type; }
    QColor receiverColor() const { return m_receiverColor; }
    void setReceiverColor(const QColor &color) { m_receiverColor = color; }
    double receiverPointSize() const { return m_receiverPointSize; }
    void setReceiverPointSize(double size) { m_receiverPointSize = size; }
    bool positionOnCenter() const { return m_positionOnCenter; }
    void setPositionOnCenter(bool on) { m_positionOnCenter = on; }

private:
    int m_shotImageType;
    QColor m_shotColor;
    double m_shotPointSize;
    int m_receiverImageType;
    QColor m_receiverColor;
    double m_receiverPointSize;
    bool m_positionOnCenter;
};

#endif // MVSPSACTIVEPATTERNSETTINGS_H
