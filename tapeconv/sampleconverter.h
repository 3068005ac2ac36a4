#ifndef TAPECONV_SAMPLECONVERTER_H
#define TAPECONV_SAMPLECONVERTER_H

#include <QByteArray>
#include <vector>

namespace tapeconv {

class AbstractTrace;

// Decodes the raw samples of a trace, descales them and encodes them in the output format.
class SampleConverter
{
public:
    using Decoder = float (*)(const uchar *);
    using Encoder = void (*)(double, uchar *);

    // Sets the decoder by the input code and the encoder by the output code; an unsupported
    // code leaves that side unset.
    void select(int inputCode, int outputCode);
    // Samples are multiplied by 2^exponent.
    void setDescaleExponent(float exponent);
    // Converts the samples of trace into out (length bytes); the exponent N of integer output
    // (one unit is 2^-N), 0 for float output, -1 when a side is unset.
    int convert(const AbstractTrace &trace, QByteArray &out, int &length);

    bool isReady() const { return m_decoder && m_encoder; }
    int outputSize() const { return m_outputSize; }
    float descaleFactor() const { return m_descaleFactor; }

    static Decoder decoderFor(int code);
    static Encoder encoderFor(int code);
    // Encoders and their sizes by output code; 0 when the code has none.
    static int encodedSize(int code);
    static bool isIntegerCode(int code);

    static float decodeIeee(const uchar *bytes);
    static float decodeIbm(const uchar *bytes);
    static void encodeIeee(double value, uchar *bytes);
    static void encodeIbm(double value, uchar *bytes);

private:
    float decodeSamples(const uchar *input, int count, float *values) const;
    void encodeSamples(const float *values, int count, double scale, uchar *output) const;

    int m_outputSize = 0;
    Decoder m_decoder = nullptr;
    int m_inputCode = 0;
    Encoder m_encoder = nullptr;
    float m_descaleFactor = 1.0f;
    bool m_integerOutput = false;
    std::vector<float> m_values;
};

} // namespace tapeconv

#endif // TAPECONV_SAMPLECONVERTER_H
