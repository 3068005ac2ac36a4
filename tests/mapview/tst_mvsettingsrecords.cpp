/*
 * Checks the settings records on their own, without a window: their defaults, a write and read
 * through one XML item, and reset(). In general read() does not keep the old value of an absent
 * attribute but takes zero, false or an invalid colour, and only reset() brings the defaults back.
 * The exceptions are the grid steps and the trace's text colours, which fall back to a usable
 * value while reading.
 */
#include <mvactivetracesettings.h>
#include <mvbinattributessettings.h>
#include <mvgridsettings.h>
#include <mvspsactivepatternsettings.h>
#include <mvspscurrentreceiverpointsettings.h>
#include <mvspscurrentshotpointsettings.h>

#include <QDomDocument>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The item becomes a child of the caller's document, so the tests make a new document for each
// item.
QDomElement element(QDomDocument &document, const QMap<QString, QString> &attributes = {})
{
    QDomElement item = document.createElement(QStringLiteral("Item"));
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        item.setAttribute(it.key(), it.value());
    document.appendChild(item);
    return item;
}

// Passes the values through a DOM item without turning it into text. The result starts from the
// record's defaults, so a changed value can only arrive there through the item. It holds its own
// values and may outlive the document.
template<typename Record> std::unique_ptr<Record> roundTrip(const Record &record)
{
    QDomDocument document;
    QDomElement item = element(document);
    record.write(item);
    std::unique_ptr<Record> back(new Record);
    back->read(item);
    return back;
}

} // namespace

TEST(MVSettingsRecordsTest, GridDefaultsRoundTripAndAbsentAttributes)
{
    MVGridSettings grid;
    EXPECT_EQ(grid.stepMode(), 1);
    EXPECT_EQ(grid.oxAxisStep(), 5000.0);
    EXPECT_EQ(grid.oyAxisStep(), 5000.0);
    EXPECT_EQ(grid.color(), QColor(Qt::black));

    grid.setStepMode(2);
    grid.setOXAxisStep(12.5);
    grid.setOYAxisStep(1e7);
    grid.setColor(QColor(10, 20, 30));
    const auto back = roundTrip(grid);
    EXPECT_EQ(back->stepMode(), 2);
    EXPECT_EQ(back->oxAxisStep(), 12.5);
    EXPECT_EQ(back->oyAxisStep(), 1e7);
    EXPECT_EQ(back->color(), QColor(10, 20, 30));

    QDomDocument document;
    // Without attributes the step mode becomes 0 and the colour invalid, neither of which is the
    // default; reset() is needed to get 1 and black again.
    grid.read(element(document));
    EXPECT_EQ(grid.stepMode(), 0);
    EXPECT_FALSE(grid.color().isValid());
    grid.reset();
    EXPECT_EQ(grid.stepMode(), 1);
    EXPECT_EQ(grid.color(), QColor(Qt::black));
}

TEST(MVSettingsRecordsTest, GridStepsOutsideThePagesRangeReadAsTheDefault)
{
    const struct
    {
        const char *text;
        // Steps from 1 to 1e7 are accepted, both ends included. 0.5 lies below and 1e9 above, and
        // "nan" and "inf" count as outside too, so all of these give 5000.
        double step;
    } cases[] = { { nullptr, 5000 }, { "0", 5000 }, { "-5", 5000 },  { "nan", 5000 },
                  { "inf", 5000 },   { "x", 5000 }, { "1e9", 5000 }, { "0.5", 5000 },
                  { "250", 250 },    { "1", 1 },    { "1e7", 1e7 },  { "12.25", 12.25 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text ? c.text : "absent");
        QDomDocument document;
        QMap<QString, QString> attributes;
        if (c.text)
            attributes = { { "OXAxisStep", c.text }, { "OYAxisStep", c.text } };
        MVGridSettings grid;
        // Neither the default nor one of the expected steps, so a read that left the old value in
        // place would be noticed.
        grid.setOXAxisStep(77);
        grid.read(element(document, attributes));
        EXPECT_EQ(grid.oxAxisStep(), c.step);
        EXPECT_EQ(grid.oyAxisStep(), c.step);
    }
}

