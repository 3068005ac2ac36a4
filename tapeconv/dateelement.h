#ifndef TAPECONV_DATEELEMENT_H
#define TAPECONV_DATEELEMENT_H

#include "exportelement.h"

namespace tapeconv {

// An output value (milliseconds since 1970 UTC) written as six 16-bit words:
// local year, month, day, hour, minute and second.
class DateElement : public ExportElement
{
public:
    DateElement(int header, int startByte, const QString &inputId, const QString &name,
                int headerNumber, float scalar, bool useExt);

    static const int DateBytes = 12;

protected:
    ConfigurationElement *copy() const override { return new DateElement(*this); }

private:
    DateElement(const DateElement &other) = default;
};

} // namespace tapeconv

#endif // TAPECONV_DATEELEMENT_H
