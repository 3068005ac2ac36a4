#ifndef TAPECONV_EXPORTELEMENT_H
#define TAPECONV_EXPORTELEMENT_H

#include "configurationelement.h"

namespace tapeconv {

// A value written into an output (SEG-Y) header: taken from an input element or a constant.
class ExportElement : public ConfigurationElement
{
public:
    // Written from the input element inputId.
    static ExportElement *linked(int header, int startByte, DataFormats format,
                                 const QString &inputId, const QString &name, int headerNumber,
                                 bool useExt, float scalar);
    // A constant value.
    static ExportElement *constant(int header, int startByte, DataFormats format, double value,
                                   const QString &name, int headerNumber);

    QString inputId() const { return m_inputId; }
    DataFormats format() const { return m_format; }
    // The value is multiplied by ten to this power; 0 means none.
    float scalar() const { return m_scalar; }
    double value() const { return m_value; }
    bool useExt() const { return m_useExt; }

protected:
    ExportElement(ElementType type, int header, int startByte, DataFormats format,
                  const QString &name, int headerNumber);
    ExportElement(const ExportElement &other) = default;
    ConfigurationElement *copy() const override { return new ExportElement(*this); }

    QString m_inputId;
    DataFormats m_format = FormatUnknown;
    float m_scalar = 0.0f;
    double m_value = 0.0;
    bool m_useExt = false;
};

} // namespace tapeconv

#endif // TAPECONV_EXPORTELEMENT_H
