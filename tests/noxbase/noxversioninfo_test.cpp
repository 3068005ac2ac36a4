/*
 * Pins the build identity and date reported by NoxVersionInfo to fixed literals, so a new version
 * or date needs new expectations here.
 */
#include "noxversioninfo.h"

#include <gtest/gtest.h>

TEST(NoxVersionInfoTest, BuildIdentity)
{
    EXPECT_EQ(NoxVersionInfo::getBuildType(), "release");
    EXPECT_EQ(NoxVersionInfo::getBuildMainVersion(), "2.3.0");
    EXPECT_EQ(NoxVersionInfo::getProductName(), "NOX-5KR");
    EXPECT_EQ(NoxVersionInfo::majorVersion(), "2.3");
    EXPECT_DOUBLE_EQ(NoxVersionInfo::majorVersionDouble(), 2.3);
    EXPECT_EQ(NoxVersionInfo::getBuildVersion(), "2.3.0.8690");
}

TEST(NoxVersionInfoTest, BuildDateIsLocalTime)
{
    const QDateTime date = NoxVersionInfo::getBuildDate();
    EXPECT_EQ(date, QDateTime(QDate(2011, 6, 2), QTime(3, 0, 0), Qt::LocalTime));
    // QDateTime equality compares moments, not how they are expressed, so the time specification
    // needs its own check.
    EXPECT_EQ(date.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(NoxVersionInfo::getBuildDateStr(), "Thu Jun 2 03:00:00 2011");
}
