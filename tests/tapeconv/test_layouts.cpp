/*
 * Checks how layout files are read, held in memory and written back, for input layouts that
 * describe SEG-D fields and output layouts that describe SEG-Y fields. The fixture turns a few
 * element tags into a complete file in the test's folder, reads it and hands back both the layout
 * and the result of the read. The tests then look at defaults, duplicates, links between an
 * element and its extension, sorting and refused roots. Written layouts are read again and
 * compared with their source, which shows what survives a round trip and what does not.
 */
#include "tapeconvtest.h"

#include "bcdelement.h"
#include "binelement.h"
#include "dateelement.h"
#include "exportconfiguration.h"
#include "headerconfiguration.h"
#include "ieeeelement.h"
#include "parseconfiguration.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <memory>

using namespace tapeconv;

namespace {

// Leaves the root element open; readInput puts the body after it and adds the closing tag.
const char *const InputRoot =
    "<?xml version=\"1.0\"?>\n<Configuration direction=\"input\" fileType=\"0\" "
    "majorRevision=\"2\" minorRevision=\"1\" readOnly=\"1\">\n";

QByteArray element(const QByteArray &attributes)
{
    return "  <element " + attributes + "/>\n";
}

// Builds layout files around a body of elements, so that a test spells out just the attributes it
// is about.
class LayoutFilesTest : public TapeConvTest
{
protected:
    // The layout is returned even when the read fails, so a test that expects a failure passes ok
    // and looks at that instead. The root must be left open, because the closing tag is added
    // here.
    std::unique_ptr<ParseConfiguration> readInput(const QByteArray &body, bool *ok = nullptr,
                                                  const char *root = InputRoot)
    {
        // Each call overwrites the same file. Its base name matters too, since the layout takes
        // its name, "layout", from it.
        const QString file =
            writeFile("layout.segrd", QByteArray(root) + body + "</Configuration>\n");
        auto layout = std::make_unique<ParseConfiguration>();
        const bool read = layout->read(file);
        if (ok)
            *ok = read;
        return layout;
    }
    // Counterpart of readInput for output layouts. The root gives neither a minor revision nor a
    // file type, and the read succeeds without them.
    std::unique_ptr<ExportConfiguration> readOutput(const QByteArray &body, bool *ok = nullptr)
    {
        const QString file = writeFile("layout.segwr",
                                       "<Configuration direction=\"output\" majorRevision=\"1\">\n"
                                           + body + "</Configuration>\n");
        auto layout = std::make_unique<ExportConfiguration>();
        const bool read = layout->read(file);
        if (ok)
            *ok = read;
        return layout;
    }
};

} // namespace

// Each refused read changes one thing about the root or the body: no direction, the wrong
// direction, another root name, no elements at all. The last read shows that a direction and one
// element are enough.
TEST_F(LayoutFilesTest, InputRootIsChecked)
{
    const QByteArray body = element("id=\"A\" type=\"0\" lengthInBits=\"8\"");
    bool ok = false;
    readInput(body, &ok, "<Configuration fileType=\"0\">\n");
    EXPECT_FALSE(ok);
    readInput(body, &ok, "<Configuration direction=\"output\">\n");
    EXPECT_FALSE(ok);
    readInput(body, &ok, "<Layout direction=\"input\">\n");
    EXPECT_FALSE(ok);
    readInput(QByteArray(), &ok);
    EXPECT_FALSE(ok);
    auto layout = readInput(body, &ok, "<Configuration direction=\"input\">\n");
    EXPECT_TRUE(ok);
    // Revision, file type and the read-only flag were not given and fall back to zero and false.
    EXPECT_EQ(layout->majorRevision(), 0);
    EXPECT_EQ(layout->fileType(), 0);
    EXPECT_FALSE(layout->readOnly());
    EXPECT_EQ(layout->name(), QStringLiteral("layout"));
    // A layout built from a file that does not exist is still usable: it is empty, finds no
    // element and keeps the input direction, 0.
    ParseConfiguration missing(path("none.segrd"));
    EXPECT_EQ(missing.element("A"), nullptr);
    EXPECT_EQ(missing.direction(), 0);
}

