/*
 * Checks the XML text that keeps the row height and three lists of integers, from both ends. The
 * helpers write and read wrap the writer and the reader in a memory buffer, so the tests deal in
 * plain values and byte arrays. The exact text, a round trip and a table of odd inputs are covered
 * in turn.
 */
#include <spsssettingsreader.h>
#include <spsssettingswriter.h>

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Holds copies of what the reader reports, because the reader and its buffer end with the helper.
struct Read
{
    bool parsed;
    int rowHeight;
    QList<int> r, s, x;
    QString error;
};

Read read(const QByteArray &text)
{
    // QBuffer needs a byte array it may change, hence the copy of the constant argument.
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Leaves the buffer at its end, where a read from the current position would find nothing: the
    // reader has to go back to the start itself.
    buffer.seek(buffer.size());
    SpsSSSettingsReader reader(&buffer);
    const bool parsed = reader.read();
    return { parsed,
             reader.rowHeight(),
             reader.widgetRFileSettings(),
             reader.widgetSFileSettings(),
             reader.widgetXFileSettings(),
             reader.errorString() };
}

QByteArray write(int rowHeight, const QList<int> &r, const QList<int> &s, const QList<int> &x)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SpsSSSettingsWriter writer(&buffer);
    writer.setRowHeight(rowHeight);
    writer.setWidgetRFileSettings(r);
    writer.setWidgetSFileSettings(s);
    writer.setWidgetXFileSettings(x);
    // ASSERT_TRUE returns without a value and cannot be used in a function that returns one, so
    // this is an EXPECT.
    EXPECT_TRUE(writer.write());
    buffer.close();
    return bytes;
}

} // namespace

// The comparison is exact, so it also fixes that there is no XML declaration and that an empty
// list is written as a start and an end tag.
TEST(SpsSSSettings, GoldenText)
{
    // Indentation 0 still puts every element on a line of its own.
    EXPECT_EQ(write(24, { 100, 80 }, { 5 }, {}),
              QByteArray("<Settings rowHeight=\"24\">\n"
                         "<WidgetRFileSettings>100,80</WidgetRFileSettings>\n"
                         "<WidgetSFileSettings>5</WidgetSFileSettings>\n"
                         "<WidgetXFileSettings></WidgetXFileSettings>\n"
                         "</Settings>\n"));
    EXPECT_EQ(
        write(20, {}, {}, {}),
        QByteArray("<Settings rowHeight=\"20\">\n<WidgetRFileSettings></WidgetRFileSettings>\n"
                   "<WidgetSFileSettings></WidgetSFileSettings>\n"
                   "<WidgetXFileSettings></WidgetXFileSettings>\n</Settings>\n"));
}

TEST(SpsSSSettings, RoundTrip)
{
    // The 0 inside the third list must come back as a value and not be dropped as an empty part.
    const Read back = read(write(31, { 1, 2, 3 }, { 40 }, { 7, 0, 9 }));
    EXPECT_TRUE(back.parsed);
    EXPECT_EQ(back.rowHeight, 31);
    EXPECT_EQ(back.r, QList<int>({ 1, 2, 3 }));
    EXPECT_EQ(back.s, QList<int>({ 40 }));
    EXPECT_EQ(back.x, QList<int>({ 7, 0, 9 }));
}

TEST(SpsSSSettings, ReaderEdgeCases)
{
    // A refused text leaves nothing half read: "cut short" carries 31 and 1,2 but yields 20 and
    // empty lists.
    const struct
    {
        const char *name;
        bool parsed; // false: no XML document, refused with the parser's reason
        QByteArray text;
        // 20 is what stays when no Settings element was accepted, even if another root has the
        // attribute. A Settings element without the attribute gives 0 instead.
        int rowHeight;
        // Parts that are empty or no number count as 0, so "5,,7,x" gives 5, 0, 7, 0, while an
        // empty element gives an empty list and not a single 0. When an element comes twice, the
        // later one replaces the earlier.
        QList<int> r, s, x;
    } cases[] = {
        { "not XML", false, "garbage", 20, {}, {}, {} },
        { "cut short",
          false,
          "<Settings rowHeight=\"31\"><WidgetRFileSettings>1,2",
          20,
          {},
          {},
          {} },
        { "other root",
          true,
          "<Other rowHeight=\"5\"><WidgetRFileSettings>3</WidgetRFileSettings>"
          "<WidgetXFileSettings>4</WidgetXFileSettings></Other>",
          20,
          { 3 },
          {},
          { 4 } },
        { "no row height", true, "<Settings/>", 0, {}, {}, {} },
        { "empty part",
          true,
          "<Settings rowHeight=\"9\"><WidgetSFileSettings>5,,7,x</WidgetSFileSettings>"
          "</Settings>",
          9,
          {},
          { 5, 0, 7, 0 },
          {} },
        { "only X",
          true,
          "<Settings rowHeight=\"9\"><WidgetXFileSettings>1,2</WidgetXFileSettings>"
          "</Settings>",
          9,
          {},
          {},
          { 1, 2 } },
        { "empty text",
          true,
          "<Settings rowHeight=\"9\"><WidgetRFileSettings></WidgetRFileSettings>"
          "</Settings>",
          9,
          {},
          {},
          {} },
        { "twice, in any order",
          true,
          "<Settings rowHeight=\"9\"><WidgetXFileSettings>1</WidgetXFileSettings>"
          "<WidgetRFileSettings>1</WidgetRFileSettings><WidgetXFileSettings>2,3"
          "</WidgetXFileSettings></Settings>",
          9,
          { 1 },
          {},
          { 2, 3 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Read got = read(c.text);
        EXPECT_EQ(got.parsed, c.parsed);
        // An error text must be there exactly when the parse failed.
        EXPECT_EQ(got.error.isEmpty(), c.parsed) << qPrintable(got.error);
        EXPECT_EQ(got.rowHeight, c.rowHeight);
        EXPECT_EQ(got.r, c.r);
        EXPECT_EQ(got.s, c.s);
        EXPECT_EQ(got.x, c.x);
    }
}
