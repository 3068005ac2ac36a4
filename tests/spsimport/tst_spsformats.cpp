/*
 * Checks the rules for SPS column formats and the file that stores them. The first tests cover the
 * word lists, the default columns, the message on missing words and the conversion to a GeoFormat.
 * The fixture tests save formats to a temporary folder, change or cut the text, load it into a
 * second object and compare the two. That second object is often given a differing format first,
 * so that a load which does nothing can't pass by matching the defaults.
 */
#include "spsfixtures.h"

#include <hubspsformatfile.h>
#include <hubspsnamespace.h>
#include <spsnamespace.h>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace HubSpsNameSpace;

namespace {

const Kind Kinds[] = { RKind, SKind, XKind };

// Works on its own copy, so the caller's format keeps the word. The word must be in the format, as
// its index is passed on unchecked.
AsciiColumnFormat without(AsciiColumnFormat format, int word)
{
    format.removeWord(format.index(SpsNameSpace::realWordName(word)));
    return format;
}

QString bold(int word)
{
    return QStringLiteral("<b>%1</b>").arg(SpsNameSpace::realWordName(word));
}

} // namespace

TEST(SpsFormats, FieldListsFollowTheRecordOrder)
{
    // The order is part of the expectation. R and S lists differ just in their second entry, word
    // 2 for the receiver line and word 3 for the source line.
    EXPECT_EQ(fieldWords(RKind),
              QVector<int>({ 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }));
    EXPECT_EQ(fieldWords(SKind),
              QVector<int>({ 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 }));
    EXPECT_EQ(fieldWords(XKind),
              QVector<int>({ 1, 17, 18, 19, 20, 3, 4, 5, 21, 22, 23, 2, 24, 25, 26 }));
    EXPECT_EQ(fields(XKind).at(1), SpsNameSpace::realWordName(SpsNameSpace::FieldTapeNumber));
}

TEST(SpsFormats, DefaultFormatsHoldTheRevisionColumns)
{
    const AsciiColumnFormat r = defaultFormat(RKind);
    ASSERT_EQ(r.count(), 5);
    // Columns are given 0-based with the end excluded, so 1 and 11 stand for columns 2-11 of the
    // record.
    EXPECT_EQ(r.word(0), AsciiColumnWord(SpsNameSpace::realWordName(2), 1, 11));
    EXPECT_EQ(r.word(4), AsciiColumnWord(SpsNameSpace::realWordName(14), 65, 71));
    EXPECT_EQ(defaultFormat(SKind).word(0), AsciiColumnWord(SpsNameSpace::realWordName(3), 1, 11));
    const AsciiColumnFormat x = defaultFormat(XKind);
    ASSERT_EQ(x.count(), 8);
    EXPECT_EQ(x.word(0), AsciiColumnWord(SpsNameSpace::realWordName(18), 7, 15));
    EXPECT_EQ(x.word(7), AsciiColumnWord(SpsNameSpace::realWordName(25), 69, 79));
    for (Kind kind : Kinds)
        EXPECT_TRUE(missingWordsMessage(kind, defaultFormat(kind)).isEmpty()) << kind;
}

TEST(SpsFormats, CoordinatesAloneSatisfyPointKinds)
{
    AsciiColumnFormat format;
    // Northing is added before easting on purpose of the check: the order of the words must not
    // matter, and neither line nor point number is needed.
    format.addWord(AsciiColumnWord(SpsNameSpace::realWordName(13), 55, 65));
    format.addWord(AsciiColumnWord(SpsNameSpace::realWordName(12), 46, 55));
    EXPECT_TRUE(missingWordsMessage(RKind, format).isEmpty());
    EXPECT_TRUE(missingWordsMessage(SKind, format).isEmpty());
    EXPECT_FALSE(missingWordsMessage(XKind, format).isEmpty());
}

TEST(SpsFormats, MissingNorthingNamesBothEastingFirst)
{
    for (Kind kind : { RKind, SKind }) {
        // Only the northing, word 13, is taken out, yet the message has to name the easting, word
        // 12, as well: it lists what is required, not what is lacking.
        const QString message = missingWordsMessage(kind, without(defaultFormat(kind), 13));
        EXPECT_EQ(message,
                  QStringLiteral("Please, define valid format to %1 files.<br />Format "
                                 "must contain following words:<br />* %2,<br />* %3.")
                      .arg(kind == RKind ? "R" : "S", bold(12), bold(13)));
    }
}

TEST(SpsFormats, XFormatLackingToReceiverListsAllEight)
{
    const QString message = missingWordsMessage(XKind, without(defaultFormat(XKind), 25));
    QString expected = QStringLiteral(
        "Please, define valid format to X files.<br />Format must contain following words:");
    // These are the words of the default X format in record order. The first seven end with a
    // comma and the eighth with a full stop.
    const QVector<int> words = { 18, 3, 4, 21, 22, 2, 24, 25 };
    for (int i = 0; i < words.size(); ++i)
        expected += QStringLiteral("<br />* %1%2").arg(bold(words.at(i)), i < 7 ? "," : ".");
    // The X message ends with a line break, which the message for point kinds doesn't have.
    EXPECT_EQ(message, expected + QStringLiteral("<br />"));
}

