#include "selectiontext_p.h"

#include "datasetpassport.h"

#include <limits>

namespace SelectionText {

const QRegularExpression &keyWordExpression()
{
    static const QRegularExpression expression(QStringLiteral("^\\s*([A-Za-z0-9_#]+)\\s+"));
    return expression;
}

namespace {

const QRegularExpression &tokenExpression()
{
    static const QRegularExpression expression(QStringLiteral("([0-9A-Z\\.]+)"));
    return expression;
}

const QRegularExpression &incrementExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\((-?\\d+)\\)"));
    return expression;
}

const QRegularExpression &serialExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\[(-?\\d+)\\]"));
    return expression;
}

double tokenValue(const QString &token, const QString &word, DatasetPassport *passport)
{
    if (passport && token == QLatin1String("MIN"))
        return passport->minimum(word).toDouble();
    if (passport && token == QLatin1String("MAX"))
        return passport->maximum(word).toDouble();
    return token.toDouble();
}

// A "-" at or before POSITION (searching from FROM) negates the token there.
bool negated(const QString &v, int from, int position)
{
    const int dash = v.indexOf(QLatin1Char('-'), from);
    return dash >= 0 && dash <= position;
}

} // namespace

Span wordSpan(const QString &word, DatasetPassport *passport)
{
    if (passport)
        return { passport->minimum(word).toDouble(), passport->maximum(word).toDouble() };
    return { -std::numeric_limits<double>::max(), std::numeric_limits<double>::max() };
}

Value parseValue(const QString &v, const QString &raw, const QString &word,
                 DatasetPassport *passport)
{
    Value value;
    const QRegularExpressionMatch firstMatch = tokenExpression().match(v);
    if (!firstMatch.hasMatch())
        return value;
    value.found = true;
    const int firstPos = firstMatch.capturedStart(1);
    value.firstToken = firstMatch.captured(1);
    value.first = tokenValue(value.firstToken, word, passport);
    if (negated(v, 0, firstPos))
        value.first = -value.first;
    value.last = value.first;

    const int dash = v.indexOf(QLatin1Char('-'), firstPos);
    if (dash < 0)
        return value;
    const QRegularExpressionMatch lastMatch = tokenExpression().match(v, dash);
    if (!lastMatch.hasMatch())
        return value;
    value.range = true;
    value.lastToken = lastMatch.captured(1);
    value.last = tokenValue(value.lastToken, word, passport);
    if (negated(v, dash + 1, lastMatch.capturedStart(1)))
        value.last = -value.last;
    const QRegularExpressionMatch increment = incrementExpression().match(raw);
    if (increment.hasMatch())
        value.increment = atLeastOne(increment.captured(1).toInt());
    const QRegularExpressionMatch serial = serialExpression().match(raw);
    if (serial.hasMatch())
        value.serial = atLeastOne(serial.captured(1).toInt());
    return value;
}

} // namespace SelectionText
