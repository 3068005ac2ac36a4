/*
 * Imports SPS files of a real crew and checks both what the importer reports and what it stores.
 * The fixture creates a project and names the import; each test then sets the files and column
 * formats, runs the importer with a requester that records its messages, and looks at the created
 * object. Where a set is created, its point and relation files are opened from the object's
 * folder. Expected record and header counts come from reading the crew's files directly, not from
 * the importer.
 */
#include "hubfixture.h"
#include "recordingrequester.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>
#include <spsnamespace.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A word of a record and the characters it takes, counted from 0 with the last one excluded: 17 to
// 25 are the eight characters at 17 to 24, so the next column can start at 25.
struct Column
{
    int word;
    int first;
    int last;
};

// The crew writes line names as text, so the line columns stay out of these formats.
AsciiColumnFormat format(const QList<Column> &columns)
{
    AsciiColumnFormat result;
    for (const Column &c : columns)
        result.addWord(AsciiColumnWord(SpsNameSpace::realWordName(c.word), c.first, c.last));
    return result;
}

// Serves receivers and sources alike. The order matters, as the tests read words by index: the
// point number is word 0 and the point code word 2.
AsciiColumnFormat pointFormat()
{
    using namespace SpsNameSpace;
    return format({ { PointNumber, 17, 25 },
                    { PointIndex, 25, 26 },
                    { PointCode, 26, 28 },
                    { Easting, 46, 55 },
                    { Northing, 55, 65 },
                    { SurfaceElevation, 65, 71 } });
}

AsciiColumnFormat relationFormat()
{
    using namespace SpsNameSpace;
    return format({ { FieldRecordNumber, 7, 11 },
                    { FieldRecordIncrement, 11, 12 },
                    { PointNumber, 29, 37 },
                    { PointIndex, 37, 38 },
                    { FromChannel, 38, 42 },
                    { ToChannel, 42, 46 },
                    { FromReceiver, 63, 71 },
                    { ToReceiver, 71, 79 } });
}

struct LineCounts
{
    int records = 0;
    int headers = 0;
};

// Blank lines count as neither kind, and every other line not led by H is a record, whatever its
// letter. The open is checked with EXPECT because ASSERT can't be used in a function that returns
// a value.
LineCounts countLines(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    LineCounts counts;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('H'))
            ++counts.headers;
        else if (!line.isEmpty())
            ++counts.records;
    }
    return counts;
}

} // namespace

class SpsSharedDataTest : public HubFixture
{
protected:
    // The import of the set "Line 001" into a new project.
    void SetUp() override
    {
        HubFixture::SetUp();
        HubObject *project = create(DBNameSpace::Project, QStringLiteral("Survey"));
        ASSERT_NE(project, nullptr);
        importer.setName(QStringLiteral("Line 001"));
        importer.setParentId(project->objectId());
    }

    // GoogleTest builds a new fixture object for each test, so files and formats set in one test
    // don't reach the next.
    HubSpsImporter importer;
};

