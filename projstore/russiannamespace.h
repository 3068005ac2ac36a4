#ifndef RUSSIANNAMESPACE_H
#define RUSSIANNAMESPACE_H

#include "projstore_global.h"

#include <QString>

namespace RussianNameSpace {

// Grammatical case in which a declined type name is wanted.
enum Case {
    Nominative = 0,
    Genitive = 1,
    Dative = 2,
    Accusative = 3,
    Instrumental = 4,
    Locative = 5
};

// A type name as it reads inside a sentence: its words in lower case, except abbreviations
// (words holding a digit or only capitals: "2D", "3D", "SPS").
PROJSTORE_EXPORT QString inSentence(const QString &typeName);

} // namespace RussianNameSpace

#endif // RUSSIANNAMESPACE_H
