/*
 * Turns raw quality coefficients into fractions of the largest qualified one. The setters come
 * first; execute() then works in two passes. The first reads the query to its end, keeps each
 * record's raw values in memory and collects the maxima; the second writes the scaled values in
 * one transaction. The maxima of the dataset just calculated are held apart from the others until
 * the first pass is over, because comparing the two decides whether the other datasets' records
 * must be written as well.
 */
#include "ssqualitycoefficientnormalizer.h"

#include "attributesdata.h"
#include "fuzzycompare.h"
#include "hubobject.h"
#include "qualitycoefficientparameters.h"
#include "ssattributesmanager.h"
#include "ssattributesquery.h"
#include "ssjobprogress.h"
#include "sskeysdata.h"
#include "ssrecordobjects.h"

#include <QVector>
#include <cmath>
#include <memory>

namespace {

const QString objectNameWord = QStringLiteral("ObjName");
const QString objectTypeWord = QStringLiteral("TypeId");

// One word to normalise and the words its raw value is formed of.
struct Coefficient
{
    QString name;
    const QualityCoefficientParameters *parameters;
    float maximum = 0.0f; // over the records of other datasets than the one just calculated
    float datasetMaximum = 0.0f; // over the records of that dataset
};

// A record of a dataset of the project with the raw value of each coefficient.
struct Record
{
    int objectId;
    SSKeysData keys;
    // One value per coefficient, in the order of the coefficients vector; the write pass pairs the
    // two by index.
    QVector<float> raw;
};

// Sums the three inputs, each over its own divider: width 60 / 30, signal/noise 4 / 2 and
// frequency 30 / 30 give 2 + 2 + 1 = 5. A single blank input makes the whole coefficient blank.
float rawCoefficient(const AttributesData &record, const QualityCoefficientParameters &q,
                     float blank)
{
    const float s = record.value(q.signalNoiseName()).toFloat();
    const float w = record.value(q.spectrumWidthName()).toFloat();
    const float f = record.value(q.dominantFrequencyName()).toFloat();
    if (fuzzyCompare(s, blank) || fuzzyCompare(w, blank) || fuzzyCompare(f, blank))
        return blank;
    const float value =
        float(double(w) / q.spectrumWidthDivider() + double(s) / q.signalNoiseDivider()
              + double(f) / q.dominantFrequencyDivider());
    // A zero divider can give infinity or NaN. Blank keeps such a value out of the maxima, where
    // an infinite one would scale every finite value to 0.
    return std::isfinite(value) ? value : blank;
}

// Coefficients may share input words, so a word already present is not added twice. A word the
// geophysical format lacks is left out of the query.
void appendWord(AttributesFormat *format, const AttributesFormat &words, const QString &name)
{
    if (!format->contains(name) && words.contains(name))
        format->append(words[name]);
}

} // namespace

struct SSQualityCoefficientNormalizer::Private
{
    int objectId = -1;
    int datasetId = -1;
    AttributesFormat format;
    AttributesParameters parameters;
};

SSQualityCoefficientNormalizer::SSQualityCoefficientNormalizer()
    : d(new Private)
{ }

SSQualityCoefficientNormalizer::~SSQualityCoefficientNormalizer()
{
    delete d;
}

void SSQualityCoefficientNormalizer::setObjectId(int id)
{
    d->objectId = id;
}

void SSQualityCoefficientNormalizer::setDatasetId(int id)
{
    d->datasetId = id;
}

void SSQualityCoefficientNormalizer::setFormat(const AttributesFormat &format)
{
    d->format = format;
}

void SSQualityCoefficientNormalizer::setParameters(const AttributesParameters &parameters)
{
    d->parameters = parameters;
}

