/*
 * Checks how header fields turn into numbers, from single byte patterns up to elements linked in
 * chains. The first tests call the low-level decoders directly on short byte arrays; most of the
 * later ones lay bytes out in Blocks, build elements that say where a field sits, and pass both to
 * decode(). That helper gets a value by two or three routes and requires identical bits, so these
 * tests also hold the routes to one another. Elements are linked by raw pointer while unique_ptrs
 * in the tests own them, so a linked element has to stay alive as long as its chain is decoded.
 */
#include "bcdelement.h"
#include "binelement.h"
#include "dateelement.h"
#include "headerdecoding.h"
#include "ieeeelement.h"

#include <QHash>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace tapeconv;

namespace {

// Takes ints because a braced list of signed chars would reject constants such as 0xff as
// narrowing; the cast below keeps the low byte.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// The pointer refers to the array's own storage, so it is good only while the array lives. A
// temporary array passed here lasts to the end of the full expression, which is enough for a
// decoder called in that same expression.
const uchar *data(const QByteArray &bytes)
{
    return reinterpret_cast<const uchar *>(bytes.constData());
}

// A binary fixed-point field and the value it holds.
struct BinaryField
{
    QByteArray bytes;
    bool isSigned;
    // Exponent of the highest magnitude bit. With isSigned the top bit is the sign and this weight
    // belongs to the bit after it: 0x85 with power 5 is minus, 2^1 and 2^-1, so -2.5.
    int power;
    bool bigEndian;
    double expected;

    double decoded() const
    {
        return decodeBinary(data(bytes), bytes.size(), isSigned, power, bigEndian);
    }
};

// Header blocks by kind (one block of each kind, number 0).
struct Blocks
{
    QHash<int, QByteArray> byKind;

    // The returned function captures this, so the Blocks object must outlive it and stay where it
    // is. A kind that was not set, or a number other than 0, yields a default BlockBytes, which is
    // how the tests present a missing block.
    BlockLocator locator() const
    {
        return [this](int kind, int number) {
            BlockBytes bytes;
            if (number == 0 && byKind.contains(kind)) {
                // In a const method the hash's operator[] returns a QByteArray by value, but that
                // copy shares the stored buffer, so the pointer stays good after the temporary is
                // gone, until the block is changed.
                bytes.data = reinterpret_cast<const uchar *>(byKind[kind].constData());
                bytes.available = byKind[kind].size();
            }
            return bytes;
        };
    }
    void set(int kind, int offset, const QByteArray &field)
    {
        // The non-const operator[] inserts an empty array for a new kind, which the next step
        // turns into a block of 32 zero bytes.
        QByteArray &block = byKind[kind];
        if (block.isEmpty())
            block = QByteArray(32, '\0');
        // Replaces as many bytes as it writes, so a field that ends within the 32 bytes leaves the
        // size alone and keeps what earlier calls put elsewhere in the block.
        block.replace(offset, field.size(), field);
    }
};

std::unique_ptr<BCDElement> bcd(int header, int start, int bits, bool aligned)
{
    auto e = std::make_unique<BCDElement>();
    e->setHeader(header);
    // Together with the 0 that decode() passes, -1 leads to block number 0, the only number the
    // locator serves; a later test checks this through place.number.
    e->setHeaderNumber(-1);
    e->setStartByte(start);
    e->setLengthInBits(bits);
    e->setAligned(aligned);
    return e;
}

// The lowest bit's weight follows from bits and power: 24 signed bits with power 22 end at 2^0, a
// whole number, while 40 signed bits with power 22 end at 2^-16 and so carry a fraction.
std::unique_ptr<BINElement> bin(int header, int start, int bits, bool isSigned, int power)
{
    auto e = std::make_unique<BINElement>();
    e->setHeader(header);
    e->setHeaderNumber(-1);
    e->setStartByte(start);
    e->setLengthInBits(bits);
    e->setSigned(isSigned);
    e->setMaximumPower(power);
    return e;
}

// The value decoded, after a check that the numeric form, and the field read at its place where
// it has one, give the same bits.
double decode(const ConfigurationElement *e, const Blocks &blocks, bool useExt,
              bool bigEndian = true)
{
    const double value = decodeElement(e, 0, useExt, bigEndian, blocks.locator()).toDouble();
    const double number = decodeNumber(e, 0, useExt, bigEndian, blocks.locator());
    // Compares the bytes of the doubles because == would let 0.0 pass for -0.0 and would reject
    // two equal NaNs.
    EXPECT_EQ(std::memcmp(&value, &number, sizeof value), 0) << value << " as a number " << number;
    FieldPlace place;
    // Where a link is followed the result may come from another element's bytes, so there is no
    // single place to compare and this third route is skipped.
    if (ownFieldPlace(e, 0, useExt, &place)) {
        const double own =
            decodeOwnField(e, place, blocks.locator()(place.kind, place.number), bigEndian);
        EXPECT_EQ(std::memcmp(&value, &own, sizeof value), 0) << value << " at its place " << own;
    }
    return value;
}

} // namespace