TEST(SpsFormats, GeoFormatTakesTheColumnsWords)
{
    const GeoFormat format = spsGeoFormat(defaultFormat(RKind));
    ASSERT_EQ(format.size(), 5);
    // A GeoWord carries two names: the identifier used in the data file and the readable word name
    // that the column format uses.
    EXPECT_EQ(format.at(0),
              GeoWord(QStringLiteral("ReceiverLine"), SpsNameSpace::realWordName(2),
                      SpsNameSpace::dataCoding(2)));
    EXPECT_EQ(format.at(2).name(), QStringLiteral("Easting"));
    EXPECT_EQ(format.at(2).dataCoding(), int(GeoNameSpace::DoubleCoding));
}

// Each test gets its own temporary folder, removed with the fixture, so the same file names can be
// used again.
class SpsFormatFileTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SpsFormatFileTest, SavedFormatsLoadBack)
{
    HubSpsFormatFile saved;
    AsciiColumnFormat r = defaultFormat(RKind);
    // First line and line count are set as well, so that the comparison below also covers the
    // settings beside the columns.
    r.setFirstLine(3);
    r.setApplyLineCount(true);
    r.setLineCount(7);
    saved.setFormat(RKind, r);
    saved.setFormat(XKind, without(defaultFormat(XKind), 21));
    ASSERT_TRUE(saved.save(path("formats.sft"))) << qPrintable(saved.lastError());

    HubSpsFormatFile loaded;
    // S was saved with its default format. Emptying it here means that the match below can only
    // come from the file.
    loaded.setFormat(SKind, AsciiColumnFormat());
    ASSERT_TRUE(loaded.load(path("formats.sft"))) << qPrintable(loaded.lastError());
    EXPECT_EQ(loaded.loadedCount(), 3);
    for (Kind kind : Kinds)
        EXPECT_EQ(loaded.format(kind), saved.format(kind)) << kind;

    QFile file(path("formats.sft"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("Velmora QC R File Format"));
    // An empty line parts the blocks, with CRLF line ends, and the check below makes sure that
    // none follows the last block.
    EXPECT_TRUE(text.contains("\r\n\r\nVelmora QC S File Format"));
    EXPECT_TRUE(text.contains("\r\n\r\nVelmora QC X File Format"));
    EXPECT_FALSE(text.endsWith("\r\n\r\n"));
}

TEST_F(SpsFormatFileTest, HeadersOfAnotherLanguageLoad)
{
    HubSpsFormatFile saved;
    ASSERT_TRUE(saved.save(path("a.sft")));
    QFile file(path("a.sft"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // The R and X titles change their language and the place of the kind letter, while the S title
    // stays English, so one file mixes both. Loading must not depend on the English wording.
    text.replace("Velmora QC R File Format",
                 QString::fromUtf8("Формат R файлов Velmora QC").toUtf8());
    text.replace("Velmora QC X File Format",
                 QString::fromUtf8("Формат X файлов Velmora QC").toUtf8());
    SpsFixtures::writeFile(path("b.sft"), text);

    HubSpsFormatFile loaded;
    ASSERT_TRUE(loaded.load(path("b.sft"))) << qPrintable(loaded.lastError());
    for (Kind kind : Kinds)
        EXPECT_EQ(loaded.format(kind), defaultFormat(kind)) << kind;
}

TEST_F(SpsFormatFileTest, TwoBlocksFailAtTheXBlock)
{
    HubSpsFormatFile saved;
    saved.setFormat(RKind, without(defaultFormat(RKind), 14));
    ASSERT_TRUE(saved.save(path("full.sft")));
    QFile file(path("full.sft"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Cuts the text just before the X title, which leaves whole R and S blocks.
    SpsFixtures::writeFile(path("two.sft"), text.left(text.indexOf("Velmora QC X File Format")));

    HubSpsFormatFile loaded;
    loaded.setFormat(RKind, AsciiColumnFormat());
    // X gets a format unlike the default, so the check below can tell an untouched format from one
    // reset by the failed load. R and S, read before the failure, keep their loaded values.
    loaded.setFormat(XKind, without(defaultFormat(XKind), 2));
    EXPECT_FALSE(loaded.load(path("two.sft")));
    EXPECT_EQ(loaded.loadedCount(), 2);
    EXPECT_EQ(loaded.format(RKind), saved.format(RKind));
    EXPECT_EQ(loaded.format(XKind), without(defaultFormat(XKind), 2));
    EXPECT_EQ(loaded.lastError(),
              QStringLiteral("Cannot parse format file '%1'").arg(path("two.sft")));
}

TEST_F(SpsFormatFileTest, UnopenableFilesNameThemselves)
{
    HubSpsFormatFile file;
    EXPECT_FALSE(file.load(path("missing.sft")));
    EXPECT_EQ(file.lastError(),
              QStringLiteral("Cannot open format file '%1'").arg(path("missing.sft")));
    // Saving doesn't create the missing folders, so the file can't be opened and the error names
    // the full path.
    const QString target = path("no/such/folder/formats.sft");
    EXPECT_FALSE(file.save(target));
    EXPECT_EQ(file.lastError(), QStringLiteral("Cannot open file '%1' to save format").arg(target));
}