TEST_F(SpsSharedDataTest, CrewFilesImportEveryRecord)
{
    REQUIRE_SHARED_DATA(r, "sps/Line_001.RPS");
    REQUIRE_SHARED_DATA(s, "sps/Line_001.SPS");
    REQUIRE_SHARED_DATA(x, "sps/Line_001.XPS");
    importer.setRFileNames({ r });
    importer.setSFileNames({ s });
    importer.setXFileNames({ x });
    importer.setRFormat(pointFormat());
    importer.setSFormat(pointFormat());
    importer.setXFormat(relationFormat());
    RecordingRequester requester;
    ASSERT_TRUE(importer.execute(&requester));
    EXPECT_EQ(requester.lines().last(), QStringLiteral("1:Import has been done successfully."));
    ASSERT_NE(importer.createdObject(), nullptr);

    const LineCounts rLines = countLines(r), sLines = countLines(s), xLines = countLines(x);
    // Header records are passed over without a warning, and counted.
    for (const QString &text : requester.texts(ExeMessage::Warning))
        EXPECT_FALSE(text.startsWith(QLatin1String("Cannot parse format"))) << qPrintable(text);
    for (const LineCounts &lines : { rLines, sLines, xLines }) {
        EXPECT_TRUE(
            requester.texts(ExeMessage::Information)
                .contains(QStringLiteral("Header lines passed over: %1.").arg(lines.headers)));
    }

    const QDir folder(importer.createdObject()->internalPath());
    GeoPointFile receivers(folder.filePath(QStringLiteral("Line 001.r")));
    GeoPointFile sources(folder.filePath(QStringLiteral("Line 001.s")));
    GeoRelationFile relations(folder.filePath(QStringLiteral("Line 001.x")));
    ASSERT_TRUE(receivers.open());
    ASSERT_TRUE(sources.open());
    ASSERT_TRUE(relations.open());
    EXPECT_EQ(receivers.count(), rLines.records);
    EXPECT_EQ(sources.count(), sLines.records);
    EXPECT_EQ(relations.count(), xLines.records);

    // A square with sides of 1 that holds just the receiver at 684590.2, 3837867.6. The size is
    // asserted before first() is used, as first() needs a list that isn't empty.
    const QList<GeoPoint> points =
        receivers.points(QRectF(684590.0, 3837867.0, 1.0, 1.0), 0.0, false);
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.first().coordinate(), QPointF(684590.2, 3837867.6));
    EXPECT_EQ(points.first().wordValue(0).toDouble(), 561.0);
    EXPECT_EQ(points.first().wordValue(2).toString(), QStringLiteral("G1"));
    // Index 6 lies beyond the six columns of pointFormat(); for this receiver it holds the number
    // of header lines.
    EXPECT_EQ(points.first().wordValue(6).toInt(), rLines.headers);

    // Each row has its values in the order of the names asked for, so 0 is the field record number
    // and 1 the last receiver.
    const QVector<QVariant> first = relations.values({ "FieldRecordNumber", "ToReceiver" }).first();
    EXPECT_EQ(first.at(0).toInt(), 231);
    EXPECT_EQ(first.at(1).toDouble(), 842.0);
}

// The crew's files are of SPS revision 1 without an H00 record, so the wizard offers revision 2.1
// columns: the import fails and says why instead of registering an empty set.
TEST_F(SpsSharedDataTest, CrewFilesThroughRevisionTwoColumnsFailWithTheReason)
{
    REQUIRE_SHARED_DATA(r, "sps/Line_001.RPS");
    importer.setRFileNames({ r });
    importer.setRFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind));
    RecordingRequester requester;
    // execute() returns true even though nothing is imported; the failure shows in the null
    // created object and the error messages.
    ASSERT_TRUE(importer.execute(&requester));
    EXPECT_EQ(importer.createdObject(), nullptr);
    const QStringList errors = requester.texts(ExeMessage::Error);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().contains(r));
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Receiver Line 2-11")));
    EXPECT_TRUE(errors.first().endsWith(
        QStringLiteral("line %1: 'LINE_001' in columns 2-11 is not a number for Receiver Line.")
            .arg(countLines(r).headers + 1)))
        << qPrintable(errors.first());
}

