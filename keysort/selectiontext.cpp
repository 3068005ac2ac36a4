/*
 * Reads the pieces of a selection text by scanning it character by character, with no state kept
 * between calls. keyWord() finds the header word that opens a text; parseValue() finds one or two
 * tokens in a value text, works out their signs and, for a range, adds the bracketed increment and
 * serial. MIN and MAX, and the span of a word, come from the passport when there is one.
 */
#include "selectiontext_p.h"

#include "datasetpassport.h"

#include <limits>

namespace SelectionText {

namespace {

// What "\s" matches in an expression without Unicode properties.
bool isBlank(QChar c)
{
    const ushort u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isWordCharacter(QChar c)
{
    const ushort u = c.unicode();
    return isDigit(c) || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == '#';
}

// Lower-case letters do not count, so "min" yields no token.
bool isTokenCharacter(QChar c)
{
    const ushort u = c.unicode();
    return isDigit(c) || (u >= 'A' && u <= 'Z') || u == '.';
}

// A run of token characters in a text; start -1 for none.
struct Token
{
    int start = -1;
    int length = 0;
};

// The first token of V at or after FROM, as "([0-9A-Z\.]+)" finds it.
Token tokenFrom(QStringView v, int from)
{
    const int n = int(v.size());
    int start = qMax(from, 0);
    while (start < n && !isTokenCharacter(v.at(start)))
        ++start;
    if (start >= n)
        return Token();
    int end = start;
    while (end < n && isTokenCharacter(v.at(end)))
        ++end;
    return { start, end - start };
}

// The number between the first OPEN and CLOSE that hold one, as "\((-?\d+)\)" finds it between
// parentheses; empty for none.
QStringView bracketedNumber(QStringView raw, QChar open, QChar close)
{
    const int n = int(raw.size());
    for (int i = int(raw.indexOf(open)); i >= 0; i = int(raw.indexOf(open, i + 1))) {
        int end = i + 1;
        if (end < n && raw.at(end) == QLatin1Char('-'))
            ++end;
        const int digits = end;
        while (end < n && isDigit(raw.at(end)))
            ++end;
        // CLOSE must follow the digits at once, otherwise the next OPEN is tried: "(a)(12)" gives
        // "12". The result points into RAW and lives no longer than its text.
        if (end > digits && end < n && raw.at(end) == close)
            return raw.mid(i + 1, end - i - 1);
    }
    return QStringView();
}

double tokenValue(const QString &token, const QString &word, DatasetPassport *passport)
{
    if (passport && token == QLatin1String("MIN"))
        return passport->minimum(word).toDouble();
    if (passport && token == QLatin1String("MAX"))
        return passport->maximum(word).toDouble();
    // A token that does not parse as a number gives 0.
    return token.toDouble();
}

// A "-" at or before POSITION (searching from FROM) negates the token there.
bool negated(QStringView v, int from, int position)
{
    const int dash = int(v.indexOf(QLatin1Char('-'), from));
    return dash >= 0 && dash <= position;
}

} // namespace

KeyWord keyWord(QStringView text)
{
    const int n = int(text.size());
    int start = 0;
    while (start < n && isBlank(text.at(start)))
        ++start;
    int end = start;
    while (end < n && isWordCharacter(text.at(end)))
        ++end;
    KeyWord word;
    // A word that ends the text does not count: "CDP 100" is found with length 3, "CDP" alone is
    // not, though start and length are set for it too.
    word.found = end > start && end < n && isBlank(text.at(end));
    word.start = start;
    word.length = end - start;
    return word;
}

Span wordSpan(const QString &word, DatasetPassport *passport)
{
    if (passport)
        return { passport->minimum(word).toDouble(), passport->maximum(word).toDouble() };
    // The lower end is -max(), because min() of a double is the smallest positive normal value.
    return { -std::numeric_limits<double>::max(), std::numeric_limits<double>::max() };
}

Value parseValue(QStringView v, QStringView raw, const QString &word, DatasetPassport *passport)
{
    Value value;
    const Token first = tokenFrom(v, 0);
    if (first.start < 0)
        return value;
    value.found = true;
    value.firstToken = v.mid(first.start, first.length).toString();
    value.first = tokenValue(value.firstToken, word, passport);
    if (negated(v, 0, first.start))
        value.first = -value.first;
    value.last = value.first;

    // Searched from the first token on, so that its own sign is not taken for the range dash: in
    // "-5 - -2" the token is at 1 and the dash found is the one at 3.
    const int dash = int(v.indexOf(QLatin1Char('-'), first.start));
    if (dash < 0)
        return value;
    const Token last = tokenFrom(v, dash);
    if (last.start < 0)
        return value;
    value.range = true;
    value.lastToken = v.mid(last.start, last.length).toString();
    value.last = tokenValue(value.lastToken, word, passport);
    // Searched from behind the range dash, so that only a further dash negates: "-5 - -2" has one
    // at 5, before the token at 6, and gives -5 to -2. The ends stay in the order written, so "5 -
    // 2" gives 5 to 2.
    if (negated(v, dash + 1, last.start))
        value.last = -value.last;
    // Reached for ranges only; a single value keeps 1 for both. A negative number becomes 1, and
    // so does one too large for an int, for which toInt() gives 0.
    const QStringView increment = bracketedNumber(raw, QLatin1Char('('), QLatin1Char(')'));
    if (!increment.isEmpty())
        value.increment = atLeastOne(increment.toInt());
    const QStringView serial = bracketedNumber(raw, QLatin1Char('['), QLatin1Char(']'));
    if (!serial.isEmpty())
        value.serial = atLeastOne(serial.toInt());
    return value;
}

} // namespace SelectionText
