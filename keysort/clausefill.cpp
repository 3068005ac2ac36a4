/*
 * Turns selection text into one clause list per sort key. The text is cut down in steps: first the
 * alternative, then the reverse mark and the limit, and what remains is split at colons into keys
 * and at commas into values. The order matters, since the limit must be gone before the keys are
 * read.
 */
#include "clausefill.h"

#include "selectiontext_p.h"

#include <QRegularExpression>

namespace {

// The values of one key ("FFID 1-10 (2), 20") as clauses over WORD.
ClauseList keyClauses(const QString &word, const QString &values, DatasetPassport *passport)
{
    ClauseList list;
    const SelectionText::Span span = SelectionText::wordSpan(word, passport);
    const QStringList pieces = values.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : pieces) {
        const QString v = raw.simplified();
        if (v.contains(QLatin1Char('*'))) {
            list.append(Clause(span.min, span.max, 1, 1, word, true, Clause::noWord, true));
            continue;
        }
        const SelectionText::Value value = SelectionText::parseValue(v, raw, word, passport);
        // An unreadable value is dropped here, whereas Clause::trans() falls back to the word's
        // whole span.
        if (!value.found)
            continue;
        // The second test accepts a range written from high to low.
        const bool coversSpan = (span.min >= value.first && span.max <= value.last)
            || (span.max <= value.first && span.min >= value.last);
        const bool full = value.range && passport && value.increment == value.serial && coversSpan;
        list.append(Clause(value.first, value.last, value.increment, value.serial, word, false,
                           Clause::noWord, full));
    }
    return list;
}

} // namespace

ClauseListArray ClauseFill::trans(const QString &text, DatasetPassport *passport)
{
    ClauseListArray result;
    const QStringList alternatives = text.simplified().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (alternatives.isEmpty())
        return result;
    QString piece = alternatives.first();
    // Matches this exact spacing only; simplified() has already reduced runs of white space to
    // single blanks.
    piece.replace(QLatin1String("MIN - MAX"), QLatin1String("*"));
    if (piece.contains(QLatin1Char('!'))) {
        result.setReverse(true);
        piece.remove(QLatin1Char('!'));
    }
    const int limitAt = piece.indexOf(QLatin1String("LIMIT"));
    if (limitAt >= 0) {
        static const QRegularExpression limitExpression(
            QStringLiteral("^\\s*([A-Za-z0-9_#]+)\\s+(-?[0-9A-Z\\.]+)"));
        const QRegularExpressionMatch match = limitExpression.match(piece.mid(limitAt));
        // "LIMIT 5" sets 5. The pattern also admits letters and points, for which toInt() gives 0,
        // the same as no limit set.
        if (match.hasMatch())
            result.setLimit(match.captured(2).toInt());
        // The text from LIMIT on goes even when no number was matched, so it cannot be taken for
        // part of the last key.
        piece.truncate(limitAt);
    }
    const QStringList keys = piece.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &rawKey : keys) {
        QString key = rawKey.simplified();
        const SelectionText::KeyWord found = SelectionText::keyWord(key);
        if (!found.found)
            continue;
        const QString word = key.mid(found.start, found.length);
        key.remove(0, word.length());
        // A key with no usable value adds no list, so the result holds no empty lists.
        const ClauseList list = keyClauses(word, key, passport);
        if (!list.isEmpty())
            result.append(list);
    }
    return result;
}
