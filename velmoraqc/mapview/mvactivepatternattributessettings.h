#ifndef MVACTIVEPATTERNATTRIBUTESSETTINGS_H
#define MVACTIVEPATTERNATTRIBUTESSETTINGS_H

#include "mvattributecolorsettings.h"
#include "mvobjectsettings.h"

#include <QColor>
#include <QStringList>

// How the active pattern attributes are drawn: the centre point's symbol, the pattern points'
// symbol, the label, the attribute shown and, per attribute word, its palette, custom colour
// range, clip limits and histogram column count.
//
// The per-attribute operations presume that the name has an entry; for a name without one the
// readers give the defaults of a new entry and the setters change nothing
// (MVAttributeColorSettings).
class MVActivePatternAttributesSettings : public MVObjectSettings
{
public:
    MVActivePatternAttributesSettings();
    ~MVActivePatternAttributesSettings() override;

    // Without defaults: a missing attribute reads as 0, an empty text or an invalid colour.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    // The symbols, the label and every attribute's entry back to their defaults; the attribute
    // names and the current attribute stay.
    void reset() override;

    int shotImageType() const { return m_shotImageType; }
    void setShotImageType(int type) { m_shotImageType = type; }
    QColor shotColor() const { return m_shotColor; }
    void setShotColor(const QColor &color) { m_shotColor = color; }
    double shotPointSize() const { return m_shotPointSize; }
    void setShotPointSize(double size) { m_shotPointSize = size; }
    QString currentAttributeName() const { return m_currentAttributeName; }
    void setCurrentAttributeName(const QString &name) { m_currentAttributeName = name; }
    int attributeImageType() const { return m_attributeImageType; }
    void setAttributeImageType(int type) { m_attributeImageType = type; }
    double attributePointSize() const { return m_attributePointSize; }
    void setAttributePointSize(double size) { m_attributePointSize = size; }
    bool showLabel() const { return m_showLabel; }
    void setShowLabel(bool show) { m_showLabel = show; }
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color) { m_labelColor = color; }

    QStringList attributeNames() const { return m_colors.attributeNames(); }
    // Names that stay keep their entries, new names get default ones, the others are dropped.
    void setAttributeNames(const QStringList &names) { m_colors.setAttributeNames(names); }
    bool hasAttribute(const QString &name) const { return m_colors.contains(name); }
    const MVAttributeColorSettings &attributeColors() const { return m_colors; }

    Palette palette(const QString &name) const { return m_colors.palette(name); }
    void setPalette(const QString &name, const Palette &palette);
    bool applyCustomRange(const QString &name) const;
    void setApplyCustomRange(const QString &name, bool apply);
    double minimum(const QString &name) const { return m_colors.entry(name).minimum; }
    double maximum(const QString &name) const { return m_colors.entry(name).maximum; }
    void setRange(const QString &name, double minimum, double maximum);
    double clipMinimum(const QString &name) const { return m_colors.entry(name).clipMinimum; }
    double clipMaximum(const QString &name) const { return m_colors.entry(name).clipMaximum; }
    void setClipRange(const QString &name, double clipMinimum, double clipMaximum);
    int histogramColumnCount(const QString &name) const;
    void setHistogramColumnCount(const QString &name, int count);
    // Half the palette's picks: a discrete palette's class count.
    int paletteClassCount(const QString &name) const { return m_colors.paletteClassCount(name); }

private:
    int m_shotImageType;
    QColor m_shotColor;
    double m_shotPointSize;
    QString m_currentAttributeName;
    int m_attributeImageType;
    double m_attributePointSize;
    bool m_showLabel;
    QColor m_labelColor;
    MVAttributeColorSettings m_colors;
};

#endif // MVACTIVEPATTERNATTRIBUTESSETTINGS_H
