// Ensembles and sequence counts of IndexFileCore.

#include "indexfilecore.h"

#include "indexfilecore_p.h"

namespace {

// Scale of a key's values in descriptions: coordinates and depths are stored in hundredths.
double keyScale(const TraceHeaderMap *map, const QString &key)
{
    // The scale is 1.0 without a map and for a key the map does not hold. A stored 12345 of a
    // Coord or Depth word thus reads as 123.45, and other words keep their stored value.
    const int index = map ? map->indexOf(key) : -1;
    if (index < 0)
        return 1.0;
    const QString &category = map->word(index).category;
    return category == QLatin1String("Coord") || category == QLatin1String("Depth") ? 0.01 : 1.0;
}

// The clause takes the distinct value V.
bool takes(const Clause &clause, double v)
{
    // A star clause takes V whatever its bounds are. Otherwise both bounds are inclusive, and
    // isValid is asked only about values inside them.
    return clause.getStarFl()
        || (clause.getFirst() <= v && v <= clause.getLast() && clause.isValid(v));
}

} // namespace

// The traces of the first key's VALUE: the distance from its dop entry to the next one. Entries at
// 0, 40 and 100 over 150 traces give 60 for the second value and 50 for the third. The table is
// loaded on first use, and dopIndex is left at the entry the search returned even when the result
// is 0.
int IndexFileCore::ensembleCount(double value)
{
    if (d->keys.isEmpty())
        return 0;
    if (!d->dopLoaded)
        loadDopFile();
    if (!d->dopLoaded || d->dopCount == 0)
        return 0;
    const ushort type = ushort(d->keyTypes.first());
    const quint32 i = searchIndex(value, type);
    d->dopIndex = i;
    // The search may return the entry of another value, so only an exact match counts.
    if (d->dopValue(i) != value)
        return 0;
    // The last entry has no successor to end it, so its run reaches to the trace count.
    const qint64 end = i + 1 < d->dopCount ? qint64(d->dopPositions[i + 1]) : d->traceCount();
    return int(end - d->dopPositions[i]);
}

// The result counts distinct values, not traces: one for each dop entry the clause takes. It is 0
// when the clause's word is not an index key or the table cannot be loaded.
int IndexFileCore::uniqueTracesCount(const Clause &clause)
{
    if (!d->keys.contains(clause.getWord()))
        return 0;
    // A reversed range takes nothing; a star clause is let through, since its bounds are not
    // looked at.
    if (!clause.getStarFl() && clause.getLast() < clause.getFirst())
        return 0;
    if (!d->dopLoaded)
        loadDopFile();
    if (!d->dopLoaded)
        return 0;
    // Counted over the distinct table: terminates for star clauses and counts fractional values.
    int count = 0;
    for (quint32 i = 0; i < d->dopCount; ++i)
        count += takes(clause, d->dopValue(i)) ? 1 : 0;
    return count;
}

// Only the first list of the selection is counted, clause by clause. A value that two clauses take
// counts twice: 1 to 5 and 3 to 7 over the values 1 to 7 give 10.
int IndexFileCore::sequenceUniqueCount(const ClauseListArray &selection)
{
    if (selection.isEmpty() || selection.first().isEmpty())
        return 0;
    int count = 0;
    for (const Clause &clause : selection.first())
        count += uniqueTracesCount(clause);
    return count;
}

int IndexFileCore::sequenceUniqueCount(const QString &text)
{
    return sequenceUniqueCount(trans(text));
}

// Counts the selected traces by the cheapest of three ways: the whole dataset's count when nothing
// is restricted, sums over the dop table when only the first list restricts, and otherwise a walk
// over the matching records.
int IndexFileCore::sequenceCount(const ClauseListArray &selection)
{
    if (!d->dopLoaded)
        loadDopFile();
    const auto isFullList = [](const ClauseList &list) {
        return std::all_of(list.begin(), list.end(), [](const Clause &c) { return c.isFull(); });
    };
    if (selection.isEmpty() || std::all_of(selection.begin(), selection.end(), isFullList)) {
        // A negative passport count means it is not known there; the idx size then gives it, at
        // four bytes a trace.
        const int count = d->passport.traceCount();
        return count >= 0 ? count : int(indexSize() / 4);
    }
    // The selection is not empty here, so begin() + 1 is valid. With a single list the range is
    // empty and all_of is true, so a one-key selection never needs the walk below.
    if (std::all_of(selection.begin() + 1, selection.end(), isFullList)) {
        int count = 0;
        for (const Clause &clause : selection.first()) {
            for (quint32 i = 0; i < d->dopCount; ++i) {
                const double v = d->dopValue(i);
                if (takes(clause, v))
                    count += ensembleCount(v);
            }
        }
        return count;
    }
    // The order matters: prepare sets the selection, firstTracePosition finds the start, and next
    // steps through the records.
    prepare(selection);
    int count = 0;
    if (firstTracePosition()) {
        while (next())
            ++count;
    }
    return count;
}