TEST(MVSettingsRecordsTest, ActiveTrace)
{
    MVActiveTraceSettings trace;
    EXPECT_EQ(trace.imageType(), 8);
    EXPECT_EQ(trace.color(), QColor(252, 15, 192, 255));
    EXPECT_EQ(trace.pointSize(), 25.0);
    EXPECT_EQ(trace.headerWordNames(), QStringList({ "R_LINE", "R_LOC" }));
    EXPECT_EQ(trace.textColorNames(), QStringList({ "#FF0000", "#FF0000" }));
    EXPECT_TRUE(trace.positionOnCenter());

    trace.setImageType(3);
    trace.setColor(QColor(1, 2, 3));
    trace.setPointSize(12.75);
    // The empty name in the middle must survive, since each colour belongs to the name at the same
    // index.
    trace.setHeaderWordNames({ "S_LINE", "", "CDP" });
    trace.setTextColorNames({ "#00ff00", "#0000ff", "#123456" });
    trace.setPositionOnCenter(false);
    const auto back = roundTrip(trace);
    EXPECT_EQ(back->imageType(), 3);
    EXPECT_EQ(back->color(), QColor(1, 2, 3));
    EXPECT_EQ(back->pointSize(), 12.75);
    EXPECT_EQ(back->headerWordNames(), trace.headerWordNames());
    EXPECT_EQ(back->textColorNames(), trace.textColorNames());
    EXPECT_FALSE(back->positionOnCenter());

    QDomDocument document;
    trace.read(element(document));
    EXPECT_EQ(trace.imageType(), 0);
    EXPECT_FALSE(trace.color().isValid());
    EXPECT_EQ(trace.pointSize(), 0.0);
    // Splitting an absent text gives one empty name, not an empty list, and the colours are then
    // filled up to that one entry with the default red.
    EXPECT_EQ(trace.headerWordNames(), QStringList({ "" }));
    EXPECT_EQ(trace.textColorNames(), QStringList({ "#FF0000" }));
    EXPECT_FALSE(trace.positionOnCenter());
}

