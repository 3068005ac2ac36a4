#ifndef SSKEYSFORMAT_H
#define SSKEYSFORMAT_H

#include "attributesformat.h"

// The project's grouping keys: the trace-header words whose values name one seismogram.
class SSKeysFormat : public AttributesFormat
{
public:
    SSKeysFormat() = default;
    explicit SSKeysFormat(const AttributesFormat &format);

    // True when the first key is receiver X, receiver Y, receiver line or receiver point:
    // a record is then a receiver gather. False for no keys.
    bool isReceiverKeys() const;
};

#endif // SSKEYSFORMAT_H
