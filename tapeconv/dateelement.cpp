/*
 * Builds an export element for a date, storing the 12 of DateBytes over the 2 that the base
 * constructor takes from FormatInteger16.
 */
#include "dateelement.h"

namespace tapeconv {

DateElement::DateElement(int header, int startByte, const QString &inputId, const QString &name,
                         int headerNumber, float scalar, bool useExt)
    : ExportElement(Date, header, startByte, FormatInteger16, name, headerNumber)
{
    m_inputId = inputId;
    m_scalar = scalar;
    m_useExt = useExt;
    setLengthInBits(DateBytes);
}

} // namespace tapeconv
