#ifndef CONVERSION_H
#define CONVERSION_H

// Sample and byte-order conversions. Trace files store words big-endian; in memory words are in
// host order. Every converter accepts to == from.

#include "keysort_global.h"

#include <QtGlobal>

KEYSORT_EXPORT qint64 seek64(int descriptor, qint64 offset, int origin);
KEYSORT_EXPORT bool littleEndian();

KEYSORT_EXPORT void swap16(void *data, int count);
KEYSORT_EXPORT void swap32(void *data, int count);
// COUNT words of FROM, each with its bytes reversed, to TO; FROM needs no alignment.
KEYSORT_EXPORT void swap32(const void *from, void *to, int count);
KEYSORT_EXPORT void swap16(short *word);
KEYSORT_EXPORT void swap32(int *word);

// Big-endian IBM words to host-order IEEE words. Returns 1 when a non-zero word without
// fraction was met (it becomes +0.0 and the conversion goes on), else 0. FROM and TO may be the
// same array; FROM needs no alignment.
KEYSORT_EXPORT int ibm2float(const int *from, int *to, int count);
// Host-order IEEE words to big-endian IBM words.
KEYSORT_EXPORT void float2ibm(int *from, int *to, int count);

// Big-endian integers to floats. long2float leaves its source swapped to host order;
// short2float and byte2float walk backwards so that converting in place is safe.
KEYSORT_EXPORT void long2float(int *from, float *to, int count);
KEYSORT_EXPORT void short2float(short *from, float *to, int count);
KEYSORT_EXPORT void byte2float(signed char *from, float *to, int count);

KEYSORT_EXPORT void ebcdic2ascii(char *to, const char *from, int count);
KEYSORT_EXPORT void ascii2ebcdic(char *to, const char *from, int count);

#endif // CONVERSION_H
