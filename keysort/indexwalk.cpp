// Selection and navigation of IndexFileCore: walks over the idx/val files in key order.

#include "indexfilecore.h"

#include "indexfilecore_p.h"
#include "segyfile.h"
#include "selectiontext_p.h"

#include <QCoreApplication>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unistd.h>

using namespace IndexFiles;

namespace {

constexpr double lowest = -std::numeric_limits<double>::max();

// The bound at which a backward walk enters a clause; a star clause has no upper bound.
double upperBound(const Clause &c)
{
    return c.getStarFl() ? std::numeric_limits<double>::infinity() : c.getLast();
}

double lowerBound(const Clause &c)
{
    return c.getStarFl() ? lowest : c.getFirst();
}

// Hands EACH the pieces of TEXT between SEPARATORs that are not empty, in order: a split without
// a list.
template <typename Each>
void forEachPiece(QStringView text, QChar separator, const Each &each)
{
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = text.indexOf(separator, from);
        if (to < 0)
            to = text.size();
        if (to > from)
            each(text.mid(from, to - from));
        from = to + 1;
    }
}

} // namespace

ClauseListArray IndexFileCore::trans(const QString &text)
{
    ClauseListArray result;
    // The pieces are read as views of the simplified text, whose white space is single spaces:
    // trimming a piece simplifies it. Every seismogram's query is read here, and making each
    // piece a string and each split a list took more than half of the reading.
    const QString simplified = text.simplified();
    QStringView first; // the first alternative
    forEachPiece(simplified, QLatin1Char(';'), [&](QStringView alternative) {
        if (first.isEmpty())
            first = alternative;
    });
    forEachPiece(first, QLatin1Char(':'), [&](QStringView rawKey) {
        const QStringView key = rawKey.trimmed();
        const SelectionText::KeyWord found = SelectionText::keyWord(key);
        if (!found.found)
            return;
        const QString word = key.mid(found.start, found.length).toString();
        ClauseList list;
        forEachPiece(key.mid(word.length()), QLatin1Char(','), [&](QStringView raw) {
            const QStringView v = raw.trimmed();
            if (v.contains(QLatin1Char('*'))) {
                list.append(Clause(lowest, 0.0, 1, 1, word, true, Clause::noWord, false));
                return;
            }
            const SelectionText::Value value =
                SelectionText::parseValue(v, raw, word, &d->passport);
            if (value.found)
                list.append(Clause(value.first, value.last, value.increment, value.serial, word,
                                   false, Clause::noWord, false));
        });
        if (!list.isEmpty())
            result.append(list);
    });
    return result;
}

// Gives the clauses of the selection the walk holds their words' numbers in the header map, and
// plans the walk's keys.
static bool prepareSelection(IndexFileCorePrivate *d)
{
    for (ClauseList &list : d->selection) {
        if (list.isEmpty() || list.first().getWord() == QLatin1String("#"))
            continue;
        for (Clause &clause : list) {
            const int index = d->traceHeaderMap ? d->traceHeaderMap->indexOf(clause.getWord()) : -1;
            clause.setWordNum(unsigned(index));
        }
    }
    d->planWalkKeys();
    return true;
}

bool IndexFileCore::prepare(const QString &text)
{
    // Taken over whole: numbering a copy of the selection would copy each of its lists.
    d->selection = trans(text);
    return prepareSelection(d.get());
}

bool IndexFileCore::prepare(const ClauseListArray &selection)
{
    d->selection = selection;
    return prepareSelection(d.get());
}

