#ifndef TAPECONV_HEADERDECODING_H
#define TAPECONV_HEADERDECODING_H

#include "headerconfiguration.h"

#include <QVariant>
#include <QtGlobal>

#include <functional>

namespace tapeconv {

class ConfigurationElement;

// The bytes of one header block: its start and the bytes held from there on.
struct BlockBytes
{
    const uchar *data = nullptr;
    int available = 0;
};

// Finds the block of a HeaderKind and number.
using BlockLocator = std::function<BlockBytes(int kind, int number)>;

// All digits (half-bytes) are 15, read forward from bytes.
bool isEscapeValue(const uchar *bytes, bool aligned, int digits);
// BCD digits; halves of 10 to 15 count with their face value.
quint32 decodeBcd(const uchar *bytes, bool aligned, int digits, bool bigEndian);
// Sign-and-magnitude (or unsigned) binary fixed point; a set sign with zero magnitude gives -0.0.
double decodeBinary(const uchar *bytes, int count, bool isSigned, int maximumPower, bool bigEndian);
qint64 decodeTwosComplement(const uchar *bytes, int count, bool bigEndian);
void reverseBytes(uchar *bytes, int count);
// An IEEE single, high-order byte first after reversal for the reversed byte order.
double decodeIeee(const uchar *bytes, bool bigEndian);

// The value of an element (a double), number 0 standing for the element's own header
// number; an invalid QVariant for elements that are not BCD, BIN or IEEE.
QVariant decodeElement(const ConfigurationElement *element, int number, bool useExtensions,
                       bool bigEndian, const BlockLocator &block);

// decodeElement's value as a number: 0 where it is invalid. Without the QVariant, for the fields
// a conversion reads by the dozen from every trace.
double decodeNumber(const ConfigurationElement *element, int number, bool useExtensions,
                    bool bigEndian, const BlockLocator &block);

// Where the value of an element lies when its own bytes give it whole, no escape or continuation
// being followed: found once for a layout, read from every trace.
struct FieldPlace
{
    int kind = 0;
    int number = 0;
    int start = 0;
    int span = 0;
};

// The place of ELEMENT's value as decodeNumber reads it with NUMBER and USEEXTENSIONS; false for
// an element read otherwise (no number, or one whose links are followed).
bool ownFieldPlace(const ConfigurationElement *element, int number, bool useExtensions,
                   FieldPlace *place);
// decodeNumber's value of an element with a place, from the bytes of the block at that place.
double decodeOwnField(const ConfigurationElement *element, const FieldPlace &place,
                      const BlockBytes &bytes, bool bigEndian);

// The locator of the blocks of a header or a trace (anything with block() and bigEndian()).
template<class Blocks> BlockLocator blockLocatorOf(const Blocks &blocks)
{
    return [&blocks](int kind, int blockNumber) {
        BlockBytes bytes;
        bytes.data = blocks.block(kind, blockNumber, &bytes.available);
        return bytes;
    };
}

// decodeElement over the blocks of a header or a trace.
template<class Blocks>
QVariant decodeElementOf(const Blocks &blocks, const ConfigurationElement *element, int number,
                         bool useExtensions)
{
    return decodeElement(element, number, useExtensions, blocks.bigEndian(),
                         blockLocatorOf(blocks));
}

// The element of the current input layout named id, through the source's own value(); the text
// "error" for an unknown id.
template<class Source>
QVariant decodeElementNamed(const Source &source, const QString &id, int number, bool useExtensions)
{
    const ConfigurationElement *element = HeaderConfiguration::instance()->element(id);
    if (!element)
        return QVariant(QStringLiteral("error"));
    return source.value(element, number, useExtensions);
}

} // namespace tapeconv

#endif // TAPECONV_HEADERDECODING_H
