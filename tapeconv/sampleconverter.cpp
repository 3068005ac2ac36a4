#include "sampleconverter.h"

#include "abstracttrace.h"
#include "dataformats.h"
#include "ibmconversion.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace tapeconv {

namespace {

quint32 bigEndian32(const uchar *bytes)
{
    return qFromBigEndian<quint32>(bytes);
}

// The bytes of a word in reverse order, moved field by field, so that a loop over words becomes
// vector code where vectors have a byte shuffle.
inline quint32 swappedBytes(quint32 word)
{
    return (word << 24) | ((word << 8) & 0xff0000u) | ((word >> 8) & 0xff00u) | (word >> 24);
}

// The float of an IEEE word in host order. The all-ones exponent is read like any other: an
// infinite value, never NaN.
inline float ieeeValue(quint32 word)
{
    const quint32 infinite = ((word >> 23) & 0xff) == 0xff ? 0xff800000u : 0xffffffffu;
    word &= infinite;
    float value;
    std::memcpy(&value, &word, 4);
    return value;
}

float decodeInt32(const uchar *bytes)
{
    return float(qint32(bigEndian32(bytes)));
}

float decodeInt16(const uchar *bytes)
{
    return float(qFromBigEndian<qint16>(bytes));
}

float decodeInt8(const uchar *bytes)
{
    return float(qint8(bytes[0]));
}

// Truncated toward zero and clamped to the range of the integer type, since converting an
// out-of-range float to an integer is undefined.
template<typename Int> Int clampedInteger(double value)
{
    if (std::isnan(value))
        return 0;
    const double low = double(std::numeric_limits<Int>::min());
    const double high = double(std::numeric_limits<Int>::max());
    return Int(std::trunc(qBound(low, value, high)));
}

void encodeInt32(double value, uchar *bytes)
{
    qToBigEndian<qint32>(clampedInteger<qint32>(value), bytes);
}

void encodeInt16(double value, uchar *bytes)
{
    qToBigEndian<qint16>(clampedInteger<qint16>(value), bytes);
}

void encodeInt8(double value, uchar *bytes)
{
    bytes[0] = uchar(clampedInteger<qint8>(value));
}

void writeIeee(float value, uchar *bytes)
{
    quint32 word;
    std::memcpy(&word, &value, 4);
    qToBigEndian<quint32>(word, bytes);
}

// The value of a stored IBM word (as loaded on a little-endian host), without branches: the
// fraction times 2^(4E - 280) is exact in double, so the one rounding is that to float. Keeps
// signed zeros, gives denormals and overflows to infinity.
inline float ibmValue(quint32 stored)
{
    const quint32 fraction = IbmConversion::Detail::fractionOfStored(stored);
    const quint64 scaleBits = quint64(4 * (stored & 0x7Fu) + 743) << 52;
    double scale;
    std::memcpy(&scale, &scaleBits, 8);
    const float magnitude = float(double(qint32(fraction)) * scale);
    quint32 bits;
    std::memcpy(&bits, &magnitude, 4);
    bits |= (stored & 0x80u) << 24;
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// IBM samples times FACTOR into VALUES, built for SSE2, AVX2 and AVX-512.
VELMORA_ARRAY_DISPATCH void decodeIbmArray(const uchar *input, int count, float factor,
                                           float *values)
{
    IbmConversion::convertWords(input, values, count, [factor](quint32 stored, quint32 *) {
        const float value = ibmValue(stored) * factor;
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        return bits;
    });
}

// encodeIbm's word of VALUE, stored big-endian, without branches: infinities and NaNs give the
// largest IBM value of their sign, zeros keep their sign, denormals are normalised through their
// mantissa's float (exact below 2^24).
inline quint32 storedIbmOf(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    const quint32 sign = bits & 0x80000000u;
    const quint32 exponent = (bits >> 23) & 0xffu;
    const quint32 mantissa = bits & 0x7fffffu;
    const quint32 denormal = IbmConversion::Detail::floatBitsOfInteger(qint32(mantissa));
    // Masks rather than a condition, which would move the conversion into a branch that the
    // compiler may not turn into vector code.
    const quint32 tiny = 0u - quint32(exponent == 0);
    const quint32 field = (tiny & ((denormal >> 23) - 149u)) | (~tiny & exponent);
    const quint32 fraction = (tiny & denormal & 0x7fffffu) | (~tiny & mantissa);
    quint32 stored = IbmConversion::Detail::storedIbmOf(sign, qint32(field), fraction);
    stored = exponent == 0xffu ? (0xffffff7fu | sign >> 24) : stored;
    return (bits & 0x7fffffffu) == 0 ? sign >> 24 : stored;
}

// IEEE samples times FACTOR into VALUES, built for SSE2, AVX2 and AVX-512: one word at a time
// they took most of a conversion's time.
VELMORA_ARRAY_DISPATCH void decodeIeeeArray(const uchar *input, int count, float factor,
                                            float *values)
{
    IbmConversion::convertWords(input, values, count, [factor](quint32 stored, quint32 *) {
        const float value = ieeeValue(swappedBytes(stored)) * factor;
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        return bits;
    });
}

// VALUES as stored (big-endian) IEEE words, built for SSE2, AVX2 and AVX-512.
VELMORA_ARRAY_DISPATCH void encodeIeeeArray(const float *values, int count, uchar *output)
{
    IbmConversion::convertWords(values, output, count,
                                [](quint32 bits, quint32 *) { return swappedBytes(bits); });
}

// IEEE samples to stored IBM words, built for SSE2, AVX2 and AVX-512.
VELMORA_ARRAY_DISPATCH void encodeIbmArray(const float *values, int count, uchar *output)
{
    IbmConversion::convertWords(values, output, count, [](quint32 bits, quint32 *) {
        float value;
        std::memcpy(&value, &bits, 4);
        return storedIbmOf(value);
    });
}

struct CodecRow
{
    int code;
    SampleConverter::Decoder decoder;
    SampleConverter::Encoder encoder;
    int size;
    bool integer;
};

const CodecRow codecRows[] = {
    { FormatInteger32, decodeInt32, encodeInt32, 4, true },
    { FormatInteger16, decodeInt16, encodeInt16, 2, true },
    { FormatInteger8, decodeInt8, encodeInt8, 1, true },
    { FormatIbmFloat32, SampleConverter::decodeIbm, SampleConverter::encodeIbm, 4, false },
    { FormatIeeeFloat32, SampleConverter::decodeIeee, SampleConverter::encodeIeee, 4, false },
};

const CodecRow *codecOf(int code)
{
    for (const CodecRow &row : codecRows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

} // namespace

float SampleConverter::decodeIeee(const uchar *bytes)
{
    return ieeeValue(bigEndian32(bytes));
}

float SampleConverter::decodeIbm(const uchar *bytes)
{
    quint32 stored;
    std::memcpy(&stored, bytes, 4);
    return ibmValue(stored);
}

void SampleConverter::encodeIeee(double value, uchar *bytes)
{
    writeIeee(float(value), bytes);
}

void SampleConverter::encodeIbm(double wide, uchar *bytes)
{
    const quint32 stored = storedIbmOf(float(wide));
    std::memcpy(bytes, &stored, 4);
}

SampleConverter::Decoder SampleConverter::decoderFor(int code)
{
    const CodecRow *row = codecOf(code);
    return row ? row->decoder : nullptr;
}

SampleConverter::Encoder SampleConverter::encoderFor(int code)
{
    const CodecRow *row = codecOf(code);
    return row ? row->encoder : nullptr;
}

int SampleConverter::encodedSize(int code)
{
    const CodecRow *row = codecOf(code);
    return row ? row->size : 0;
}

bool SampleConverter::isIntegerCode(int code)
{
    const CodecRow *row = codecOf(code);
    return row && row->integer;
}

void SampleConverter::select(int inputCode, int outputCode)
{
    m_decoder = decoderFor(inputCode);
    m_inputCode = inputCode;
    m_encoder = encoderFor(outputCode);
    m_outputSize = encodedSize(outputCode);
    m_integerOutput = isIntegerCode(outputCode);
}

void SampleConverter::setDescaleExponent(float exponent)
{
    m_descaleFactor = float(std::exp2(double(exponent)));
}

namespace {

float peakOf(const float *values, int count, bool trackPeak)
{
    float peak = 0.0f;
    for (int i = 0; trackPeak && i < count; ++i)
        peak = qMax(peak, std::fabs(values[i]));
    return peak;
}

// The per-sample loops are instantiated per codec so that decoding and encoding inline.
// Fixed sample sizes let the compiler vectorise the loops.
template<float (*Decode)(const uchar *), int InputSize>
float decodeAll(const uchar *input, int count, float factor, float *values, bool trackPeak)
{
    for (int i = 0; i < count; ++i)
        values[i] = Decode(input + qint64(i) * InputSize) * factor;
    return peakOf(values, count, trackPeak);
}

template<void (*Encode)(double, uchar *), int OutputSize>
void encodeAll(const float *values, int count, double scale, uchar *output)
{
    for (int i = 0; i < count; ++i)
        Encode(double(values[i]) * scale, output + qint64(i) * OutputSize);
}

} // namespace

float SampleConverter::decodeSamples(const uchar *input, int count, float *values) const
{
    const float f = m_descaleFactor;
    const bool peak = m_integerOutput;
    if (m_decoder == decodeInt32)
        return decodeAll<decodeInt32, 4>(input, count, f, values, peak);
    if (m_decoder == decodeInt16)
        return decodeAll<decodeInt16, 2>(input, count, f, values, peak);
    if (m_decoder == decodeInt8)
        return decodeAll<decodeInt8, 1>(input, count, f, values, peak);
    // The float formats go as whole arrays.
    if (m_decoder == decodeIeee)
        decodeIeeeArray(input, count, f, values);
    else
        decodeIbmArray(input, count, f, values);
    return peakOf(values, count, peak);
}

void SampleConverter::encodeSamples(const float *values, int count, double scale,
                                    uchar *output) const
{
    // Float output is never scaled.
    if (m_encoder == encodeIeee)
        encodeIeeeArray(values, count, output);
    else if (m_encoder == encodeIbm)
        encodeIbmArray(values, count, output);
    else if (m_encoder == encodeInt32)
        encodeAll<encodeInt32, 4>(values, count, scale, output);
    else if (m_encoder == encodeInt16)
        encodeAll<encodeInt16, 2>(values, count, scale, output);
    else
        encodeAll<encodeInt8, 1>(values, count, scale, output);
}

int SampleConverter::convert(const AbstractTrace &trace, QByteArray &out, int &length)
{
    if (!isReady())
        return -1;
    const int count = trace.sampleCount();
    length = count * m_outputSize;
    if (out.size() != length)
        out.resize(length);
    m_values.resize(size_t(count));
    // The trace's samples are of the size of the decoder's format.
    if (trace.samples().itemSize() != dataFormatSize(m_inputCode))
        return -1;
    const auto *input = reinterpret_cast<const uchar *>(trace.samples().data());
    const float peak = decodeSamples(input, count, m_values.data());
    int exponent = 0;
    double scale = 1.0;
    if (m_integerOutput) {
        // Halvings of 1.0 until it is not above the peak; none for a peak of 1.0 or more, and
        // none for a silent or non-finite trace.
        int halvings = 0;
        if (peak > 0.0f && std::isfinite(peak)) {
            for (float unit = 1.0f; unit > peak && halvings < 149; unit /= 2.0f)
                ++halvings;
        }
        exponent = halvings + 8 * m_outputSize - 2;
        scale = std::ldexp(1.0, exponent);
    }
    encodeSamples(m_values.data(), count, scale, reinterpret_cast<uchar *>(out.data()));
    return exponent;
}

} // namespace tapeconv