// The type attribute picks the class: 0 is BCD, 1 is BIN and 2 is IEEE. Type 3 is none of the
// input kinds, so B is left out without failing the read.
TEST_F(LayoutFilesTest, ElementsDefaultsDuplicatesAndSkippedKinds)
{
    bool ok = false;
    auto layout = readInput(
        element("id=\"A\" type=\"1\" signed=\"1\" maximumPower=\"5\" lengthInBits=\"8\" "
                "startByte=\"x\"")
            + element("id=\"B\" type=\"3\" header=\"7\"")
            + element("id=\"C\" type=\"0\" aligned=\"1\" header=\"2\" headerNumber=\"-1\" "
                      "lengthInBits=\"16\" startByte=\"4\"")
            + element("id=\"C\" type=\"2\" header=\"8\" startByte=\"12\"") + "  <other/>\n"
            + element("id=\"D\" type=\"0\""),
        &ok);
    ASSERT_TRUE(ok);
    // C is listed once although the file has it twice. D is missing because it follows a foreign
    // tag, which ends the list of elements; its few attributes are not the reason, as X in the
    // next test is kept with hardly more.
    EXPECT_EQ(layout->elementIds(true), (QStringList { "A", "C" }));
    const auto *a = static_cast<const BINElement *>(layout->element("A"));
    ASSERT_NE(a, nullptr);
    // A has no header number, and its start byte "x" is not a number; both become 0 and the
    // element is kept.
    EXPECT_EQ(a->headerNumber(), 0);
    EXPECT_EQ(a->startByte(), 0);
    EXPECT_TRUE(a->isSigned());
    EXPECT_EQ(a->maximumPower(), 5);
    const ConfigurationElement *c = layout->element("C");
    // The later C replaces the earlier one entirely, type included. It gives no length, yet has 32
    // bits, the size of an IEEE single.
    EXPECT_EQ(c->type(), IEEE);
    EXPECT_EQ(c->header(), TraceHeaderExtension);
    EXPECT_EQ(c->lengthInBits(), 32);
    EXPECT_EQ(layout->element("B"), nullptr);
    EXPECT_EQ(layout->element("D"), nullptr);
}

// In the file an extension names its base through extensionOf, while in memory the base points to
// its extension through link(). The read has to turn the relation round once both elements are
// known.
TEST_F(LayoutFilesTest, LinksCyclesAndInterpretations)
{
    bool ok = false;
    auto layout = readInput(
        element("id=\"MP\" type=\"1\" signed=\"1\" maximumPower=\"4\" lengthInBits=\"8\" "
                "hasContinuation=\"1\"")
            + element("id=\"MPX\" type=\"1\" maximumPower=\"-3\" lengthInBits=\"8\" "
                      "extensionOf=\"MP\"")
            + element("id=\"X\" type=\"0\" extensionOf=\"Y\"")
            + element("id=\"Y\" type=\"0\" extensionOf=\"X\"")
            + element("id=\"Z\" type=\"0\" extensionOf=\"Z\"")
            + element("id=\"W\" type=\"0\" extensionOf=\"unknown\"")
            + "  <interpretations>\n"
              "    <interpretation id=\"22\"><pair value=\"3\" tip=\"three\"/>"
              "<pair value=\"3\" tip=\"later three\"/></interpretation>\n"
              "    <interpretation id=\"11\"><pair value=\"-1\" tip=\"minus\"/></interpretation>\n"
              "    <interpretation id=\"D_G1_I\"><pair value=\"any\" "
              "tip=\"any\"/></interpretation>\n"
              "  </interpretations>\n",
        &ok);
    ASSERT_TRUE(ok);
    // MP has 8 bits, a sign and seven powers from 2^4 down to 2^-2, so MPX carries on at 2^-3.
    EXPECT_EQ(layout->element("MP")->link(), layout->element("MPX"));
    EXPECT_TRUE(layout->element("MP")->hasContinuation());
    EXPECT_EQ(layout->extensionOfId(layout->element("MPX")), QStringLiteral("MP"));
    // Cycles are broken while reading.
    const bool xLinked = layout->element("X")->link() != nullptr;
    // X and Y name each other. Exactly one of the two links may stay, for anyone following links
    // round a closed ring would never come to an end; which one stays is left open.
    const bool yLinked = layout->element("Y")->link() != nullptr;
    EXPECT_NE(xLinked, yLinked);
    // An element that extends itself, or an id the layout does not have, gets no link, and the
    // read still succeeds.
    EXPECT_EQ(layout->element("Z")->link(), nullptr);
    EXPECT_EQ(layout->element("W")->link(), nullptr);

    // Of two pairs with the same value the later one counts.
    EXPECT_EQ(layout->interpretation("22", 3), QStringLiteral("later three"));
    EXPECT_EQ(layout->interpretation("11", -1), QStringLiteral("minus"));
    // The third interpretation has an id and a value that are not numbers. It is found under id
    // "0", and its tip answers for 12345, a value no pair lists.
    EXPECT_EQ(layout->interpretation("0", 12345), QStringLiteral("any"));
    // A value without a pair gives an empty string, not an error.
    EXPECT_EQ(layout->interpretation("22", 4), QString());
    // Counts interpretations, not pairs: there are four pairs but three ids.
    EXPECT_EQ(layout->interpretationCount(), 3);
}

