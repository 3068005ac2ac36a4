/*
 * Holds the fixed marks of the layout text and the conversions for its fields. escape() replaces
 * the characters that would break a line or split a field, and unescape() restores them, rejecting
 * unknown or cut-off escapes.
 */
#include "datasetheaderformat_p.h"

#include <QLocale>

namespace DatasetHeaderFormat {

const char *const magic = "VelmoraQC-DatasetHeader";
const char *const wordsKey = "words";
const char *const endLine = "end";

QString escape(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash must be doubled too, or a literal backslash followed by t would come back
        // as a tab.
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        default:
            result += c;
        }
    }
    return result;
}

bool unescape(const QString &text, QString *result)
{
    // Cleared first, so result must not be the string passed as text; after a failure it holds the
    // part decoded so far.
    result->clear();
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            *result += c;
            continue;
        }
        // Moves on to the escape letter; a backslash at the very end has none and fails.
        if (++i >= text.size())
            return false;
        switch (text.at(i).unicode()) {
        case '\\':
            *result += QLatin1Char('\\');
            break;
        case 't':
            *result += QLatin1Char('\t');
            break;
        case 'n':
            *result += QLatin1Char('\n');
            break;
        case 'r':
            *result += QLatin1Char('\r');
            break;
        default:
            return false;
        }
    }
    return true;
}

QString number(double value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace DatasetHeaderFormat
