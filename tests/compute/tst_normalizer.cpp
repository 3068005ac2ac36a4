/*
 * Checks the job that writes the normalised quality coefficient, against records put straight into
 * the table. A test stores signal, width and frequency values, calls run() and reads the result
 * back with coefficient(). The raw value is the sum of the three words, each over its own divider,
 * and the result is that sum over the largest raw value among the records not flagged by the user.
 * The quality object is shared by the runs of a test, so a divider changed in between applies to
 * the later ones.
 */
#include "jobrecords.h"
#include "qualitycoefficientparameters.h"
#include "ssqualitycoefficientnormalizer.h"

using namespace AttributesNameSpace;

namespace {

class NormalizerTest : public JobRecordsTest
{
protected:
    void SetUp() override
    {
        JobRecordsTest::SetUp();
        quality = new QualityCoefficientParameters;
        quality->setName(nameOf(QualityCoefficientAttribute));
        quality->setSignalNoiseName(nameOf(SignalNoiseAttribute));
        quality->setSpectrumWidthName(nameOf(SpectrumWidthAttribute));
        quality->setDominantFrequencyName(nameOf(DominantFrequencyAttribute));
        quality->setApplyNormalization(true);
        // The list frees the object through deleteAll() in TearDown; quality stays a plain
        // pointer, so a test can change dividers between runs.
        parameters.append(quality);
    }
    void TearDown() override
    {
        parameters.deleteAll();
        JobRecordsTest::TearDown();
    }

    // A record whose raw coefficient is s (width and frequency 0, dividers 1).
    bool addRaw(int ffid, const QVariant &s, int userFlag = 0, const QVariant &stored = 0.0,
                int dataset = -1)
    {
        // A negative dataset stands for line. The stored value is what the job finds in the
        // coefficient word before it runs.
        return add(dataset < 0 ? line : dataset, ffid,
                   { { nameOf(SignalNoiseAttribute), s },
                     { nameOf(SpectrumWidthAttribute), 0.0 },
                     { nameOf(DominantFrequencyAttribute), 0.0 },
                     { nameOf(QualityCoefficientAttribute), stored },
                     { nameOf(UserUnqualifiedAttribute), userFlag } });
    }

    // A datasetId of -1 runs over the whole project, a real id over that dataset's new records.
    // The job object is fresh each time, so only the table and the parameters carry over from one
    // run to the next.
    void run(RecordingRequester *requester = nullptr, int datasetId = -1)
    {
        SSQualityCoefficientNormalizer job;
        job.setObjectId(projectId);
        job.setDatasetId(datasetId);
        job.setFormat({ words[nameOf(QualityCoefficientAttribute)] });
        job.setParameters(parameters);
        EXPECT_TRUE(job.execute(requester));
    }

    float coefficient(int ffid, int dataset = -1)
    {
        return valueOf(dataset < 0 ? line : dataset, ffid, nameOf(QualityCoefficientAttribute))
            .toFloat();
    }

    QualityCoefficientParameters *quality = nullptr;
    AttributesParameters parameters;
};

} // namespace

TEST_F(NormalizerTest, RescalesToTheLargestQualifiedValueAndRepeatsTheSame)
{
    const QVariant blank = AttributesData::blankValue();
    ASSERT_TRUE(addRaw(1, 0.2));
    ASSERT_TRUE(addRaw(2, 0.5));
    ASSERT_TRUE(addRaw(3, 0.8));
    ASSERT_TRUE(addRaw(4, 1.6, 1)); // flagged by the user: not the maximum
    // No raw value can be made from a blank signal, so the stored 3.0 has to give way to a blank.
    ASSERT_TRUE(addRaw(5, blank, 0, 3.0));
    for (int pass = 0; pass < 2; ++pass) {
        run();
        EXPECT_FLOAT_EQ(coefficient(1), 0.25f) << pass;
        EXPECT_FLOAT_EQ(coefficient(2), 0.625f) << pass;
        EXPECT_FLOAT_EQ(coefficient(3), 1.0f) << pass;
        // 1.6 / 0.8 = 2: a flagged record is still scaled, and as it does not count for the
        // maximum it may exceed 1.
        EXPECT_FLOAT_EQ(coefficient(4), 2.0f) << pass;
        EXPECT_TRUE(AttributesData::isBlank(valueOf(line, 5, nameOf(QualityCoefficientAttribute))))
            << pass;
    }
    // A new qualified raw value of 1.6 among normalised ones: the older values follow the new
    // maximum once, they are not divided again.
    ASSERT_TRUE(addRaw(6, 1.6));
    run();
    // 0.2 / 1.6 = 0.125, from the raw words; dividing the stored 0.25 would give 0.15625.
    EXPECT_FLOAT_EQ(coefficient(1), 0.125f);
    EXPECT_FLOAT_EQ(coefficient(6), 1.0f);
}