unsigned int IndexFileCore::searchIndex(const double &value, const unsigned short &type)
{
    const quint32 n = d->dopCount;
    if (n == 0)
        return 0;
    const auto e = [&](quint32 i) { return keyValue(&d->dopValues[i], &type); };
    if (value <= e(0))
        return 0;
    if (value == e(n - 1))
        return n - 1;
    if (value > e(n - 1))
        return 0;
    quint32 lo = 0;
    quint32 hi = n - 1;
    while (hi - lo > 1) {
        const quint32 mid = (lo + hi) / 2;
        const double v = e(mid);
        if (v == value)
            return mid;
        if (v < value)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

// Bisection over the sorted positions strictly between LOW and HIGH on the second key: the first
// position whose value is not below VALUE (or, with AFTER, above VALUE). Once the positions left
// fit in bisectionBytes they are read in one go (a seismogram's run usually does from the start);
// a short read of them goes on record by record, as before.
static qint64 bisectSecondKey(IndexFileCorePrivate *d, qint64 low, qint64 high, double value,
                              bool after)
{
    constexpr qint64 bisectionBytes = 64 << 10;
    const int r = d->recordSize();
    const int offset = d->keyWidths.value(0);
    const ushort type = ushort(d->keyTypes.value(1, 260));
    // A bound beyond every integer value (a star clause's): every position is on its one side.
    if (type != 516 && (after ? value >= 4294967295.0 : value <= -2147483648.0))
        return after || high - low <= 1 ? high : low + 1;
    std::vector<uchar> record(static_cast<size_t>(qMax(r, 1)));
    std::vector<uchar> held; // the records from position heldFrom on
    qint64 heldFrom = 0;
    bool holding = false;
    while (high - low > 1) {
        if (!holding && (high - low - 1) * r <= bisectionBytes) {
            holding = true;
            heldFrom = low + 1;
            held.resize(size_t((high - low - 1) * r));
            if (pread(d->valFd, held.data(), held.size(), off_t(heldFrom * r))
                != ssize_t(held.size()))
                held.clear();
        }
        const qint64 mid = (low + high) / 2;
        const uchar *at = record.data();
        if (!held.empty())
            at = held.data() + (mid - heldFrom) * r;
        else if (pread(d->valFd, record.data(), size_t(r), off_t(mid * r)) != r)
            return high;
        const double v = keyValue(at + offset, &type);
        if (after ? v <= value : v < value)
            low = mid;
        else
            high = mid;
    }
    return high;
}

unsigned int IndexFileCore::searchDopIndex(const int &low, const int &high, const double &value,
                                           const unsigned int &)
{
    return unsigned(bisectSecondKey(d.get(), low, high, value, false));
}

// Makes sorted position P the walk's position. The walk reads both index files at positions of
// their own, so neither file is moved.
static bool seekPosition(IndexFileCorePrivate *d, quint64 p)
{
    d->currentOffset = 4 * p;
    d->walkActive = true;
    return true;
}

static quint64 entryCount(IndexFileCorePrivate *d)
{
    const off_t end = lseek(d->idxFd, 0, SEEK_END);
    return end > 0 ? quint64(end) / 4 : 0;
}

// The entries of the idx file as the walk found them: a system call less for each walk.
static quint64 walkEntryCount(IndexFileCorePrivate *d)
{
    if (d->walkEntries < 0)
        d->walkEntries = qint64(entryCount(d));
    return quint64(d->walkEntries);
}

bool IndexFileCore::findValue(double value, unsigned int wordNum, bool reverse)
{
    if (!openReadIdxFile())
        return false;
    const quint32 n = d->dopCount;
    const quint64 entries = walkEntryCount(d.get());
    if (n == 0 || entries == 0) {
        d->walkActive = false;
        return true; // an empty index: the walk yields nothing
    }
    const ushort type = d->valueType(wordNum);
    const auto e = [&](quint32 i) { return keyValue(&d->dopValues[i], &type); };
    quint64 p = 0;
    if (!reverse) {
        d->dopIndex = searchIndex(value, type);
        p = d->dopPositions[d->dopIndex];
    } else {
        // The last position whose first-key value is not above VALUE.
        const quint32 above = d->firstAbove(value, type);
        if (above == n)
            p = entries - 1;
        else
            p = d->dopPositions[above] > 0 ? d->dopPositions[above] - 1 : 0;
        d->dopIndex = d->runOf(p);
    }
    d->walkFirstValue = e(quint32(d->dopIndex));
    return seekPosition(d.get(), p);
}

bool IndexFileCore::findValue(double value, unsigned int wordNum, double second,
                              unsigned int secondWordNum, bool reverse)
{
    Q_UNUSED(secondWordNum)
    if (!openReadIdxFile())
        return false;
    const quint32 n = d->dopCount;
    const quint64 entries = walkEntryCount(d.get());
    if (n == 0 || entries == 0) {
        d->walkActive = false;
        return true;
    }
    const ushort type = d->valueType(wordNum);
    quint32 run = searchIndex(value, type);
    if (reverse) {
        // The last run whose value is not above VALUE; none: position 0, below every clause.
        const quint32 above = d->firstAbove(value, type);
        run = above > 0 ? above - 1 : 0;
        if (above == 0) {
            d->dopIndex = 0;
            d->walkFirstValue = keyValue(&d->dopValues[0], &type);
            return seekPosition(d.get(), 0);
        }
    }
    d->dopIndex = run;
    d->walkFirstValue = keyValue(&d->dopValues[run], &type);
    const qint64 start = d->dopPositions[run];
    const qint64 end = run + 1 < n ? qint64(d->dopPositions[run + 1]) - 1 : qint64(entries) - 1;
    qint64 p = 0;
    if (!reverse) {
        p = bisectSecondKey(d.get(), start - 1, end, second, false);
    } else {
        // The last position of the run whose second-key value is not above SECOND.
        p = bisectSecondKey(d.get(), start - 1, end + 1, second, true) - 1;
        p = qMax(p, start);
    }
    return seekPosition(d.get(), quint64(p));
}

bool IndexFileCore::setIndexPosition(int clauseIndex, bool reverse)
{
    d->traceValid = true;
    d->inRange = true;
    if (d->selection.isEmpty() || d->selection.first().isEmpty())
        return d->fail(
            QCoreApplication::translate("IndexFileCore", "Index Position setting failed"));
    const Clause &c = d->selection.first().at(clauseIndex);
    const double v = reverse ? upperBound(c) : lowerBound(c);
    d->currentFirstKeyValue = v;
    bool ok = false;
    if (d->selection.count() == 1) {
        ok = findValue(v, c.getWordNum(), reverse);
    } else {
        const ClauseList &second = d->selection.at(1);
        const Clause &s = reverse ? second.last() : second.first();
        ok = findValue(v, c.getWordNum(), reverse ? upperBound(s) : lowerBound(s), s.getWordNum(),
                       reverse);
    }
    d->justPositioned = true;
    return ok;
}

void IndexFileCorePrivate::planWalkKeys()
{
    firstKeyType = ushort(keyTypes.value(0, 260));
    walkKeys.assign(size_t(selection.count()), WalkKey());
    int cursor = 0;
    for (int i = 0; i < selection.count(); ++i) {
        const ClauseList &list = selection.at(i);
        WalkKey &key = walkKeys[size_t(i)];
        key.byNumber = !list.isEmpty() && list.first().getWord().isEmpty();
        if (key.byNumber)
            continue;
        key.offset = cursor;
        key.type = ushort(keyTypes.value(i));
        cursor += keyWidths.value(i);
    }
}

bool IndexFileCore::startWalk()
{
    const ClauseListArray &s = d->selection;
    if (s.isEmpty() || s.count() > d->keys.count()
        || std::any_of(s.begin(), s.end(), [](const ClauseList &l) { return l.isEmpty(); }))
        return d->fail(QCoreApplication::translate("IndexFileCore", "Preparing failed"));
    if (!d->initialized)
        return false;
    // What the walk leaves in the last error is its own.
    d->lastError.clear();
    d->hasCurrent = false;
    d->walkActive = false;
    d->walkMarked = false;
    if (!d->dopLoaded)
        loadDopFile();
    if (!d->dopLoaded)
        return false;
    // The files stay open from walk to walk (reads are positioned, so a reopening only costs);
    // files removed since, as by a rebuild, are opened anew.
    const FileState idx = fileState(d->idxFd);
    const FileState val = fileState(d->valFd);
    const bool reopened = idx.removed || val.removed;
    if (reopened)
        closeIdxFile();
    d->resetWalkPosition();
    if (!openReadIdxFile())
        return false;
    d->walkEntries = idx.known && !reopened ? idx.size / 4 : -1;
    // A walk reads what the files hold now. A build makes index files anew instead of writing
    // over them, so what an earlier walk buffered serves while the files are the ones it read,
    // unchanged since: seismogram after seismogram then costs no read of the index files each.
    // Otherwise the windows are dropped, and a walk that takes up where the last ended reads
    // ahead as far at once.
    if (d->idxOpenings != d->walkOpenings || !idx.unchangedSince(d->walkIdxState)
        || !val.unchangedSince(d->walkValState)) {
        d->idxWindow.drop();
        d->valWindow.drop();
    }
    d->walkOpenings = d->idxOpenings;
    d->walkIdxState = idx;
    d->walkValState = val;
    if (d->file)
        d->file->fileReset();
    d->record.resize(d->recordSize());
    d->planWalkKeys();
    d->runPending = false;
    return true;
}

bool IndexFileCore::firstTracePosition()
{
    if (!startWalk())
        return false;
    if (!setIndexPosition(0, false))
        return false;
    d->clausePositions = QVector<quint32>(d->selection.count(), 0);
    return true;
}

bool IndexFileCore::lastTracePosition()
{
    if (!startWalk())
        return false;
    if (!setIndexPosition(d->selection.first().count() - 1, true))
        return false;
    d->clausePositions.resize(d->selection.count());
    for (int i = 0; i < d->selection.count(); ++i)
        d->clausePositions[i] = quint32(d->selection.at(i).count() - 1);
    return true;
}

// Reads the record at the walk's position; false at the end of the index.
static bool readCurrent(IndexFileCorePrivate *d)
{
    const quint64 p = d->currentOffset / 4;
    const int r = d->recordSize();
    return d->idxWindow.read(d->idxFd, qint64(4 * p), &d->currentIndex, 4)
        && d->valWindow.read(d->valFd, qint64(p * quint64(r)), d->record.data(), r);
}

// The trace number just read names a trace of the dataset.
static bool traceNumberFits(IndexFileCorePrivate *d)
{
    if (qint64(d->currentIndex) < d->traceCount())
        return true;
    return d->damaged("idx",
                      QCoreApplication::translate("IndexFileCore",
                                                  "trace number %1 at position %2 is not below %3")
                          .arg(d->currentIndex)
                          .arg(d->currentOffset / 4)
                          .arg(d->traceCount()));
}

namespace {

// Whether records hold the first-key value of run RUN in the distinct table (a NaN joins the run
// before it). A key of four integer bytes is the run's where the bytes are the table's word: the
// records of a run are taken without decoding each key.
class RunKey
{
public:
    RunKey(IndexFileCorePrivate *d, quint32 run)
        : m_type(d->firstKeyType)
        , m_byWord(m_type == 4 || m_type == 260)
        , m_word(d->dopValues[run])
        , m_value(d->runValue(run))
    { }

    bool heldBy(const char *record) const
    {
        if (m_byWord) {
            quint32 word;
            std::memcpy(&word, record, 4);
            return word == m_word;
        }
        const double v = TraceHeaderMap::typedValue(m_type, record);
        return !(v < m_value) && !(v > m_value);
    }
    double value() const { return m_value; }

private:
    const ushort m_type;
    const bool m_byWord;
    const quint32 m_word;
    const double m_value;
};

} // namespace

// The record just read holds the first-key value of its run.
static bool recordFits(IndexFileCorePrivate *d, quint32 run)
{
    if (!traceNumberFits(d))
        return false;
    if (RunKey(d, run).heldBy(d->record.constData()))
        return true;
    return d->damaged("val",
                      QCoreApplication::translate("IndexFileCore",
                                                  "the first key at position %1 is not that of its "
                                                  "record in the dop file")
                          .arg(d->currentOffset / 4));
}

// Every record a walk visits lies beyond the one before in the walk's direction: a later clause
// of the first list, a later distinct value, a later clause of the second list or a later
// position, in that order. An index that turns the walk back is damaged, so no walk can loop.
static bool advanced(IndexFileCorePrivate *d, quint32 run, bool reverse)
{
    const QVector<quint32> &c = d->clausePositions;
    const auto mark = std::make_tuple(c.value(0), run, c.value(1), d->currentOffset / 4);
    const bool beyond = !d->walkMarked || (reverse ? mark < d->walkMark : d->walkMark < mark);
    d->walkMark = mark;
    d->walkMarked = true;
    return beyond
        || d->damaged(
            "val",
            QCoreApplication::translate("IndexFileCore", "the walk turned back at position %1")
                .arg(d->currentOffset / 4));
}

// Evaluates the current record against the selection: sets traceValid, inRange and failedList.
// Lists from the third on are tested record by record against all their clauses.
static void evaluate(IndexFileCorePrivate *d, quint32 run, bool reverse, QVector<double> &values)
{
    const ClauseListArray &s = d->selection;
    const int n = s.count();
    d->traceValid = true;
    d->inRange = true;
    // Every list the walk looks at below gets its value first.
    if (values.size() != n)
        values.resize(n);
    // Read through plain pointers: a step writes the clause positions only when the run changes,
    // and a write through the vectors would check for sharing at every access.
    double *v = values.data();
    const quint32 *c = d->clausePositions.constData();
    for (int i = 0; i < n; ++i) {
        v[i] = d->walkKeyValue(i, d->record.constData(), d->currentIndex);
        if (i == 0) {
            // The distinct value changes with the run the position lies in.
            if (run != d->dopIndex) {
                QVector<quint32> &positions = d->clausePositions;
                for (int j = 1; j < n; ++j)
                    positions[j] = reverse ? quint32(s.at(j).count() - 1) : 0;
                c = positions.constData();
                d->dopIndex = run;
                d->walkFirstValue = d->dopValue(run);
            }
            d->currentFirstKeyValue = v[0];
        }
        const ClauseList &list = s.at(i);
        if (i >= 2) {
            if (!list.isValid(v[i])) {
                d->traceValid = false;
                d->failedList = i;
            }
            continue;
        }
        const Clause &clause = list.at(int(c[i]));
        if (!clause.isIn(v[i])) {
            d->inRange = false;
            d->traceValid = false;
            d->failedList = i;
            return;
        }
        if (!clause.isValid(v[i])) {
            d->traceValid = false;
            d->failedList = i;
        }
    }
}

bool IndexFileCore::next()
{
    // nextRun() stopped on this trace: it is the next.
    if (d->runPending) {
        d->runPending = false;
        return true;
    }
    return walk(false);
}

bool IndexFileCore::previous()
{
    d->runPending = false;
    return walk(true);
}

// Forward from the trace the walk stands on: the records after it in its run that the walk
// takes, while their trace numbers go on from NUMBER, at most LIMIT, read at once from the index
// files; how many. A record is taken where a step would find it valid; what is not taken (a
// damaged record too) is left to the step itself. The walk then stands on the last of them as
// its steps would have left it.
static int takeFollowing(IndexFileCorePrivate *d, int limit, quint32 number)
{
    if (!d->walkActive || !d->hasCurrent || !d->traceValid || d->dopIndex >= d->dopCount)
        return 0;
    const quint64 p = d->currentOffset / 4 + 1;
    const quint32 run = quint32(d->dopIndex);
    const quint64 runEnd = run + 1 < d->dopCount ? d->dopPositions[run + 1] : walkEntryCount(d);
    if (limit <= 0 || p >= runEnd)
        return 0;
    const qint64 count = qMin<qint64>(limit, qint64(runEnd - p));
    const int r = d->recordSize();
    const char *numbers = d->idxWindow.view(d->idxFd, qint64(4 * p), 4 * count);
    const char *records = numbers ? d->valWindow.view(d->valFd, qint64(p) * r, count * r) : nullptr;
    if (!records)
        return 0;
    const qint64 traces = d->traceCount();
    const RunKey runKey(d, run);
    const ClauseListArray &s = d->selection;
    const quint32 *c = d->clausePositions.constData();
    const Clause *clauses[2] = { &s.at(0).at(int(c[0])),
                                 s.count() > 1 ? &s.at(1).at(int(c[1])) : nullptr };
    // A first-list value that is the run's own first key (no NaN) is taken as the current one's.
    const IndexFileCorePrivate::WalkKey &key = d->walkKeys.front();
    const bool firstTaken =
        !key.byNumber && key.offset == 0 && key.type == d->firstKeyType
        && !std::isnan(runKey.value());
    // The lists that test the records: a star clause of the first two takes every value.
    QVarLengthArray<int, 8> tested;
    for (int i = firstTaken ? 1 : 0; i < s.count(); ++i) {
        if (i >= 2 || !clauses[i]->getStarFl())
            tested.append(i);
    }
    int taken = 0;
    for (; taken < count; ++taken) {
        const char *record = records + qint64(taken) * r;
        quint32 n;
        std::memcpy(&n, numbers + 4 * taken, 4);
        if (n != number + quint32(taken) || qint64(n) >= traces || !runKey.heldBy(record))
            break;
        bool valid = true;
        for (int t = 0; valid && t < tested.size(); ++t) {
            const int i = tested[t];
            const double v = d->walkKeyValue(i, record, n);
            valid = i >= 2 ? s.at(i).isValid(v) : clauses[i]->takes(v);
        }
        if (!valid)
            break;
    }
    if (taken == 0)
        return 0;
    d->currentOffset = 4 * (p + quint64(taken) - 1);
    std::memcpy(&d->currentIndex, numbers + 4 * (taken - 1), 4);
    std::memcpy(d->record.data(), records + qint64(taken - 1) * r, size_t(r));
    d->failedList = -1;
    evaluate(d, run, false, d->walkValues);
    advanced(d, run, false);
    return taken;
}

int IndexFileCore::runTraces() const
{
    constexpr int mostTraces = 4096;
    constexpr int mostSampleBytes = 256 << 10;
    return qBound(1, mostSampleBytes / qMax(1, 4 * sampleCount()), mostTraces);
}

int IndexFileCore::nextRun(int maximum, quint32 *first)
{
    if (maximum < 1 || !first || !next())
        return 0;
    *first = d->currentIndex;
    int count = 1;
    while (count < maximum) {
        count += takeFollowing(d.get(), maximum - count, *first + quint32(count));
        if (count == maximum || !walk(false))
            break;
        if (d->currentIndex != *first + quint32(count)) {
            d->runPending = true;
            break;
        }
        ++count;
    }
    return count;
}

bool IndexFileCore::positionWithin(double value, bool reverse)
{
    const ClauseListArray &s = d->selection;
    const Clause &c0 = s.first().at(int(d->clausePositions.at(0)));
    if (s.count() == 1)
        return findValue(value, c0.getWordNum(), reverse);
    const Clause &c1 = s.at(1).at(int(d->clausePositions.at(1)));
    return findValue(value, c0.getWordNum(), reverse ? upperBound(c1) : lowerBound(c1),
                     c1.getWordNum(), reverse);
}

bool IndexFileCore::walk(bool reverse)
{
    const auto end = [this]() {
        d->walkActive = false;
        d->traceValid = false;
        d->hasCurrent = false;
        d->clausePositions.clear();
        return false;
    };
    if (!d->walkActive || d->clausePositions.isEmpty())
        return end();
    const ClauseListArray &s = d->selection;
    const int n = s.count();
    QVector<quint32> &c = d->clausePositions;
    const qint64 m = d->dopCount;
    const auto resetLater = [&](int from) {
        for (int j = from; j < n; ++j)
            c[j] = reverse ? quint32(s.at(j).count() - 1) : 0;
    };
    d->failedList = -1;
    bool move = !d->justPositioned;
    d->justPositioned = false;
    QVector<double> &values = d->walkValues;
    for (;;) {
        if (move) {
            if (reverse && d->currentOffset == 0)
                return end();
            d->currentOffset = reverse ? d->currentOffset - 4 : d->currentOffset + 4;
        }
        move = true;
        if (!d->walkActive || !readCurrent(d.get()))
            return end();
        const quint32 run = d->runOf(d->currentOffset / 4);
        if (!recordFits(d.get(), run))
            return end();
        evaluate(d.get(), run, reverse, values);
        if (!advanced(d.get(), run, reverse))
            return end();
        if (d->traceValid) {
            d->hasCurrent = true;
            return true;
        }
        if (d->inRange) {
            if (d->failedList != 0)
                continue; // another list does not take this record: the next one
            // The first-key value is within its clause but not taken: the next distinct value.
            const qint64 next = qint64(d->dopIndex) + (reverse ? -1 : 1);
            if (next < 0 || next >= m)
                return end();
            resetLater(1);
            if (!positionWithin(d->dopValue(quint32(next)), reverse))
                return end();
            move = false;
            continue;
        }
        if (d->failedList == 1) {
            const Clause &c1 = s.at(1).at(int(c[1]));
            const bool before = reverse ? values[1] > upperBound(c1) : values[1] < lowerBound(c1);
            if (before)
                continue;
            // Beyond the second list's clause: its next clause, or the next first-key value.
            if (reverse ? c[1] > 0 : int(c[1]) + 1 < s.at(1).count()) {
                c[1] = reverse ? c[1] - 1 : c[1] + 1;
                if (!positionWithin(d->walkFirstValue, reverse))
                    return end();
                move = false;
                continue;
            }
            const qint64 next = qint64(d->dopIndex) + (reverse ? -1 : 1);
            const Clause &c0 = s.first().at(int(c[0]));
            resetLater(1);
            if (next >= 0 && next < m && c0.isIn(d->dopValue(quint32(next)))) {
                if (!positionWithin(d->dopValue(quint32(next)), reverse))
                    return end();
                move = false;
                continue;
            }
        }
        // Outside the first list's clause: the next clause in the order written.
        if (reverse ? c[0] == 0 : int(c[0]) + 1 >= s.first().count())
            return end();
        c[0] = reverse ? c[0] - 1 : c[0] + 1;
        resetLater(1);
        const Clause &c0 = s.first().at(int(c[0]));
        if (!positionWithin(reverse ? upperBound(c0) : lowerBound(c0), reverse))
            return end();
        move = false;
    }
}

bool IndexFileCore::setIndexFirst()
{
    d->numberListIndex = 0;
    d->numberClauseIndex = 0;
    if (!d->selection.isEmpty() && !d->selection.first().isEmpty()) {
        const double first = lowerBound(d->selection.first().first());
        d->currentNumber = quint32(qBound(0.0, std::trunc(first), 4294967295.0));
    }
    return true;
}

bool IndexFileCore::firstNumberPosition()
{
    if (d->selection.isEmpty())
        return d->fail(QCoreApplication::translate("IndexFileCore", "Preparing failed"));
    closeIdxFile();
    resetIdxFile();
    if (!openReadIdxFile())
        return false;
    return setIndexFirst();
}

bool IndexFileCore::nextByNumber()
{
    const ClauseListArray &s = d->selection;
    if (d->idxFd < 0 || s.isEmpty())
        return false;
    const quint64 entries = entryCount(d.get());
    const auto bound = [](double v) { return quint32(qBound(0.0, std::trunc(v), 4294967295.0)); };
    for (;;) {
        if (d->numberListIndex >= s.count()) {
            d->traceValid = false;
            d->hasCurrent = false;
            return false;
        }
        const ClauseList &list = s.at(d->numberListIndex);
        if (d->numberClauseIndex < list.count()) {
            const Clause &c = list.at(d->numberClauseIndex);
            const quint32 lo = bound(lowerBound(c));
            const quint32 hi = bound(upperBound(c));
            if (lo <= d->currentNumber && d->currentNumber <= hi && d->currentNumber < entries) {
                quint32 number = 0;
                if (pread(d->idxFd, &number, 4, off_t(4 * quint64(d->currentNumber))) != 4)
                    number = 0;
                d->currentIndex = number;
                d->currentOffset = 4 * quint64(d->currentNumber);
                if (!traceNumberFits(d.get())) {
                    d->traceValid = false;
                    d->hasCurrent = false;
                    return false;
                }
                ++d->currentNumber;
                d->traceValid = true;
                d->hasCurrent = true;
                return true;
            }
        }
        if (++d->numberClauseIndex >= list.count()) {
            d->numberClauseIndex = 0;
            ++d->numberListIndex;
        }
        if (d->numberListIndex < s.count())
            d->currentNumber = bound(lowerBound(s.at(d->numberListIndex).at(d->numberClauseIndex)));
    }
}

bool IndexFileCore::nextFirstIndexValue(double value, double *next)
{
    if (d->keys.isEmpty())
        return false;
    if (!d->dopLoaded)
        loadDopFile();
    if (!d->dopLoaded || d->dopCount == 0)
        return false;
    const ushort type = ushort(d->keyTypes.first());
    const quint32 n = d->dopCount;
    if (value >= d->dopValue(n - 1))
        return false;
    const quint32 i = searchIndex(value, type);
    d->dopIndex = i;
    const double e = d->dopValue(i);
    if (e > value) {
        *next = e;
        return true;
    }
    if (i + 1 < n) {
        *next = d->dopValue(i + 1);
        return true;
    }
    return false;
}

bool IndexFileCore::previousFirstIndexValue(double value, double *previous)
{
    if (d->keys.isEmpty())
        return false;
    if (!d->dopLoaded)
        loadDopFile();
    if (!d->dopLoaded || d->dopCount == 0)
        return false;
    const ushort type = ushort(d->keyTypes.first());
    const quint32 n = d->dopCount;
    if (value > d->dopValue(n - 1)) {
        *previous = d->dopValue(n - 1);
        return true;
    }
    const quint32 i = searchIndex(value, type);
    d->dopIndex = i;
    const double e = d->dopValue(i);
    if (e < value) {
        *previous = e;
        return true;
    }
    if (i > 0) {
        *previous = d->dopValue(i - 1);
        return true;
    }
    return false;
}

static bool headerFailure(IndexFileCorePrivate *d)
{
    return d->fail(QCoreApplication::translate("IndexFileCore", "Trace Header reading failed"));
}

bool IndexFileCore::traceHeader(Trace **trace)
{
    if (!trace || !*trace || !d->hasCurrent || !d->traceValid)
        return false;
    (*trace)->number = int(d->currentIndex);
    if (!d->file->traceHeader(d->currentIndex, *trace, true))
        return headerFailure(d.get());
    return true;
}

int IndexFileCore::traceHeaders(quint32 first, int count, char *to)
{
    if (!to || count <= 0)
        return 0;
    if (d->file->traceHeaders(first, count, to))
        return count;
    // Record by record, so that the records before one that cannot be read still come.
    const qint64 bytes = d->file->headerSize();
    for (int k = 0; k < count; ++k) {
        if (!d->file->traceHeader(first + quint32(k), reinterpret_cast<uchar *>(to + k * bytes), true)) {
            headerFailure(d.get());
            return k;
        }
    }
    return count;
}

const char *IndexFileCore::viewTraceHeaders(quint32 first, int count)
{
    return d->file ? d->file->viewTraceHeaders(first, count) : nullptr;
}

bool IndexFileCore::trace(Trace **trace)
{
    if (!traceHeader(trace))
        return false;
    if (!d->file->traceData(d->currentIndex, *trace, true))
        return d->fail(QCoreApplication::translate("IndexFileCore", "Trace reading failed"));
    return true;
}

bool IndexFileCore::traceSamples(float *out)
{
    if (!d->hasCurrent || !d->traceValid)
        return false;
    return traceSamples(d->currentIndex, out);
}

int IndexFileCore::traceSamples(quint32 first, int count, float *const *out)
{
    auto *segy = dynamic_cast<SegyFile *>(d->file.get());
    int done = segy && count > 0 ? segy->traceData(first, count, out) : 0;
    // The rest trace by trace: where the runs stopped, the reason is this one's.
    while (done < count && traceSamples(first + quint32(done), out[done]))
        ++done;
    return done;
}

bool IndexFileCore::traceSamples(quint32 number, float *out)
{
    if (!out)
        return false;
    if (!d->file->traceData(number, out))
        return d->fail(QCoreApplication::translate("IndexFileCore", "Trace reading failed"));
    return true;
}

int IndexFileCore::sampleCount() const
{
    return d->file ? d->file->numSamples() : 0;
}

TraceList IndexFileCore::traceList(int count)
{
    if (!d->hasCurrent || !d->traceValid || count <= 0 || !d->traceHeaderMap)
        return TraceList();
    TraceList list = d->file->traceList(d->currentIndex, count, *d->traceHeaderMap, false);
    d->currentOffset += 4 * quint64(count - 1);
    return list;
}