// After a read there are as many colours as header words: missing or empty entries become red and
// surplus ones are cut. "A,B,C" with "#000001,,#000003" keeps the outer two and gets red in the
// middle.
TEST(MVSettingsRecordsTest, ActiveTraceColoursFollowTheHeaderWords)
{
    const struct
    {
        const char *names;
        const char *colors;
        QStringList expected;
    } cases[] = {
        { "A,B,C", "#00FF00", { "#00FF00", "#FF0000", "#FF0000" } },
        { "A", "#000001,#000002,#000003", { "#000001" } },
        { "A,B", "", { "#FF0000", "#FF0000" } },
        { "A,B,C", "#000001,,#000003", { "#000001", "#FF0000", "#000003" } },
        { "A,B", "#000001,#000002", { "#000001", "#000002" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names);
        QDomDocument document;
        MVActiveTraceSettings trace;
        trace.read(
            element(document, { { "headerWordNames", c.names }, { "textColorNames", c.colors } }));
        EXPECT_EQ(trace.textColorNames(), c.expected);
    }
}

TEST(MVSettingsRecordsTest, SpsCurrentPoints)
{
    const struct
    {
        const char *what;
        // A factory and not an instance, because each case needs two objects of the same kind, one
        // to write and one to read into.
        std::function<MVSpsCurrentPointSettings *()> make;
        int imageType;
        QColor color;
    } cases[] = {
        { "base", [] { return new MVSpsCurrentPointSettings; }, 0, QColor() },
        { "receiver", [] { return new MVSpsCurrentReceiverPointSettings; }, 8, Qt::black },
        { "shot", [] { return new MVSpsCurrentShotPointSettings; }, 12, Qt::black },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<MVSpsCurrentPointSettings> point(c.make());
        EXPECT_EQ(point->imageType(), c.imageType);
        EXPECT_EQ(point->color(), c.color);
        EXPECT_EQ(point->pointSize(), 25.0);
        EXPECT_TRUE(point->positionOnCenter());

        point->setImageType(5);
        point->setColor(QColor(9, 8, 7));
        point->setPointSize(40.5);
        point->setPositionOnCenter(false);
        QDomDocument document;
        QDomElement item = element(document);
        // Called through the base class, so the same item layout is checked for all three kinds.
        point->write(item);
        std::unique_ptr<MVSpsCurrentPointSettings> back(c.make());
        back->read(item);
        EXPECT_EQ(back->imageType(), 5);
        EXPECT_EQ(back->color(), QColor(9, 8, 7));
        EXPECT_EQ(back->pointSize(), 40.5);
        EXPECT_FALSE(back->positionOnCenter());

        // The base resets size and centring only; the kinds all four.
        point->reset();
        // An expected image type of 0 marks the base case. Its reset() leaves type and colour
        // alone, so the 5 and the colour set above are still there, while the other two return to
        // 8 or 12 and black.
        EXPECT_EQ(point->imageType(), c.imageType ? c.imageType : 5);
        EXPECT_EQ(point->color(), c.imageType ? c.color : QColor(9, 8, 7));
        EXPECT_EQ(point->pointSize(), 25.0);
        EXPECT_TRUE(point->positionOnCenter());

        QDomDocument empty;
        point->read(element(empty));
        // Absent attributes give the same zeros for all kinds; the receiver's and shot's own
        // defaults do not come back through read().
        EXPECT_EQ(point->imageType(), 0);
        EXPECT_FALSE(point->color().isValid());
        EXPECT_EQ(point->pointSize(), 0.0);
        EXPECT_FALSE(point->positionOnCenter());
    }
}

TEST(MVSettingsRecordsTest, BinAttributes)
{
    MVBinAttributesSettings bin;
    EXPECT_EQ(bin.color(), QColor(Qt::red));
    bin.setColor(QColor(0, 200, 100));
    EXPECT_EQ(roundTrip(bin)->color(), QColor(0, 200, 100));
    QDomDocument document;
    bin.read(element(document));
    // An absent colour reads as invalid and not as the default red, which only reset() restores.
    EXPECT_FALSE(bin.color().isValid());
    bin.reset();
    EXPECT_EQ(bin.color(), QColor(Qt::red));
}

TEST(MVSettingsRecordsTest, SpsActivePattern)
{
    MVSpsActivePatternSettings pattern;
    pattern.setShotImageType(3);
    pattern.setShotColor(QColor(1, 2, 3));
    // In doubles this sum is slightly more than 0.3, so it comes back equal only if enough digits
    // are written. The 1e-7 below checks the same for a very small size.
    pattern.setShotPointSize(0.1 + 0.2);
    pattern.setReceiverImageType(14);
    pattern.setReceiverColor(QColor(4, 5, 6, 7));
    pattern.setReceiverPointSize(1e-7);
    pattern.setPositionOnCenter(false);
    const auto back = roundTrip(pattern);
    EXPECT_EQ(back->shotImageType(), 3);
    EXPECT_EQ(back->shotColor(), QColor(1, 2, 3));
    EXPECT_EQ(back->shotPointSize(), 0.1 + 0.2);
    EXPECT_EQ(back->receiverImageType(), 14);
    // The alpha of 7 is not stored; the colour comes back opaque.
    EXPECT_EQ(back->receiverColor(), QColor(4, 5, 6));
    EXPECT_EQ(back->receiverPointSize(), 1e-7);
    EXPECT_FALSE(back->positionOnCenter());

    QDomDocument document;
    // Puts the non-zero defaults in place first, so the zeros and invalid colours below must come
    // from reading the empty item.
    pattern.reset();
    pattern.read(element(document));
    EXPECT_EQ(pattern.shotImageType(), 0);
    EXPECT_FALSE(pattern.shotColor().isValid());
    EXPECT_EQ(pattern.shotPointSize(), 0.0);
    EXPECT_EQ(pattern.receiverImageType(), 0);
    EXPECT_FALSE(pattern.receiverColor().isValid());
    EXPECT_EQ(pattern.receiverPointSize(), 0.0);
    EXPECT_FALSE(pattern.positionOnCenter());

    pattern.reset();
    EXPECT_EQ(pattern.shotImageType(), 12);
    EXPECT_EQ(pattern.shotColor(), QColor(150, 75, 0));
    EXPECT_EQ(pattern.shotPointSize(), 15.0);
    EXPECT_EQ(pattern.receiverImageType(), 8);
    EXPECT_EQ(pattern.receiverColor(), QColor(255, 165, 0));
    EXPECT_EQ(pattern.receiverPointSize(), 15.0);
    EXPECT_TRUE(pattern.positionOnCenter());
}