// Adding refuses an id that is taken, whereas replacing hands back the element that was there.
// Both refuse an element of the other direction.
TEST_F(LayoutFilesTest, AddReplaceAndSortedIds)
{
    ParseConfiguration layout;
    BCDElement first;
    first.setHeader(GeneralHeader2);
    BINElement extension;
    extension.setHeader(TraceHeaderExtension);
    extension.setHeaderNumber(1);
    BINElement early;
    early.setHeader(TraceHeaderExtension);
    early.setHeaderNumber(0);
    early.setStartByte(20);
    BCDElement g1;
    g1.setHeader(GeneralHeader1);
    g1.setStartByte(31);
    EXPECT_TRUE(layout.addElement("G2", &first));
    EXPECT_FALSE(layout.addElement("G2", &g1));
    EXPECT_TRUE(layout.addElement("TRE1", &extension));
    EXPECT_TRUE(layout.addElement("TRE0", &early));
    EXPECT_TRUE(layout.addElement("G1", &g1));
    // The factory returns a plain pointer, so the test takes ownership here; it uses the element
    // again for the output layout at the end.
    std::unique_ptr<ExportElement> output(
        ExportElement::constant(TraceHeader, 0, FormatInteger16, 1, "c", 0));
    EXPECT_FALSE(layout.addElement("OUT", output.get()));
    // Null here means that nothing was replaced; the sorted ids below show that OUT was not added
    // either.
    EXPECT_EQ(layout.replaceElement("OUT", output.get()), nullptr);
    // Sorting goes by header first, then by header number, then by start byte. G1 starts at byte
    // 31 and still precedes G2, and TRE0 starts at byte 20 and still precedes TRE1, because its
    // header number is 0 and not 1.
    EXPECT_EQ(layout.elementIds(true), (QStringList { "G1", "G2", "TRE0", "TRE1" }));

    // G1 extends into G2; replacing G2 keeps G1 linked to the new element.
    layout.element("G1")->setLink(layout.element("G2"), false);
    BCDElement replacement;
    replacement.setHeader(GeneralHeader2);
    replacement.setStartByte(3);
    // The replaced element passes to the caller, who has to delete it.
    std::unique_ptr<ConfigurationElement> old(layout.replaceElement("G2", &replacement));
    ASSERT_NE(old, nullptr);
    // The link must follow the replacement, or G1 would point to the old element, which the caller
    // is free to delete.
    EXPECT_EQ(layout.element("G1")->link(), layout.element("G2"));
    EXPECT_EQ(layout.element("G2")->startByte(), 3);
    EXPECT_TRUE(layout.element("G1")->hasExtension());

    // The rule holds the other way round as well: an output layout turns down a BCD element and
    // takes the export element that the input layout refused.
    ExportConfiguration outputLayout;
    EXPECT_FALSE(outputLayout.addElement("G1", &g1));
    EXPECT_TRUE(outputLayout.addElement("OUT", output.get()));
}

