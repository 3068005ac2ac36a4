/*
 * Gathers statistics of the format's words in one pass over the attribute records. execute() keeps
 * one Sums per word, feeds it from every record read, and turns the sums into results once the
 * pass has succeeded. The format must be set before execute(), and statistics() is read after it.
 */
#include "ssstatisticscalculator.h"

#include "attributesdata.h"
#include "exemessage.h"
#include "exesignalrequester.h"
#include "fuzzycompare.h"
#include "ssattributesmanager.h"
#include "ssjobprogress.h"

#include <QVector>
#include <cmath>

namespace {

// Running sums of one word.
struct Sums
{
    int count = 0;
    double minimum = 0, maximum = 0, sum = 0, squares = 0;

    void add(double v)
    {
        // The first value seeds both extremes; starting from the zeros would give values 5 and 9 a
        // minimum of 0.
        if (count == 0) {
            minimum = maximum = v;
        } else {
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
        sum += v;
        squares += v * v;
        ++count;
    }
};

} // namespace

struct SSStatisticsCalculator::Private
{
    int objectId = -1;
    AttributesFormat format;
    AttributesStatistics statistics;
};

SSStatisticsCalculator::SSStatisticsCalculator()
    : d(new Private)
{ }

SSStatisticsCalculator::~SSStatisticsCalculator()
{
    delete d;
}

void SSStatisticsCalculator::setObjectId(int id)
{
    d->objectId = id;
}

void SSStatisticsCalculator::setFormat(const AttributesFormat &format)
{
    d->format = format;
}

AttributesStatistics SSStatisticsCalculator::statistics() const
{
    return d->statistics;
}

bool SSStatisticsCalculator::execute(ExeSignalRequester *requester)
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    SSJobProgress progress(requester, manager->recordCount(false));
    progress.report(0);
    const double blank = AttributesData::blankValue().toDouble();
    const int count = d->format.size();
    QVector<Sums> sums(count);
    // Cleared before reading, so a failed read leaves no results of an earlier run.
    d->statistics.clear();
    const bool read = manager->forEachRecordValues(d->format.names(), [&](const double *values) {
        if (isCancelled())
            return false;
        // Value i belongs to word i of the format, the order in which the names were passed.
        for (int i = 0; i < count; ++i) {
            if (!fuzzyCompare(values[i], blank))
                sums[i].add(values[i]);
        }
        progress.advance();
        return true;
    });
    if (!read) {
        if (requester)
            requester->setMessage(ExeMessage(ExeMessage::Error, manager->lastError()));
        return false;
    }
    for (int i = 0; i < d->format.size(); ++i) {
        AttributeWordStatistics word(d->format.at(i).name());
        const Sums &s = sums.at(i);
        // A word without values gets blanks, which also avoids dividing by zero. Values 3 and 4
        // give average 3.5 and root mean square sqrt(25 / 2), about 3.54.
        word.setMinimum(s.count > 0 ? s.minimum : blank);
        word.setMaximum(s.count > 0 ? s.maximum : blank);
        word.setAverage(s.count > 0 ? s.sum / s.count : blank);
        word.setRms(s.count > 0 ? std::sqrt(s.squares / s.count) : blank);
        d->statistics.append(word);
    }
    progress.report(100);
    return true;
}