bool SSQualityCoefficientNormalizer::execute(ExeSignalRequester *requester)
{
    SSAttributesManager *manager = SSAttributesManager::instance(QString());
    SSJobProgress progress(requester, manager->recordCount(false));
    progress.report(0);
    const float blank = AttributesData::blankValue().toFloat();
    const QString userFlag =
        AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);

    // The words to normalise with parameters to form them from; others stay as they are.
    QVector<Coefficient> coefficients;
    const AttributesFormat words = manager->format(AttributesNameSpace::GeophysicalFormat);
    AttributesFormat queryFormat;
    for (const AttributeWord &word : qAsConst(d->format)) {
        const auto *q =
            dynamic_cast<const QualityCoefficientParameters *>(d->parameters.value(word.name()));
        if (!q)
            continue;
        coefficients.append({ word.name(), q });
        for (const QString &input :
             { q->signalNoiseName(), q->spectrumWidthName(), q->dominantFrequencyName() })
            appendWord(&queryFormat, words, input);
    }
    for (const QString &name : { objectNameWord, objectTypeWord, userFlag })
        appendWord(&queryFormat, words, name);
    const SSKeysFormat keysFormat = manager->keysFormat();
    // The keys are queried too, since each row has to fill the SSKeysData under which its values
    // are written back.
    queryFormat += keysFormat;

    // First the raw values and their maxima over the qualified records of enabled datasets.
    const QList<int> enabled = manager->enabledObjectIds();
    SSRecordObjects objects(d->objectId);
    QVector<Record> records;
    int unmatched = 0;
    std::unique_ptr<SSAttributesQuery> query(manager->select(queryFormat, 0, -1, false, false));
    while (query->next()) {
        const AttributesData &row = query->current();
        HubObject *object =
            objects.object(row.value(objectNameWord).toString(), row.value(objectTypeWord).toInt());
        if (!object) {
            ++unmatched;
            continue;
        }
        Record record { object->objectId(), SSKeysData(keysFormat), {} };
        record.keys.fill(row);
        // Only the maxima depend on this. Records that are flagged or belong to a disabled dataset
        // are still scaled, so theirs may exceed 1: raw 6 with a maximum of 5 gives 1.2.
        const bool qualified =
            enabled.contains(record.objectId) && row.value(userFlag).toInt() == 0;
        for (Coefficient &c : coefficients) {
            const float raw = rawCoefficient(row, *c.parameters, blank);
            record.raw.append(raw);
            float &maximum =
                record.objectId == d->datasetId ? c.datasetMaximum : c.maximum;
            if (qualified && !fuzzyCompare(raw, blank))
                maximum = std::max(maximum, raw);
        }
        records.append(record);
    }
    query.reset();

    // A dataset that raises no maximum leaves the other records' values as they are.
    bool everyRecord = d->datasetId < 0;
    for (Coefficient &c : coefficients) {
        // Must run before the next line merges the two maxima. With 4 elsewhere, a dataset maximum
        // of 5 makes every record be written, while 3 leaves only the dataset's own, divided by 4.
        // One raised word is enough to write all words of all records.
        everyRecord = everyRecord || c.datasetMaximum > c.maximum;
        c.maximum = std::max(c.maximum, c.datasetMaximum);
    }

    // Then raw / maximum; a word without a positive maximum keeps its values.
    manager->beginTransaction();
    // Rows without an object never reach the loop below, so their share of the progress is counted
    // here.
    if (unmatched > 0)
        progress.setDone(unmatched);
    for (const Record &record : qAsConst(records)) {
        const bool write = everyRecord || record.objectId == d->datasetId;
        for (int i = 0; write && i < coefficients.size(); ++i) {
            const Coefficient &c = coefficients.at(i);
            // The maximum is still 0 when no qualified record had a positive raw value; dividing
            // by it is avoided here.
            if (!(c.maximum > 0.0f))
                continue;
            const float raw = record.raw.at(i);
            // Raw 3 with a maximum of 4 is stored as 0.75. A blank is written as blank, replacing
            // whatever value the record held.
            const float value = fuzzyCompare(raw, blank) ? blank : raw / c.maximum;
            manager->setValue(record.objectId, record.keys, c.name, QVariant(value), false);
        }
        progress.advance();
    }
    manager->commitTransaction(false, false);
    progress.report(100);
    return true;
}