TEST_F(NormalizerTest, ANewDatasetBelowTheMaximumWritesOnlyItsOwnRecords)
{
    ASSERT_TRUE(addRaw(1, 0.2));
    ASSERT_TRUE(addRaw(2, 0.8));
    run();
    const int second = addDataset(DBNameSpace::Line, QStringLiteral("L2"));
    const int third = addDataset(DBNameSpace::Line, QStringLiteral("L3"));
    // A mark that a write of the first line's records would overwrite.
    ASSERT_TRUE(manager->setValue(line, keys({ 1 }), nameOf(QualityCoefficientAttribute), 9.0,
                                  false));
    ASSERT_TRUE(addRaw(3, 0.4, 0, 0.0, second));
    run(nullptr, second);
    // 0.4 / 0.8 = 0.5: the maximum still comes from the first line, though that line's records are
    // not written.
    EXPECT_FLOAT_EQ(coefficient(3, second), 0.5f);
    EXPECT_FLOAT_EQ(coefficient(1), 9.0f) << "not written";
    EXPECT_FLOAT_EQ(coefficient(2), 1.0f);

    // A new maximum rescales every record, as a full run does.
    ASSERT_TRUE(addRaw(4, 1.6, 0, 0.0, third));
    // 1.6 replaces 0.8 as the maximum, so this run for one dataset must reach the others too, and
    // the 9.0 mark goes.
    run(nullptr, third);
    const float partial[] = { coefficient(1), coefficient(2), coefficient(3, second),
                              coefficient(4, third) };
    run();
    const float full[] = { coefficient(1), coefficient(2), coefficient(3, second),
                           coefficient(4, third) };
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(partial[i], full[i]) << i;
    // Two runs wrong in the same way would still agree, so the ends are checked against known
    // values: 0.2 / 1.6 and 1.6 / 1.6.
    EXPECT_FLOAT_EQ(full[0], 0.125f);
    EXPECT_FLOAT_EQ(full[3], 1.0f);
}

TEST_F(NormalizerTest, DividersAndMaximaThatCannotScale)
{
    quality->setSignalNoiseDivider(2);
    quality->setSpectrumWidthDivider(10);
    ASSERT_TRUE(add(line, 1,
                    { { nameOf(SignalNoiseAttribute), 4.0 },
                      { nameOf(SpectrumWidthAttribute), 20.0 },
                      { nameOf(DominantFrequencyAttribute), 1.0 },
                      { nameOf(UserUnqualifiedAttribute), 0 } }));
    ASSERT_TRUE(add(line, 2,
                    { { nameOf(SignalNoiseAttribute), 2.0 },
                      { nameOf(SpectrumWidthAttribute), 10.0 },
                      { nameOf(DominantFrequencyAttribute), 0.0 },
                      { nameOf(UserUnqualifiedAttribute), 0 } }));
    // The sums are 4 / 2 + 20 / 10 + 1 / 1 and 2 / 2 + 10 / 10 + 0 / 1, so the second record gets
    // 2 / 5 = 0.4.
    run(); // raw 2 + 2 + 1 = 5 and 1 + 1 + 0 = 2
    EXPECT_FLOAT_EQ(coefficient(1), 1.0f);
    EXPECT_FLOAT_EQ(coefficient(2), 0.4f);

    // A zero divider or no positive maximum leaves the word as it is.
    quality->setDominantFrequencyDivider(0);
    // run() also expects execute() to return true, so a zero divider is not a failure of the job.
    run();
    EXPECT_FLOAT_EQ(coefficient(1), 1.0f);
    EXPECT_FLOAT_EQ(coefficient(2), 0.4f);
}

TEST_F(NormalizerTest, ProgressOverTheRecords)
{
    for (int records : { 0, 200 }) {
        // Clears the records of the previous round, so that the progress is that of exactly this
        // many.
        ASSERT_TRUE(manager->remove(line));
        for (int ffid = 1; ffid <= records; ++ffid)
            ASSERT_TRUE(addRaw(ffid, ffid * 0.5));
        RecordingRequester requester;
        run(&requester);
        EXPECT_EQ(requester.progress, expectedProgress(records)) << records;
        EXPECT_TRUE(requester.messages.isEmpty());
        EXPECT_FALSE(manager->inTransaction());
    }
}
