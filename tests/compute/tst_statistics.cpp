/*
 * Runs the statistics job on stored records and checks minimum, maximum, average and rms per
 * attribute word, the progress reported, and the outcome of a cancelled run and of a failed read.
 * Tests add records to a line, then run() selects the project and two attribute words, executes
 * the job and returns its statistics. The job is a fixture member, so the cases of one test share
 * it.
 */
#include "jobrecords.h"
#include "ssstatisticscalculator.h"

#include <cmath>

using AttributesNameSpace::AmplitudeAttribute;
using AttributesNameSpace::SpectrumWidthAttribute;

namespace {

class StatisticsTest : public JobRecordsTest
{
protected:
    // Expects execute() to succeed, which also holds for a cancelled run; the failed read
    // therefore calls execute() itself.
    AttributesStatistics run(RecordingRequester *requester = nullptr)
    {
        job.setObjectId(projectId);
        job.setFormat({ words[nameOf(AmplitudeAttribute)], words[nameOf(SpectrumWidthAttribute)] });
        EXPECT_TRUE(job.execute(requester));
        return job.statistics();
    }

    SSStatisticsCalculator job;
};

} // namespace

TEST_F(StatisticsTest, ValuesOfTheWholeDatabase)
{
    const double blank = AttributesData::blankValue().toDouble();
    struct Case
    {
        const char *name;
        QList<double> values;
        double minimum, maximum, average, rms;
    };
    // The rms of 1, 2, 3 is the root of (1 + 4 + 9) / 3, that of -3, 4 the root of (9 + 16) / 2.
    // Blanks do not count in the divisor: one 5 between two blanks averages 5. With no value left,
    // all four results are blank.
    const Case cases[] = {
        { "1, 2, 3", { 1, 2, 3 }, 1, 3, 2, std::sqrt(14.0 / 3) },
        { "-3, 4", { -3, 4 }, -3, 4, 0.5, std::sqrt(12.5) },
        { "all blank", { blank, blank }, blank, blank, blank, blank },
        { "blanks take no part", { blank, 5, blank }, 5, 5, 5, 5 },
        { "no records", {}, blank, blank, blank, blank },
    };
    for (const Case &c : cases) {
        // Clears the line's records, so that those of the previous case do not enter the next one.
        ASSERT_TRUE(manager->remove(line));
        int ffid = 0;
        for (double v : c.values)
            ASSERT_TRUE(add(
                line, ++ffid,
                { { nameOf(AmplitudeAttribute), v }, { nameOf(SpectrumWidthAttribute), 7.0 } }));
        RecordingRequester requester;
        const AttributesStatistics statistics = run(&requester);
        ASSERT_EQ(statistics.size(), 2);
        const AttributeWordStatistics a = statistics[nameOf(AmplitudeAttribute)];
        EXPECT_DOUBLE_EQ(a.minimum(), c.minimum) << c.name;
        EXPECT_DOUBLE_EQ(a.maximum(), c.maximum) << c.name;
        EXPECT_DOUBLE_EQ(a.average(), c.average) << c.name;
        EXPECT_NEAR(a.rms(), c.rms, 1e-9) << c.name;
        // The other word counts its own values.
        const AttributeWordStatistics w = statistics[nameOf(SpectrumWidthAttribute)];
        EXPECT_DOUBLE_EQ(w.average(), c.values.isEmpty() ? blank : 7.0) << c.name;
        EXPECT_EQ(requester.progress, expectedProgress(c.values.size())) << c.name;
    }
}

TEST_F(StatisticsTest, CancelKeepsTheRecordsRead)
{
    // With 100 records each stands for one percent. Stopping after ten leaves the values 1 to 10:
    // their sum is 55, the sum of their squares 385.
    for (int ffid = 1; ffid <= 100; ++ffid)
        ASSERT_TRUE(add(line, ffid, { { nameOf(AmplitudeAttribute), double(ffid) } }));
    RecordingRequester requester;
    // Progress 10 is reported after the tenth record.
    requester.onProgress = [this](int percent) {
        if (percent == 10)
            job.setCancelled(true);
    };
    const AttributeWordStatistics a = run(&requester)[nameOf(AmplitudeAttribute)];
    EXPECT_DOUBLE_EQ(a.minimum(), 1);
    EXPECT_DOUBLE_EQ(a.maximum(), 10);
    EXPECT_DOUBLE_EQ(a.average(), 5.5);
    EXPECT_NEAR(a.rms(), std::sqrt(385.0 / 10), 1e-9);
    EXPECT_EQ(requester.progress.last(), 100);
}

// A store that cannot be read fails the job with the store's error; no statistics of no
// records are handed back as a result.
TEST_F(StatisticsTest, FailedReadIsAnError)
{
    ASSERT_TRUE(add(line, 1, { { nameOf(AmplitudeAttribute), 1.0 } }));
    RecordingRequester requester;
    job.setObjectId(projectId);
    job.setFormat({ words[nameOf(AmplitudeAttribute)] });
    // The record was added before the store is closed, so the empty result below comes from the
    // failed read and not from an empty database.
    manager->close(false);
    EXPECT_FALSE(job.execute(&requester));
    // ASSERT ends the test here if there is no message, since first() needs a list that is not
    // empty.
    ASSERT_EQ(requester.messages.size(), 1);
    EXPECT_EQ(requester.messages.first().type(), ExeMessage::Error);
    EXPECT_FALSE(requester.messages.first().message().isEmpty());
    EXPECT_TRUE(job.statistics().isEmpty());
}
