/*
 * Answers requests for file-level header fields, given an element or an id, by passing this header
 * to the decoding functions shared with traces.
 */
#include "abstractheader.h"

#include "headerdecoding.h"

namespace tapeconv {

AbstractHeader::AbstractHeader() = default;

AbstractHeader::~AbstractHeader() = default;

QVariant AbstractHeader::value(const ConfigurationElement *element, int headerNumber,
                               bool useExtensions) const
{
    return decodeElementOf(*this, element, headerNumber, useExtensions);
}

QVariant AbstractHeader::value(const QString &id, int headerNumber, bool useExtensions) const
{
    return decodeElementNamed(*this, id, headerNumber, useExtensions);
}

} // namespace tapeconv
