/*
 * Lowers the words of a type name one by one, leaving abbreviations as they are.
 */
#include "russiannamespace.h"

#include <QStringList>

namespace {

bool isAbbreviation(const QString &word)
{
    // The first digit or lower-case letter decides: "2d" is kept as it stands, "d2" is not.
    bool letters = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return true;
        if (c.isLower())
            return false;
        letters = letters || c.isLetter();
    }
    return letters && word.size() > 1;
}

} // namespace

QString RussianNameSpace::inSentence(const QString &typeName)
{
    QStringList words = typeName.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!isAbbreviation(word))
            word = word.toLower();
    }
    return words.join(QLatin1Char(' '));
}
