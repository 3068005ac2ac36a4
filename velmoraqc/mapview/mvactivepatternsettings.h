#ifndef MVACTIVEPATTERNSETTINGS_H
#define MVACTIVEPATTERNSETTINGS_H

#include "mvobjectsettings.h"
#include "mvpatternsymbols.h"

#include <QColor>
#include <QStringList>

// How the seismogram on display is marked: the centre symbol (the shot of a shot gather, the
// receiver of a receiver gather), the pattern symbols, the label of attribute values beside the
// centre and whether an activation from elsewhere centres the view on it.
class MVActivePatternSettings : public MVObjectSettings, public MVPatternSymbols
{
public:
    MVActivePatternSettings();

    // Each attribute with an empty default: absent ones read as 0, an invalid colour, 0.0,
    // false and one empty label name.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    // The constructor's values, with the default label names of the project's keys kind.
    void reset() override;

    // The centre takes the shot symbol, the pattern points the receiver symbol, whatever the
    // keys kind: the dataset point pages choose which of their symbols goes where.
    void setReceiverSymbol(int imageType, double pointSize) override;
    void setShotSymbol(int imageType, double pointSize) override;

    // The real names of field record, source line and source point for shot keys, of receiver
    // line and receiver point for receiver keys.
    static QStringList labelAttributeNameList();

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
    bool showLabel() const { return m_showLabel; }
    void setShowLabel(bool show) { m_showLabel = show; }
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color) { m_labelColor = color; }
    QStringList labelAttributeNames() const { return m_labelAttributeNames; }
    void setLabelAttributeNames(const QStringList &names) { m_labelAttributeNames = names; }
    bool positionOnCenter() const { return m_positionOnCenter; }
    void setPositionOnCenter(bool on) { m_positionOnCenter = on; }

private:
    int m_shotImageType = 12;
    QColor m_shotColor = Qt::black;
    double m_shotPointSize = 15.0;
    int m_receiverImageType = 8;
    QColor m_receiverColor = QColor(0, 255, 0);
    double m_receiverPointSize = 15.0;
    bool m_showLabel = true;
    QColor m_labelColor = Qt::black;
    QStringList m_labelAttributeNames;
    bool m_positionOnCenter = false;
};

#endif // MVACTIVEPATTERNSETTINGS_H
