/*
 * Builds export elements through two factories over one protected constructor, which fills the
 * fields both share. linked() leaves m_value at 0.0 and constant() leaves the input id empty;
 * ExportConfiguration::writeElement goes by m_value to choose which attributes to write. The
 * caller owns the element that either returns.
 */
#include "exportelement.h"

namespace tapeconv {

ExportElement::ExportElement(ElementType type, int header, int startByte, DataFormats format,
                             const QString &name, int headerNumber)
    : ConfigurationElement(type)
    , m_format(format)
{
    setHeader(header);
    setStartByte(startByte);
    setLabel(name);
    setHeaderNumber(headerNumber);
    // Stores 0 for a format without a fixed size, such as FormatUnknown.
    setLengthInBits(dataFormatSize(format));
}

ExportElement *ExportElement::linked(int header, int startByte, DataFormats format,
                                     const QString &inputId, const QString &name, int headerNumber,
                                     bool useExt, float scalar)
{
    auto *element = new ExportElement(Export, header, startByte, format, name, headerNumber);
    element->m_inputId = inputId;
    element->m_useExt = useExt;
    element->m_scalar = scalar;
    return element;
}

ExportElement *ExportElement::constant(int header, int startByte, DataFormats format, double value,
                                       const QString &name, int headerNumber)
{
    auto *element = new ExportElement(Export, header, startByte, format, name, headerNumber);
    element->m_value = value;
    return element;
}

} // namespace tapeconv
