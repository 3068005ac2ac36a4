/*
 * Checks the registry of layouts: which ones are built in, what they contain, how one is chosen
 * for a file's revision and how files in the user's folder take part. The registry is a single
 * shared object that reads the folder when load() is called, so a test first writes its files,
 * then loads, then selects. Selecting sets the current input layout, and element() on the registry
 * answers from that one. The resource files for the text header and the list of ids are checked
 * here as well.
 */
#include "tapeconvtest.h"

#include "bcdelement.h"
#include "binelement.h"
#include "headerconfiguration.h"
#include "parseconfiguration.h"

#include <QDir>
#include <QFile>

using namespace tapeconv;

namespace {

// Adds to the common fixture a short way to the shared registry and a way to put variants of
// built-in layouts into the user's folder.
class RegistryTest : public TapeConvTest
{
protected:
    HeaderConfiguration *registry() { return HeaderConfiguration::instance(); }

    // Puts a built-in layout into the user's folder under another name or revision. The folder
    // must exist by then, as opening a file does not create it, and the registry sees the copy
    // only after the next load().
    void copyBuiltIn(const QString &from, const QString &toName, int major, int minor)
    {
        QByteArray text = readAll(":/configs/" + from);
        // Matches the 2.1 attributes literally, so a source layout of another revision would be
        // copied with its own revision unchanged.
        text.replace("majorRevision=\"2\" minorRevision=\"1\"",
                     QStringLiteral("majorRevision=\"%1\" minorRevision=\"%2\"")
                         .arg(major)
                         .arg(minor)
                         .toLatin1());
        QFile file(userLayoutFolder() + "/" + toName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

const QStringList SegDInputs { "segDFairField", "segDRev10", "segDRev20", "segDRev21" };

} // namespace

// Lookup by name is exact, including case: "fairfieldexport" does not find FairFieldExport.
TEST_F(RegistryTest, BuiltInLayoutsInNameOrder)
{
    EXPECT_EQ(registry()->names(),
              (QStringList { "FairFieldExport", "segDFairField", "segDRev10", "segDRev20",
                             "segDRev21", "segYRev00", "segYRev10", "standardExport" }));
    EXPECT_EQ(registry()->configuration("fairfieldexport"), nullptr);
    EXPECT_EQ(registry()->configuration("segDRev21QualSeis"), nullptr);
}

TEST_F(RegistryTest, BuiltInLayoutsHaveTheirRevisionsAndCounts)
{
    struct Row
    {
        const char *name;
        int direction, fileType, major, minor, elements, interpretations;
    };
    // An interpretation count of -1 marks the output layouts, for which there is nothing to count.
    const Row rows[] = {
        { "segDRev10", 0, 0, 1, 0, 87, 20 },     { "segDFairField", 0, 0, 1, 5, 200, 21 },
        { "segDRev20", 0, 0, 2, 0, 89, 21 },     { "segDRev21", 0, 0, 2, 1, 90, 21 },
        { "segYRev00", 0, 1, 0, 0, 117, 61 },    { "segYRev10", 0, 1, 1, 0, 117, 61 },
        { "standardExport", 1, 0, 0, 0, 8, -1 }, { "FairFieldExport", 1, 0, 1, 5, 38, -1 },
    };
    for (const Row &row : rows) {
        const AbstractConfiguration *layout = registry()->configuration(row.name);
        ASSERT_NE(layout, nullptr) << row.name;
        EXPECT_EQ(layout->direction(), row.direction) << row.name;
        EXPECT_TRUE(layout->matches(row.major, row.minor, row.fileType)) << row.name;
        EXPECT_TRUE(layout->readOnly()) << row.name;
        EXPECT_EQ(layout->elementIds(false).size(), row.elements) << row.name;
        // The cast is right for input layouts alone, so rows with -1 must not get here.
        if (row.interpretations >= 0) {
            EXPECT_EQ(static_cast<const ParseConfiguration *>(layout)->interpretationCount(),
                      row.interpretations)
                << row.name;
        }
    }
    // standardExport holds two elements of one id in its file; the later one stays.
    EXPECT_EQ(readAll(":/configs/standardExport.segwr").count("<element "), 9);
    // The file has nine element tags and the layout eight elements; byte 162 is where the later
    // TR_ME starts.
    EXPECT_EQ(registry()->configuration("standardExport")->element("TR_ME")->startByte(), 162);
    // The numeric-id layout has no direction and is never registered.
    EXPECT_EQ(readAll(":/configs/segDRev21QualSeis.segrd").count("<element "), 175);
    EXPECT_FALSE(HeaderConfiguration::isInputLayoutFile(":/configs/segDRev21QualSeis.segrd"));
}

// The reader asks for these ids by name, so an input layout for SEG-D that lacks one of them would
// leave it without a value it needs.
TEST_F(RegistryTest, SegDLayoutsDefineTheIdsTheReaderUses)
{
    const QStringList used { "D_G1_Y",  "D_G1_I",  "D_G1_R",  "D_G1_STR", "D_G1_CS",
                             "D_G1_EC", "D_G1_EX", "D_G1_SK", "D_SC_MP",  "D_SC_CS",
                             "D_TR_F",  "D_TR_ST", "D_TR_CN", "D_TR_THE" };
    for (const QString &name : SegDInputs) {
        const AbstractConfiguration *layout = registry()->configuration(name);
        for (const QString &id : used)
            EXPECT_NE(layout->element(id), nullptr) << qPrintable(name) << " " << qPrintable(id);
        // The one id that depends on the layout: it must be in segDFairField and must not be in
        // the others.
        EXPECT_EQ(layout->element("D_EX_NRF") != nullptr, name == "segDFairField");
        // The descale multiplier: sign then 2^4 .. 2^-2, continued by 2^-3 .. 2^-10.
        const auto *mp = static_cast<const BINElement *>(layout->element("D_SC_MP"));
        EXPECT_EQ(mp->maximumPower(), 4) << qPrintable(name);
        EXPECT_TRUE(mp->isSigned());
        EXPECT_TRUE(mp->hasContinuation());
        ASSERT_NE(mp->link(), nullptr);
        // The first part uses seven bits for powers, so its continuation starts at 4 - 7 = -3. Any
        // other start would leave a gap or count a power twice.
        EXPECT_EQ(static_cast<const BINElement *>(mp->link())->maximumPower(), -3);
    }
    const auto *rmn = static_cast<const BINElement *>(
        registry()->configuration("segDRev10")->element("D_G2_RMN"));
    // The highest power is 2^-1, so this layout reads the field as a fraction below one and not as
    // a whole number.
    EXPECT_EQ(rmn->maximumPower(), -1);
    EXPECT_EQ(registry()->configuration("segDRev20")->element("D_G2_SN"), nullptr);
    EXPECT_EQ(registry()->configuration("segDRev10")->element("D_TRE_ERLN"), nullptr);
    // The same id has 16 bits in segDRev21, as a row of the next test shows; lengths are not
    // shared between layouts.
    EXPECT_EQ(registry()->configuration("segDFairField")->element("D_G2_EH")->lengthInBits(), 24);
}

// Pins position, length and base element of selected fields. An element with a base in the last
// column takes over when the base field is too small for the value.
TEST_F(RegistryTest, ShownRowsKeepTheirValues)
{
    const AbstractConfiguration *rev21 = registry()->configuration("segDRev21");
    struct Row
    {
        const char *id;
        int header, start, bits;
        const char *extensionOf;
    };
    // Start bytes count from zero within the header, so D_G2_EF fills bytes 0 to 2 of its header.
    const Row rows[] = {
        { "D_G1_DY", 0, 11, 12, "" },       { "D_G1_I", 0, 22, 8, "" },
        { "D_G1_R", 0, 25, 12, "" },        { "D_G2_EF", 1, 0, 24, "D_G1_F" },
        { "D_G2_EN", 1, 3, 16, "D_G1_CS" }, { "D_G2_ECX", 1, 5, 16, "D_G1_EC" },
        { "D_G2_EH", 1, 7, 16, "D_G1_EX" }, { "D_G2_ERL", 1, 14, 24, "D_G1_R" },
        { "D_GN_SLN", 2, 3, 40, "" },       { "D_SC_MP_EXT", 4, 6, 8, "D_SC_MP" },
        { "D_SC_CS", 4, 8, 16, "" },        { "D_SC_ECS", 4, 26, 16, "D_SC_CN" },
        { "D_TR_THE", 7, 9, 8, "" },        { "D_TR_EFN", 7, 17, 24, "D_TR_F" },
        { "D_TRE_RLN", 8, 0, 24, "" },      { "D_TRE_ERLN", 8, 10, 40, "D_TRE_RLN" },
    };
    const auto *layout = static_cast<const ParseConfiguration *>(rev21);
    for (const Row &row : rows) {
        const ConfigurationElement *e = rev21->element(row.id);
        ASSERT_NE(e, nullptr) << row.id;
        EXPECT_EQ(e->header(), row.header) << row.id;
        EXPECT_EQ(e->headerNumber(), -1) << row.id;
        EXPECT_EQ(e->startByte(), row.start) << row.id;
        EXPECT_EQ(e->lengthInBits(), row.bits) << row.id;
        EXPECT_EQ(layout->extensionOfId(e), QString(row.extensionOf)) << row.id;
    }
    const auto *dy = static_cast<const BCDElement *>(rev21->element("D_G1_DY"));
    // The 12 bits are three BCD digits, one and a half bytes. They begin in the low half of byte
    // 11, so the element must not be read as starting on a full byte.
    EXPECT_FALSE(dy->aligned());
}

// A layout is chosen by major revision, minor revision and file type together: 1.0 gives segDRev10
// for type 0 and segYRev10 for type 1.
TEST_F(RegistryTest, SelectionOfInputLayouts)
{
    struct Case
    {
        int major, minor, fileType;
        const char *name;
    };
    const Case cases[] = { { 1, 0, 0, "segDRev10" }, { 1, 5, 0, "segDFairField" },
                           { 2, 0, 0, "segDRev20" }, { 2, 1, 0, "segDRev21" },
                           { 1, 0, 1, "segYRev10" }, { 0, 0, 1, "segYRev00" } };
    for (const Case &c : cases) {
        ASSERT_TRUE(registry()->selectInputLayout(c.major, c.minor, c.fileType));
        EXPECT_EQ(registry()->currentInputLayout()->name(), QString(c.name));
        // Demands D_G1_F of the SEG-D layouts only; for file type 1 the condition holds whatever
        // the lookup returns.
        EXPECT_NE(registry()->element("D_G1_F") != nullptr || c.fileType == 1, false);
    }
    // A selection that finds nothing clears the current layout. If the last one stayed, a file of
    // an unknown revision would be read with the wrong fields.
    EXPECT_FALSE(registry()->selectInputLayout(3, 0, 0));
    EXPECT_EQ(registry()->currentInputLayout(), nullptr);
    EXPECT_EQ(registry()->element("D_G1_F"), nullptr);
}

// Two user files and the built-in layout compete for revision 2.1 here, and files that are no use
// as layouts lie beside them.
TEST_F(RegistryTest, UserLayoutsReplaceAndPrecede)
{
    copyBuiltIn("segDRev21.segrd", "segDRev21.segrd", 2, 1);
    copyBuiltIn("segDRev21.segrd", "A21.segrd", 2, 1);
    // Has the right root but no elements, so it is not registered. Otherwise it would stand before
    // the built-in layout for 2.0, which is selected below.
    QFile empty(userLayoutFolder() + "/B20.segrd");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("<Configuration direction=\"input\" majorRevision=\"2\"/>");
    empty.close();
    // Lies in the same folder without the extension of a layout file, and is passed over.
    QFile other(userLayoutFolder() + "/notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<Configuration direction=\"input\"/>");
    other.close();
    registry()->load();

    EXPECT_EQ(registry()->configuration("B20"), nullptr);
    EXPECT_EQ(registry()->configuration("notes"), nullptr);
    ASSERT_TRUE(registry()->selectInputLayout(2, 1, 0));
    // A21 and segDRev21 both fit 2.1; the user's A21 comes before the layout that has the built-in
    // name.
    EXPECT_EQ(registry()->currentInputLayout()->name(), QStringLiteral("A21"));
    ASSERT_TRUE(registry()->selectInputLayout(2, 0, 0));
    EXPECT_EQ(registry()->currentInputLayout()->name(), QStringLiteral("segDRev20"));

    // A user file replaces the built-in layout of its name.
    QFile::remove(userLayoutFolder() + "/A21.segrd");
    // The text is read before the file is opened again, because opening for writing alone empties
    // it.
    QByteArray text = readAll(userLayoutFolder() + "/segDRev21.segrd");
    text.replace("label=\"File #\"", "label=\"Mine\"");
    QFile mine(userLayoutFolder() + "/segDRev21.segrd");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write(text);
    mine.close();
    // Neither the removal of A21 nor the new label counts until the folder is read again.
    registry()->load();
    ASSERT_TRUE(registry()->selectInputLayout(2, 1, 0));
    EXPECT_EQ(registry()->element("D_G1_F")->label(), QStringLiteral("Mine"));
}

// Loading must cope with a missing folder and leave the home folder as it was. The folder name is
// returned with a slash at its end.
TEST_F(RegistryTest, UserFolderIsNotCreated)
{
    registry()->load();
    EXPECT_FALSE(QDir(m_home.path() + "/seg_configs").exists());
    EXPECT_EQ(HeaderConfiguration::userLayoutFolder(), m_home.path() + "/seg_configs/");
}

// The text header is 40 lines of 80 characters without line breaks, 3200 in all, so a line is
// found by its offset alone.
TEST_F(RegistryTest, TextHeaderTemplateAndIdList)
{
    const QByteArray text = readAll(":/files/SegYHeader.txt");
    ASSERT_EQ(text.size(), 3200);
    EXPECT_FALSE(text.contains('\n'));
    for (int line = 0; line < 40; ++line) {
        const QByteArray row = text.mid(80 * line, 80);
        // The number is padded to two places, giving "C 1" up to "C40".
        EXPECT_TRUE(row.startsWith(QStringLiteral("C%1").arg(line + 1, 2).toLatin1()))
            << row.constData();
    }
    EXPECT_TRUE(text.mid(0, 80).startsWith("C 1 CLIENT                        COMPANY"));
    EXPECT_TRUE(text.mid(8 * 80, 80).startsWith("C 9 GAIN  TYPE: FIXED     BINSRY"));
    EXPECT_EQ(text.mid(38 * 80, 80).trimmed(), QByteArray("C39 SEG Y REV1"));
    EXPECT_EQ(text.mid(39 * 80, 80).trimmed(), QByteArray("C40 END TEXTUAL HEADER"));
    EXPECT_EQ(text.mid(25 * 80, 80).trimmed(), QByteArray("C26"));

    const QByteArray words = readAll(":/files/words.txt");
    // Lines end in CR LF except the last one. Splitting at the line feed thus gives exactly 90 ids
    // and no empty one at the end, but leaves a carriage return on all but the last.
    EXPECT_FALSE(words.endsWith("\r\n"));
    const QList<QByteArray> ids = words.split('\n');
    ASSERT_EQ(ids.size(), 90);
    EXPECT_EQ(ids.at(1), QByteArray("D_G1_Y\r"));
    EXPECT_EQ(ids.at(21), QByteArray("D_G1_I\r"));
    EXPECT_EQ(ids.last(), QByteArray("D_TRE_SEN"));
    const AbstractConfiguration *rev21 = registry()->configuration("segDRev21");
    // Trimming removes that carriage return; with it no id but the last would be found.
    for (QByteArray id : ids)
        EXPECT_NE(rev21->element(QString::fromLatin1(id.trimmed())), nullptr) << id.constData();
}
