#ifndef MVBINATTRIBUTESSETTINGS_H
#define MVBINATTRIBUTESSETTINGS_H

#include "mvobjectsettings.h"

#include <QColor>

// The colour of the chosen bin's outline.
class MVBinAttributesSettings : public MVObjectSettings
{
public:
    MVBinAttributesSettings();

    // An absent colour reads as an invalid one.
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

private:
    QColor m_color;
};

#endif // MVBINATTRIBUTESSETTINGS_H
