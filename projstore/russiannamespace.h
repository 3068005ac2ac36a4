#ifndef RUSSIANNAMESPACE_H
#define RUSSIANNAMESPACE_H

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

} // namespace RussianNameSpace

#endif // RUSSIANNAMESPACE_H