// The revision 1 columns find every receiver's and every relation's numbers; the line names,
// which this crew writes as text, are left out.
TEST_F(SpsSharedDataTest, RevisionOneColumnsReadTheCrewFiles)
{
    REQUIRE_SHARED_DATA(r, "sps/Line_001.RPS");
    REQUIRE_SHARED_DATA(x, "sps/Line_001.XPS");
    // Takes the line columns out by name, leaving the positions of the others as the revision 1
    // format has them. Without the receiver line, the point number is word 0, as in pointFormat().
    const auto withoutLines = [](HubSpsNameSpace::Kind kind) {
        AsciiColumnFormat result = HubSpsNameSpace::defaultFormat(kind, HubSpsNameSpace::Revision1);
        for (const int line : { SpsNameSpace::ReceiverLine, SpsNameSpace::SourceLine })
            result.removeWord(result.index(SpsNameSpace::realWordName(line)));
        return result;
    };
    importer.setRFileNames({ r });
    importer.setXFileNames({ x });
    importer.setRFormat(withoutLines(HubSpsNameSpace::RKind));
    importer.setXFormat(withoutLines(HubSpsNameSpace::XKind));
    RecordingRequester requester;
    ASSERT_TRUE(importer.execute(&requester));
    ASSERT_NE(importer.createdObject(), nullptr);

    const QDir folder(importer.createdObject()->internalPath());
    GeoPointFile receivers(folder.filePath(QStringLiteral("Line 001.r")));
    GeoRelationFile relations(folder.filePath(QStringLiteral("Line 001.x")));
    ASSERT_TRUE(receivers.open());
    ASSERT_TRUE(relations.open());
    EXPECT_EQ(receivers.count(), countLines(r).records);
    EXPECT_EQ(relations.count(), countLines(x).records);
    const QList<GeoPoint> points =
        receivers.points(QRectF(684590.0, 3837867.0, 1.0, 1.0), 0.0, false);
    ASSERT_EQ(points.size(), 1);
    EXPECT_EQ(points.first().wordValue(0).toDouble(), 561.0);
    EXPECT_EQ(points.first().wordValue(3).toDouble(), 41.0);
    const QVector<QVariant> first = relations
                                        .values({ "FieldRecordNumber", "PointNumber", "FromChannel",
                                                  "ToChannel", "FromReceiver", "ToReceiver" })
                                        .first();
    // The numbers bear each other out: receivers 561 to 842 are 842 - 561 + 1 = 282 stations, one
    // for each of the channels 1 to 282.
    EXPECT_EQ(first, QVector<QVariant>({ 231, 701.0, 1, 282, 561.0, 842.0 }));
}

// Lines of the crew's receivers led by another letter than R (a comment, a record of no SPS
// kind), each at a place of its own, are passed over and counted, not read as receivers.
TEST_F(SpsSharedDataTest, LinesLedByAnotherLetterAreNoReceivers)
{
    REQUIRE_SHARED_DATA(r, "sps/Line_001.RPS");
    QFile original(r);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray contents = original.readAll();
    // Start of the first R line that follows a line break. The record copied from it keeps its own
    // line end, so the copies can be inserted as whole lines.
    const int first = contents.indexOf("\nR") + 1;
    const QByteArray record = contents.mid(first, contents.indexOf('\n', first) + 1 - first);
    QByteArray comment = record, other = record;
    comment[0] = 'C';
    other[0] = 'Z';
    // Nine characters replace the nine of the easting column, 46 to 55 in pointFormat(), so the
    // later columns stay in place. Apart from the letter, both lines would still read as good
    // receivers.
    comment.replace(46, 9, " 684000.5");
    other.replace(46, 9, " 684001.5");
    contents.insert(first, comment + other);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Line_001.RPS"));
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(contents);
    // Closing writes out what is still buffered, so the importer finds the whole file at this
    // path.
    copy.close();

    importer.setRFileNames({ path });
    importer.setRFormat(pointFormat());
    RecordingRequester requester;
    ASSERT_TRUE(importer.execute(&requester));
    ASSERT_NE(importer.createdObject(), nullptr);
    // The inserted lines begin at this offset, so the comment line has the number the first record
    // had: one more than the line breaks before it.
    const int line = contents.left(first).count('\n') + 1;
    // The whole list is compared, so any further warning fails the test as well.
    EXPECT_EQ(requester.texts(ExeMessage::Warning),
              QStringList(QStringLiteral("Lines led by a letter other than R or H passed over: 2, "
                                         "the first is line %1.")
                              .arg(line)));
    GeoPointFile receivers(
        QDir(importer.createdObject()->internalPath()).filePath(QStringLiteral("Line 001.r")));
    ASSERT_TRUE(receivers.open());
    // Counts the original, not the copy: countLines() would take the C and Z lines for records and
    // give two more.
    EXPECT_EQ(receivers.count(), countLines(r).records);
}