// Writes a built-in layout, reads it back and compares the two element by element.
TEST_F(LayoutFilesTest, InputWriteThenReadGivesTheSameLayout)
{
    HeaderConfiguration *registry = HeaderConfiguration::instance();
    auto *builtIn = static_cast<ParseConfiguration *>(registry->configuration("segDRev21"));
    ASSERT_NE(builtIn, nullptr);
    // Only the folder of the given path is used. The file name comes from the layout's own name
    // plus .segrd, so x.xml never appears, and the folder is made when it is missing.
    ASSERT_TRUE(builtIn->write(path("out/x.xml")));
    const QString written = path("out/segDRev21.segrd");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(path("out/x.xml")));
    const QByteArray text = readAll(written);
    // Pins the order of the attributes and shows that defaults are written out too, such as the
    // empty extensionOf.
    EXPECT_TRUE(text.contains("\n    <element id=\"D_G1_F\" label=\"File #\" type=\"0\" "
                              "header=\"0\" headerNumber=\"-1\" startByte=\"0\" aligned=\"1\" "
                              "lengthInBits=\"16\" isPower=\"0\" hasContinuation=\"0\" "
                              "extensionOf=\"\"/>"))
        << text.left(400).constData();
    // Interpretations are not written. The built-in layout has 21 of them, and the copy read back
    // below has none.
    EXPECT_TRUE(text.contains("<interpretations/>"));

    ParseConfiguration copy(written);
    EXPECT_EQ(copy.name(), QStringLiteral("segDRev21"));
    EXPECT_TRUE(copy.readOnly());
    EXPECT_TRUE(copy.matches(2, 1, 0));
    EXPECT_EQ(copy.interpretationCount(), 0);
    const QStringList ids = builtIn->elementIds(true);
    EXPECT_EQ(copy.elementIds(true), ids);
    for (const QString &id : ids) {
        const ConfigurationElement *a = builtIn->element(id);
        const ConfigurationElement *b = copy.element(id);
        EXPECT_EQ(a->type(), b->type()) << qPrintable(id);
        EXPECT_EQ(a->label(), b->label()) << qPrintable(id);
        EXPECT_EQ(a->header(), b->header()) << qPrintable(id);
        EXPECT_EQ(a->headerNumber(), b->headerNumber()) << qPrintable(id);
        EXPECT_EQ(a->startByte(), b->startByte()) << qPrintable(id);
        EXPECT_EQ(a->lengthInBits(), b->lengthInBits()) << qPrintable(id);
        EXPECT_EQ(a->hasContinuation(), b->hasContinuation()) << qPrintable(id);
        // Link pointers of two layouts can't be equal, as each has elements of its own, so the ids
        // they lead to are compared.
        EXPECT_EQ(builtIn->extensionOfId(a), copy.extensionOfId(b)) << qPrintable(id);
        // Powers and sign exist in BIN elements alone and the alignment in BCD ones, so the type
        // decides which cast is allowed.
        if (a->type() == BIN) {
            EXPECT_EQ(static_cast<const BINElement *>(a)->maximumPower(),
                      static_cast<const BINElement *>(b)->maximumPower());
            EXPECT_EQ(static_cast<const BINElement *>(a)->isSigned(),
                      static_cast<const BINElement *>(b)->isSigned());
        } else if (a->type() == BCD) {
            EXPECT_EQ(static_cast<const BCDElement *>(a)->aligned(),
                      static_cast<const BCDElement *>(b)->aligned());
        }
    }
}

TEST_F(LayoutFilesTest, InterpretationsOfTheBuiltInLayouts)
{
    for (const char *name : { "segDRev10", "segDRev21" }) {
        const AbstractConfiguration *layout = HeaderConfiguration::instance()->configuration(name);
        ASSERT_NE(layout, nullptr) << name;
        EXPECT_EQ(layout->interpretation("1", 8058), QStringLiteral("IEEE 754")) << name;
        EXPECT_EQ(layout->interpretation("21", 7), QStringLiteral("msec")) << name;
    }
}

