#include "abstractheader.h"

#include "headerconfiguration.h"
#include "headerdecoding.h"

namespace tapeconv {

AbstractHeader::AbstractHeader() = default;

AbstractHeader::~AbstractHeader() = default;

QVariant AbstractHeader::value(const ConfigurationElement *element, int headerNumber,
                               bool useExtensions) const
{
    return decodeElement(element, headerNumber, useExtensions, m_bigEndian,
                         [this](int kind, int number) {
                             BlockBytes bytes;
                             bytes.data = block(kind, number, &bytes.available);
                             return bytes;
                         });
}

QVariant AbstractHeader::value(const QString &id, int headerNumber, bool useExtensions) const
{
    const ConfigurationElement *element = HeaderConfiguration::instance()->element(id);
    if (!element)
        return QVariant(QStringLiteral("error"));
    return value(element, headerNumber, useExtensions);
}

} // namespace tapeconv