int IndexFileCore::sequenceCount(const QString &text)
{
    return sequenceCount(trans(text));
}

// Counts the changes of the key tuple along the walk, so equal tuples must lie next to each other
// to count once. The records (1,1), (1,1), (1,2), (2,1) give 3. The selection may not have more
// lists than the index has keys, because the types and widths are read by position.
int IndexFileCore::sequenceValuesCount(const ClauseListArray &selection)
{
    prepare(selection);
    if (!firstTracePosition())
        return 0;
    const int n = selection.count();
    QVector<double> previous;
    int count = 0;
    while (next()) {
        QVector<double> tuple(n);
        // Key values lie back to back in the record: widths 4 and 2 put the third key at byte 6.
        int cursor = 0;
        for (int k = 0; k < n; ++k) {
            const ushort type = ushort(d->keyTypes.at(k));
            tuple[k] = keyValue(d->record.constData() + cursor, &type);
            cursor += d->keyWidths.at(k);
        }
        if (count == 0 || tuple != previous)
            ++count;
        previous = tuple;
    }
    return count;
}

int IndexFileCore::sequenceValuesCount(const QString &text)
{
    return sequenceValuesCount(trans(text));
}

namespace {

// Scaled value of key K in the current val record.
double scaledKey(const IndexFileCorePrivate *d, int k, double scale)
{
    const ushort type = ushort(d->keyTypes.at(k));
    return keyValue(d->record.constData() + d->keyOffset(k), &type) * scale;
}

} // namespace

// Closes an ensemble whenever the first key's scaled value changes from one record to the next.
// Ensembles are appended and traceCount is added to, so what INFO held before stays; firstPosition
// counts from the start of this walk.
int IndexFileCore::sequenceUniqueEnsebleInformation(const ClauseListArray &selection,
                                                    EnsembleInformation &info)
{
    prepare(selection);
    if (!firstTracePosition())
        return 0;
    info.firstKeyName = selection.keys().value(0);
    const double scale = keyScale(d->traceHeaderMap, d->keys.value(0));
    EnsembleObject current;
    int walked = 0;
    while (next()) {
        const double x = scaledKey(d.get(), 0, scale);
        // The first record has no ensemble before it to close.
        if (walked > 0 && x != current.value) {
            info.ensembles.append(current);
            current = EnsembleObject();
            current.firstPosition = walked;
        }
        current.value = x;
        ++current.traceCount;
        ++walked;
    }
    // No change of value follows the last ensemble, so it is closed here.
    info.ensembles.append(current);
    info.traceCount += walked;
    return walked;
}

int IndexFileCore::sequenceUniqueEnsebleInformation(const QString &text, EnsembleInformation &info)
{
    return sequenceUniqueEnsebleInformation(trans(text), info);
}

int IndexFileCore::sequenceEnsebleInformation(const ClauseListArray &selection,
                                              EnsembleInformation &info)
{
    if (selection.count() < 2 || d->keys.count() < 2) {
        const int before = info.traceCount;
        const int walked = sequenceUniqueEnsebleInformation(selection, info);
        // The one-key walk adds to traceCount, while this method sets it to its own walk: 100
        // before and 40 walked leave 40, not 140.
        info.traceCount = walked > 0 || before != info.traceCount ? walked : 0;
        return walked;
    }
    info.firstKeyName = selection.keys().value(0);
    info.secondKeyName = selection.keys().value(1);
    prepare(selection);
    if (!firstTracePosition()) {
        info.traceCount = 0;
        return 0;
    }
    const double scaleX = keyScale(d->traceHeaderMap, d->keys.at(0));
    const double scaleY = keyScale(d->traceHeaderMap, d->keys.at(1));
    EnsembleObject current;
    int walked = 0;
    double previousY = 0.0;
    while (next()) {
        const double x = scaledKey(d.get(), 0, scaleX);
        const double y = scaledKey(d.get(), 1, scaleY);
        if (walked == 0 || x != current.value) {
            if (walked > 0) {
                // Numbers the pairs of first and second value across ensembles: one that starts at
                // pair 3 and has 2 second values makes the next start at pair 5. It must be taken
                // before CURRENT is replaced.
                const int pairs = current.firstPairIndex + current.secondValues.count();
                info.ensembles.append(current);
                current = EnsembleObject();
                current.firstPairIndex = pairs;
            }
            current.value = x;
            current.firstPosition = walked;
            current.traceCount = 1;
            current.secondValues.insert(y, 1);
        } else {
            ++current.traceCount;
            // Equal second values are expected next to each other within an ensemble. The first
            // record of an ensemble takes the branch above, so previousY belongs to the current
            // ensemble here.
            if (y == previousY)
                ++current.secondValues[y];
            else
                current.secondValues[y] = 1;
        }
        previousY = y;
        ++walked;
    }
    info.ensembles.append(current);
    info.traceCount = walked;
    return walked;
}

int IndexFileCore::sequenceEnsebleInformation(const QString &text, EnsembleInformation &info)
{
    return sequenceEnsebleInformation(trans(text), info);
}