// Covers the ways to fill an output field: from an input id, with a constant or as a date. S and Z
// show how a constant is told from an input field.
TEST_F(LayoutFilesTest, OutputElementsAndConstants)
{
    bool ok = false;
    auto layout = readOutput(
        element("id=\"S\" name=\"Scalar\" header=\"7\" startByte=\"136\" format=\"3\" "
                "value=\"-10\" inputID=\"D_TR_F\"")
            + element("id=\"F\" header=\"7\" startByte=\"8\" format=\"4\" inputID=\"D_TR_F\" "
                      "useExt=\"1\"")
            + element("id=\"D\" header=\"7\" startByte=\"164\" format=\"2\" inputID=\"D_TRE_SSET\" "
                      "scalar=\"-3\" isDate=\"1\"")
            + element("id=\"Z\" header=\"7\" startByte=\"20\" format=\"2\" value=\"0\"")
            + element("id=\"P\" header=\"7\" startByte=\"24\" format=\"5\" value=\"0.1234567\"")
            + element("id=\"B\" header=\"3\" startByte=\"12\" format=\"2\" inputID=\"D_TR_TN\"")
            + element("id=\"S\" name=\"Scalar\" header=\"7\" startByte=\"136\" format=\"3\" "
                      "value=\"-10\" inputID=\"D_TR_F\"")
            + "  <stop/>\n" + element("id=\"N\" header=\"7\""),
        &ok);
    ASSERT_TRUE(ok);
    // B comes first because its header is 3 and the others have 7, where the start bytes 8, 20,
    // 24, 136 and 164 give the order. S is there once despite its two tags, and N is missing
    // because it follows a foreign tag.
    EXPECT_EQ(layout->elementIds(true), (QStringList { "B", "F", "Z", "P", "S", "D" }));
    const auto *s = static_cast<const ExportElement *>(layout->element("S"));
    EXPECT_DOUBLE_EQ(s->value(), -10.0);
    EXPECT_EQ(s->format(), FormatInteger16);
    // S gives both a value and an input id. The nonzero constant wins and the id is dropped.
    EXPECT_TRUE(s->inputId().isEmpty());
    const auto *f = static_cast<const ExportElement *>(layout->element("F"));
    // Format 4 is not supported: it becomes unknown with a length of 0 bits, but the element
    // stays. It is written back as -1.
    EXPECT_EQ(f->format(), FormatUnknown);
    EXPECT_EQ(f->lengthInBits(), 0);
    EXPECT_TRUE(f->useExt());
    const auto *b = static_cast<const ExportElement *>(layout->element("B"));
    EXPECT_EQ(b->header(), BinaryHeader);
    EXPECT_EQ(b->inputId(), QStringLiteral("D_TR_TN"));
    const auto *d = static_cast<const ExportElement *>(layout->element("D"));
    // With isDate the element becomes a date, which is 16-bit whatever format the file gives, here
    // 2, and has a length of 12 bits.
    EXPECT_EQ(d->type(), Date);
    EXPECT_EQ(d->format(), FormatInteger16);
    EXPECT_EQ(d->lengthInBits(), 12);
    EXPECT_FLOAT_EQ(d->scalar(), -3.0f);
    EXPECT_EQ(layout->interpretation("S", 1), QString());

    // As with input layouts, the folder is taken from the path and the file name from the layout.
    ASSERT_TRUE(layout->write(path("written/anything.segwr")));
    const QByteArray text = readAll(path("written/layout.segwr"));
    EXPECT_TRUE(text.contains("<element id=\"S\" name=\"Scalar\" header=\"7\" startByte=\"136\" "
                              "format=\"3\" headerNumber=\"0\" value=\"-10\"/>"))
        << text.constData();
    // A constant of 0 can't be told from no constant, so Z is written with an empty input id and
    // without a value. Reading that back gives 0 again, so nothing is lost.
    EXPECT_TRUE(text.contains("<element id=\"Z\" name=\"\" header=\"7\" startByte=\"20\" "
                              "format=\"2\" headerNumber=\"0\" inputID=\"\" useExt=\"0\"/>"));
    // Values are written with six significant digits: 0.1234567 becomes 0.123457, so longer
    // constants are rounded by a round trip.
    EXPECT_TRUE(text.contains("value=\"0.123457\""));
    EXPECT_TRUE(text.contains("scalar=\"-3\" isDate=\"1\"/>"));
    EXPECT_TRUE(text.contains("format=\"-1\""));

    ExportConfiguration copy(path("written/layout.segwr"));
    EXPECT_EQ(copy.elementIds(true), layout->elementIds(true));
    const auto *z = static_cast<const ExportElement *>(copy.element("Z"));
    EXPECT_TRUE(z->inputId().isEmpty());
    EXPECT_DOUBLE_EQ(z->value(), 0.0);
    EXPECT_EQ(copy.majorRevision(), 1);
}

// An output layout turns down an input root, a missing file and a body without elements.
TEST_F(LayoutFilesTest, OutputRootIsChecked)
{
    const QString input = writeFile("in.segwr", QByteArray(InputRoot) + "</Configuration>\n");
    ExportConfiguration layout;
    EXPECT_FALSE(layout.read(input));
    EXPECT_FALSE(layout.read(path("missing.segwr")));
    // Starts as true so that the check below fails if the read never sets it.
    bool ok = true;
    readOutput(QByteArray(), &ok);
    EXPECT_FALSE(ok);
}