TEST(HeaderDecoding, BcdDigitsInBothByteOrders)
{
    struct Case
    {
        QByteArray bytes;
        // Aligned digits start at the first half byte. Otherwise the first half is skipped: 0x41
        // 0x23 with three digits reads 1, 2, 3 and ignores the 4.
        bool aligned;
        int digits;
        bool bigEndian;
        quint32 expected;
    };
    // Little-endian input is read as if its bytes were swapped before the digits are picked: 0x41
    // 0x23 becomes 0x23 0x41, and without its first half gives 341. Halves above 9 still weigh by
    // position, so 0xffff is 15000 + 1500 + 150 + 15 = 16665.
    const std::vector<Case> cases = {
        { bytesOf({ 0x41, 0x23 }), false, 3, true, 123 },
        { bytesOf({ 0x41, 0x23 }), false, 3, false, 341 },
        { bytesOf({ 0x12, 0x34 }), true, 4, true, 1234 },
        { bytesOf({ 0x12, 0x34 }), true, 4, false, 3412 },
        { bytesOf({ 0x80, 0x58 }), true, 4, true, 8058 },
        { bytesOf({ 0x58, 0x80 }), true, 4, false, 8058 },
        { bytesOf({ 0xfa }), true, 2, true, 160 }, // halves of 10 to 15 count with face value
        { bytesOf({ 0x07 }), false, 1, true, 7 },
        { bytesOf({ 0xff, 0xff }), true, 4, true, 16665 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeBcd(data(c.bytes), c.aligned, c.digits, c.bigEndian), c.expected)
            << c.bytes.toHex().constData() << " aligned " << c.aligned << " be " << c.bigEndian;
}

TEST(HeaderDecoding, BinaryFixedPoint)
{
    // The 40-bit cases end at 2^-16, so 0x078000 = 491520 stands for 491520 / 65536 = 7.5. Setting
    // only the top bit turns this into -7.5, which shows that decodeBinary() reads sign and
    // magnitude, not two's complement.
    const std::vector<BinaryField> cases = {
        { bytesOf({ 0x85 }), true, 5, true, -2.5 },
        { bytesOf({ 0x10 }), false, 3, true, 1.0 },
        { bytesOf({ 0x08 }), false, 3, true, 0.5 },
        { bytesOf({ 0x40 }), false, -3, true, 0.0625 },
        { bytesOf({ 0x00, 0x07, 0xd0 }), false, 23, true, 2000.0 },
        { bytesOf({ 0xd0, 0x07, 0x00 }), false, 23, false, 2000.0 },
        { bytesOf({ 0x00, 0x00, 0x07, 0x80, 0x00 }), true, 22, true, 7.5 },
        { bytesOf({ 0x80, 0x00, 0x07, 0x80, 0x00 }), true, 22, true, -7.5 },
    };
    for (const BinaryField &c : cases)
        EXPECT_DOUBLE_EQ(c.decoded(), c.expected) << c.bytes.toHex().constData();
    const QByteArray negativeZero = bytesOf({ 0x80 });
    const double zero = decodeBinary(data(negativeZero), 1, true, 4, true);
    EXPECT_EQ(zero, 0.0);
    // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign needs its own check. Continuations
    // depend on it when the main field is zero but negative.
    EXPECT_TRUE(std::signbit(zero));
}

// The sum of the bits' weights from the highest down, each addition rounding, to the bit: for
// fields of up to 64 bits whose weights are normal doubles, whose exact part is taken at once, and
// for those reaching below them. A 64-bit field rounds as those additions do (2^54 + 3 gives
// 2^54, not the nearest double 2^54 + 4).
TEST(HeaderDecoding, BinaryFixedPointToTheBit)
{
    // Doubles from 2^54 on lie 4 apart. For 2^54 + 3, adding 2 is a tie that goes to the even
    // 2^54, and adding 1 is then too small to count. For 56 set bits, the 53 highest fill the
    // mantissa, the next bit is a tie that rounds up to 2^56, and the last two no longer matter.
    // The field with power -1000 ends at 2^(-1000 - 31) = 2^-1031, a denormal.
    const std::vector<BinaryField> cases = {
        { bytesOf({ 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }), false, 47, true, 0x1.fffffffffffep+47 },
        { bytesOf({ 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }), true, 46, true, -0x1.fffffffffffcp+46 },
        { bytesOf({ 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }), false, 55, true, 0x1p+56 },
        { bytesOf({ 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }), true, 62, true, 0x1p+63 },
        { bytesOf({ 0x00, 0x00, 0x00, 0x01 }), false, -1000, true, 0x0.008p-1022 },
        { bytesOf({ 0x01, 0x80 }), true, 4, false, -0x1p-10 },
        { bytesOf({ 0x80, 0x00, 0x00, 0x00, 0x00, 0x00 }), true, 0, true, -0.0 },
        { bytesOf({ 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03 }), false, 63, true, 0x1p+54 },
        { bytesOf({ 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff }), false, 63, true, 0x1p+64 },
        { bytesOf({ 0x9e, 0x37, 0x79, 0xb9, 0x7f, 0x4a, 0x7c, 0x15 }), false, 63, true,
          0x1.3c6ef372fe95p+63 },
        { bytesOf({ 0x15, 0x7c, 0x4a, 0x7f, 0xb9, 0x79, 0x37, 0x9e }), false, 63, false,
          0x1.3c6ef372fe95p+63 },
        { bytesOf({ 0x80, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 }), true, 62, true, -0x1p+53 },
    };
    for (const BinaryField &c : cases) {
        const double value = c.decoded();
        EXPECT_EQ(value, c.expected) << c.bytes.toHex().constData();
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << c.bytes.toHex().constData();
    }
}

TEST(HeaderDecoding, TwosComplement)
{
    struct Case
    {
        QByteArray bytes;
        bool bigEndian;
        qint64 expected;
    };
    // The sign comes from the top bit of the field's own width, not of a 32-bit or 64-bit word:
    // 0xfffffe in three bytes is 16777214 - 2^24 = -2.
    const std::vector<Case> cases = {
        { bytesOf({ 0xff, 0xff, 0xfe }), true, -2 },
        { bytesOf({ 0xfe, 0xff, 0xff }), false, -2 },
        { bytesOf({ 0x00, 0x00, 0x05 }), true, 5 },
        { bytesOf({ 0x80, 0x00, 0x00 }), true, -8388608 },
        { bytesOf({ 0x7f, 0xff, 0xff, 0xff }), true, 2147483647 },
        { bytesOf({ 0xff }), true, -1 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(decodeTwosComplement(data(c.bytes), c.bytes.size(), c.bigEndian), c.expected)
            << c.bytes.toHex().constData();
}

TEST(HeaderDecoding, EscapeValuesAndByteReversal)
{
    EXPECT_TRUE(isEscapeValue(data(bytesOf({ 0xff, 0xff })), true, 4));
    EXPECT_FALSE(isEscapeValue(data(bytesOf({ 0xff, 0xfe })), true, 4));
    // Without alignment the first half byte does not count, so the 8 in 0x8f is ignored and the
    // remaining three halves are all 0xf. In 0xf8 0xff the 8 is the first counted digit, so that
    // field is no escape.
    EXPECT_TRUE(isEscapeValue(data(bytesOf({ 0x8f, 0xff })), false, 3));
    EXPECT_FALSE(isEscapeValue(data(bytesOf({ 0xf8, 0xff })), false, 3));
    // With no digits there is nothing that could differ from 0xf, so the answer is true whatever
    // the byte holds.
    EXPECT_TRUE(isEscapeValue(data(bytesOf({ 0x00 })), true, 0));

    QByteArray bytes = bytesOf({ 1, 2, 3, 4 });
    reverseBytes(reinterpret_cast<uchar *>(bytes.data()), 4);
    EXPECT_EQ(bytes, bytesOf({ 4, 3, 2, 1 }));
}

TEST(HeaderDecoding, IeeeElementInBothByteOrders)
{
    Blocks blocks;
    blocks.set(TraceHeaderExtension, 4, bytesOf({ 0x3f, 0xc0, 0x00, 0x00 }));
    // The bytes of 0xbfc00000, -1.5, stored lowest first; the field at 4 holds 0x3fc00000, 1.5,
    // highest first.
    blocks.set(TraceHeaderExtension, 8, bytesOf({ 0x00, 0x00, 0xc0, 0xbf }));
    IEEEElement stored;
    stored.setHeader(TraceHeaderExtension);
    stored.setStartByte(4);
    stored.setLengthInBits(8); // ignored: always 32 bits
    EXPECT_EQ(stored.lengthInBits(), 32);
    EXPECT_DOUBLE_EQ(decode(&stored, blocks, false), 1.5);
    IEEEElement reversed;
    reversed.setHeader(TraceHeaderExtension);
    reversed.setStartByte(8);
    EXPECT_DOUBLE_EQ(decode(&reversed, blocks, false, false), -1.5);
}

TEST(HeaderDecoding, EscapeToTheExtensionElement)
{
    auto fileNumber = bcd(GeneralHeader1, 0, 16, true);
    auto expanded = bin(GeneralHeader2, 0, 24, false, 23);
    // With false as the second argument the linked element replaces this one when its field holds
    // the escape value; with true, as in later tests, it continues the field and is added to it.
    fileNumber->setLink(expanded.get(), false);
    Blocks blocks;
    blocks.set(GeneralHeader1, 0, bytesOf({ 0xff, 0xff }));
    blocks.set(GeneralHeader2, 0, bytesOf({ 0x01, 0x86, 0xa0 })); // 100000
    EXPECT_DOUBLE_EQ(decode(fileNumber.get(), blocks, true), 100000.0);
    // Without extensions the link is ignored and the escape digits count at face value, 16665. In
    // the last case below the digits are no escape, so the main field wins even with extensions
    // on.
    EXPECT_DOUBLE_EQ(decode(fileNumber.get(), blocks, false), 16665.0);
    blocks.set(GeneralHeader1, 0, bytesOf({ 0x01, 0x00 }));
    EXPECT_DOUBLE_EQ(decode(fileNumber.get(), blocks, true), 100.0);
}

TEST(HeaderDecoding, ReceiverPointEscapesOnItsOwnBytesOnly)
{
    auto line = bin(TraceHeaderExtension, 0, 24, true, 22);
    auto point = bin(TraceHeaderExtension, 3, 24, true, 22);
    auto lineExt = bin(TraceHeaderExtension, 10, 40, true, 22);
    auto pointExt = bin(TraceHeaderExtension, 15, 40, true, 22);
    line->setLink(lineExt.get(), false);
    point->setLink(pointExt.get(), false);
    Blocks blocks;
    // Line and point lie next to each other in bytes 0 to 2 and 3 to 5. Only the point is all ones
    // here, so a check reaching beyond a field's own bytes would give a wrong line or point.
    blocks.set(TraceHeaderExtension, 0, bytesOf({ 0x00, 0x00, 0x05, 0xff, 0xff, 0xff }));
    blocks.set(TraceHeaderExtension, 10, bytesOf({ 0x00, 0x00, 0x09, 0x00, 0x00 }));
    blocks.set(TraceHeaderExtension, 15, bytesOf({ 0x00, 0x01, 0x2c, 0x80, 0x00 })); // 300.5
    EXPECT_DOUBLE_EQ(decode(line.get(), blocks, true), 5.0);
    EXPECT_DOUBLE_EQ(decode(point.get(), blocks, true), 300.5);

    // Rewrites only bytes 0 to 5; the two extension fields keep their values from above, so the
    // line now gets 9 from its extension.
    blocks.set(TraceHeaderExtension, 0, bytesOf({ 0xff, 0xff, 0xff, 0x00, 0x00, 0x07 }));
    EXPECT_DOUBLE_EQ(decode(line.get(), blocks, true), 9.0);
    EXPECT_DOUBLE_EQ(decode(point.get(), blocks, true), 7.0);
    // Read as itself, 0xffffff is -1: a signed element whose last bit is worth 2^0 decodes here as
    // two's complement, unlike the fields with fraction bits in the next tests.
    EXPECT_DOUBLE_EQ(decode(line.get(), blocks, false), -1.0);
}

TEST(HeaderDecoding, ContinuationTakesTheSignOfTheMainField)
{
    // A descale multiplier: sign and 2^4 .. 2^-2 in the main byte, 2^-3 .. 2^-10 in the next.
    auto main = bin(ScanTypeHeader, 7, 8, true, 4);
    auto rest = bin(ScanTypeHeader, 6, 8, false, -3);
    main->setLink(rest.get(), true);
    // Whole-number parts with a continuation of 0.5 (written in the low byte as 2^-1 of the
    // main byte's last bit plus nothing below).
    struct Case
    {
        int mainByte;
        int restByte;
        double expected;
    };
    // The pair 0x80, 0x80 is the delicate one: the main part is -0.0, so a test for a value below
    // zero would miss the sign and give 0.125 instead of -0.125.
    const std::vector<Case> cases = {
        { 0x00, 0x00, 0.0 },    { 0x02, 0x00, 0.5 },    { 0x82, 0x00, -0.5 },
        { 0x0c, 0x00, 3.0 },    { 0x0e, 0x00, 3.5 },    { 0x8e, 0x00, -3.5 },
        { 0x00, 0x80, 0.125 },  { 0x80, 0x80, -0.125 }, { 0x04, 0x80, 1.125 },
        { 0x84, 0x80, -1.125 },
    };
    for (const Case &c : cases) {
        Blocks blocks;
        // The continuation lies in the byte before the main one, so it is written first.
        blocks.set(ScanTypeHeader, 6, bytesOf({ c.restByte, c.mainByte }));
        EXPECT_DOUBLE_EQ(decode(main.get(), blocks, true), c.expected)
            << std::hex << c.mainByte << " " << c.restByte;
    }
}

TEST(HeaderDecoding, ContinuationOfAHighPartAndAFraction)
{
    // A high part as sign and magnitude (24 bits, 2^14 first) or as a 16-bit two's-complement
    // integer, continued by a fraction byte worth 0.5.
    auto signMagnitude = bin(GeneralHeaderN, 0, 24, true, 14);
    auto smFraction = bin(GeneralHeaderN, 3, 8, false, -1);
    signMagnitude->setLink(smFraction.get(), true);
    auto twos = bin(GeneralHeaderN, 0, 16, true, 14);
    auto twosFraction = bin(GeneralHeaderN, 2, 8, false, -1);
    twos->setLink(twosFraction.get(), true);
    struct Case
    {
        const ConfigurationElement *element;
        QByteArray block;
        double expected;
    };
    // The fraction moves the value away from zero: 0xfffd is -3 and with 0x80 gives -3.5, not
    // -2.5.
    const std::vector<Case> cases = {
        { signMagnitude.get(), bytesOf({ 0x00, 0x00, 0x00, 0x80 }), 0.5 },
        { signMagnitude.get(), bytesOf({ 0x80, 0x00, 0x00, 0x80 }), -0.5 },
        { signMagnitude.get(), bytesOf({ 0x00, 0x03, 0x00, 0x80 }), 3.5 },
        { signMagnitude.get(), bytesOf({ 0x80, 0x03, 0x00, 0x80 }), -3.5 },
        { twos.get(), bytesOf({ 0x00, 0x00, 0x80 }), 0.5 },
        { twos.get(), bytesOf({ 0x00, 0x03, 0x80 }), 3.5 },
        { twos.get(), bytesOf({ 0xff, 0xfd, 0x80 }), -3.5 },
    };
    for (const Case &c : cases) {
        Blocks blocks;
        blocks.set(GeneralHeaderN, 0, c.block);
        EXPECT_DOUBLE_EQ(decode(c.element, blocks, true), c.expected)
            << c.block.toHex().constData();
        // Without extensions the continuation is not read.
        EXPECT_DOUBLE_EQ(std::fabs(decode(c.element, blocks, false)), std::fabs(c.expected) - 0.5);
    }
}

TEST(HeaderDecoding, MissingBlocksOtherKindsAndDanglingContinuations)
{
    Blocks blocks;
    blocks.set(GeneralHeader1, 0, bytesOf({ 0x12, 0x34 }));
    auto inMissingBlock = bcd(ExternalHeader, 0, 16, true);
    EXPECT_EQ(decodeElement(inMissingBlock.get(), 0, true, true, blocks.locator()), QVariant(0.0));
    // The field needs bytes 31 and 32, but the block ends at byte 31. A field that is only partly
    // there decodes to 0.0, like one in a missing block.
    auto beyondBlock = bcd(GeneralHeader1, 31, 16, true);
    EXPECT_EQ(decodeElement(beyondBlock.get(), 0, true, true, blocks.locator()), QVariant(0.0));

    auto alone = bcd(GeneralHeader1, 0, 16, true);
    // Marked as continued but without an element to continue it; the main field then stands alone.
    alone->setLink(nullptr, true);
    EXPECT_DOUBLE_EQ(decode(alone.get(), blocks, true), 1234.0);

    std::unique_ptr<ExportElement> output(
        ExportElement::constant(TraceHeader, 0, FormatInteger16, 5, "c", 0));
    EXPECT_FALSE(decodeElement(output.get(), 0, true, true, blocks.locator()).isValid());
    // decodeNumber() has no way to return an invalid result, so an element that is no number looks
    // the same as a field holding zero; only decodeElement() tells them apart.
    EXPECT_EQ(decodeNumber(output.get(), 0, true, true, blocks.locator()), 0.0);

    // A field has a place of its own unless it is no number or its links are followed.
    FieldPlace place;
    EXPECT_FALSE(ownFieldPlace(output.get(), 0, true, &place));
    auto linked = bcd(GeneralHeader1, 0, 16, true);
    linked->setLink(alone.get(), false);
    // The bytes 0x1234 are no escape, yet there is no own place: the call is given no blocks, so
    // it decides from the element and useExt alone.
    EXPECT_FALSE(ownFieldPlace(linked.get(), 0, true, &place));
    EXPECT_TRUE(ownFieldPlace(linked.get(), 0, false, &place));
    EXPECT_EQ(place.number, 0);
    EXPECT_EQ(place.span, 2);
}

TEST(HeaderDecoding, LinkCyclesEndTheDecoding)
{
    auto a = bcd(GeneralHeader1, 0, 16, true);
    auto b = bcd(GeneralHeader1, 0, 16, true);
    a->setLink(b.get(), false);
    b->setLink(a.get(), false);
    Blocks blocks;
    blocks.set(GeneralHeader1, 0, bytesOf({ 0xff, 0xff }));
    // Both elements read the same escape bytes, so each sends the decoder on to the other. Once
    // the cycle is noticed the digits count at face value.
    EXPECT_DOUBLE_EQ(decode(a.get(), blocks, true), 16665.0);

    // An element that continues itself. The test requires only that decoding ends with a finite
    // number and leaves the value open.
    a->setLink(a.get(), true);
    blocks.set(GeneralHeader1, 0, bytesOf({ 0x00, 0x01 }));
    EXPECT_TRUE(std::isfinite(decode(a.get(), blocks, true)));

    // A clone of a cycle copies each element once.
    a->setLink(b.get(), false);
    std::unique_ptr<ConfigurationElement> copy(a->clone());
    // ASSERT rather than EXPECT, because the next check dereferences this link.
    ASSERT_NE(copy->link(), nullptr);
    EXPECT_EQ(copy->link()->link(), nullptr);
}

TEST(HeaderDecoding, CloneOutlivesItsOriginalChain)
{
    auto fileNumber = bcd(GeneralHeader1, 0, 16, true);
    auto expanded = bin(GeneralHeader2, 0, 24, false, 23);
    fileNumber->setLink(expanded.get(), false);
    fileNumber->setLabel("File #");
    std::unique_ptr<ConfigurationElement> copy(fileNumber->clone());
    // Both originals are destroyed before the copy is decoded, so a clone that still pointed at
    // the old extension element would read freed memory. The copied chain has to supply 0x000100 =
    // 256 by itself.
    fileNumber.reset();
    expanded.reset();

    Blocks blocks;
    blocks.set(GeneralHeader1, 0, bytesOf({ 0xff, 0xff }));
    blocks.set(GeneralHeader2, 0, bytesOf({ 0x00, 0x01, 0x00 }));
    EXPECT_EQ(copy->label(), QStringLiteral("File #"));
    EXPECT_TRUE(copy->hasExtension());
    EXPECT_DOUBLE_EQ(decode(copy.get(), blocks, true), 256.0);

    DateElement date(TraceHeader, 164, "D_TRE_SSET", "Date", 0, -3, true);
    std::unique_ptr<ConfigurationElement> dateCopy(date.clone());
    EXPECT_EQ(dateCopy->type(), Date);
    // static_cast makes no run-time check; it relies on clone() having kept the element's real
    // type, which the check of type() looks at first.
    EXPECT_EQ(static_cast<ExportElement *>(dateCopy.get())->inputId(),
              QStringLiteral("D_TRE_SSET"));
    EXPECT_EQ(dateCopy->lengthInBits(), 12);
}
