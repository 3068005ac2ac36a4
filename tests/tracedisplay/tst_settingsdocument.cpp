/*
 * Checks the XML form of the trace display settings in both directions: which text the writer
 * produces from an aggregate, and which values the reader recovers from complete, partial, damaged
 * or out-of-range text. Settings pass through write() into bytes, and read() fills a reader from
 * bytes, whose getters are then compared with expected values. A reader can itself be handed to
 * write(), so two states can be compared as text. Tests that need one unusual attribute start from
 * the document of a default aggregate and alter it through a DOM. Table cases each get a new
 * reader, so no value carries over from the case before.
 */
#include "tdsettingsreader.h"
#include "tdsettingswriter.h"

#include <QBuffer>
#include <QDomDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Serialises an aggregate by copying it into a temporary writer and letting that writer fill a
// memory buffer. The buffer is declared before the writer, so it outlives the writer that points
// to it. The bytes are returned by value and stay valid after both are gone.
QByteArray write(const TDIOSettings &settings)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TDSettingsWriter writer(nullptr);
    // The cast selects the assignment of the TDIOSettings base, so just the settings are copied
    // into the writer. The device is no part of that copy and is set separately afterwards.
    static_cast<TDIOSettings &>(writer) = settings;
    writer.setDevice(&buffer);
    writer.write();
    return buffer.data();
}

// The baseline document: what the writer emits when no setter has been called. Other tests compare
// against it or edit it.
QByteArray writeFresh()
{
    return write(TDIOSettings(nullptr));
}

// Fills the caller's reader in place, so one reader could take several documents in turn. The text
// need not be well formed, which the tolerance cases rely on.
void read(const QByteArray &text, TDSettingsReader &reader)
{
    // QBuffer takes a pointer to a non-const array, so the constant input needs a local copy.
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    reader.read();
    // The buffer dies when this function returns while the reader lives on in the caller.
    // Detaching it here keeps the reader from holding a dangling pointer.
    reader.setDevice(nullptr);
}

// Wraps hand-written elements in the root tag by plain concatenation. Nothing is escaped, so the
// caller supplies text that is already valid XML.
QByteArray document(const QByteArray &elements)
{
    return "<Settings>" + elements + "</Settings>";
}

// The document of a fresh aggregate with one element's attribute replaced.
QByteArray freshWith(const QString &tag, const QString &attribute, const QString &value)
{
    // The edit goes through a DOM instead of a text replacement, so special characters in the
    // value are escaped and the other elements keep their values.
    QDomDocument dom;
    dom.setContent(writeFresh());
    // A QDomElement is a handle to shared data, so changing this temporary changes dom itself. The
    // tag must be a direct child of the root: for an unknown one the element is null, setAttribute
    // does nothing, and the unaltered document would be returned.
    dom.documentElement().firstChildElement(tag).setAttribute(attribute, value);
    return dom.toByteArray(0);
}

} // namespace

// Fixes the complete default output: layout, element order, attribute names and default values.
// Changing a default or adding a top-level element to the writer means changing the tables here
// too.
TEST(SettingsDocument, FreshAggregateWritesEveryDefault)
{
    const QByteArray text = writeFresh();
    // The output is a bare root element without an XML declaration. A line break followed by a
    // space would mean indentation, which is ruled out as well.
    EXPECT_FALSE(text.startsWith("<?xml"));
    EXPECT_FALSE(text.contains("\n "));
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(text));
    const QDomElement root = dom.documentElement();
    EXPECT_EQ(root.tagName(), "Settings");

    // Collects direct children only, so the Palette nested in DisplaySettings does not appear in
    // this list. The comparison is of ordered lists, so moving an element fails just as dropping
    // one does.
    QStringList tags;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName();
    EXPECT_EQ(tags,
              QStringList({ "EditMode", "DisplaySettings", "ProcessingParameters",
                            "QuadrangleWindowsSettings", "MoveoutCurveWindowsSettings",
                            "InteractiveTools", "InteractiveToolsAttributesParameters",
                            "InteractiveToolsTraceSettings", "InteractiveToolsTraceSegmentSettings",
                            "InteractiveToolsQuadrangleSettings", "ActiveTraceSettings",
                            "FirstBreaksParameters", "FirstBreaksSettings", "LMOSettings",
                            "AttributeNames" }));

    // One attribute whose exact spelling is fixed. Flags are written as 0 or 1 and colours as
    // #rrggbb, which leaves no room for an alpha value.
    struct Attribute
    {
        const char *element;
        const char *name;
        QString text;
    };
    const Attribute texts[] = {
        { "EditMode", "editMode", "0" },
        { "EditMode", "activatedAttributesMode", "0" },
        { "DisplaySettings", "fitToView", "0" },
        { "DisplaySettings", "symmetricAmplitudes", "0" },
        { "DisplaySettings", "visualizationMethod", "0" },
        { "DisplaySettings", "markingLinesColor", "#7f7f7f" },
        { "DisplaySettings", "showMarkingLines", "1" },
        { "DisplaySettings", "applyTrimming", "0" },
        { "DisplaySettings", "applyAntialiasing", "0" },
        { "DisplaySettings", "firstHeaderWordName", "FFID" },
        { "DisplaySettings", "firstHeaderWordStep", "1" },
        { "DisplaySettings", "secondHeaderWordName", "CHAN" },
        { "DisplaySettings", "secondHeaderWordStep", "1" },
        { "DisplaySettings", "showSecondHeaderWord", "1" },
        { "DisplaySettings", "applySort", "1" },
        { "DisplaySettings", "firstSortHeaderWordName", "CHAN" },
        { "DisplaySettings", "secondSortHeaderWordName", "" },
        { "ProcessingParameters", "amplitudesControlType", "0" },
        { "ProcessingParameters", "DANoperatorsLength", "600" },
        { "ProcessingParameters", "AGCoperatorsLength", "200" },
        { "QuadrangleWindowsSettings", "color", "#8b00ff" },
        { "QuadrangleWindowsSettings", "fill", "1" },
        { "QuadrangleWindowsSettings", "showLabel", "1" },
        { "QuadrangleWindowsSettings", "labelColor", "#000000" },
        { "QuadrangleWindowsSettings", "vertexColor", "#0000ff" },
        { "QuadrangleWindowsSettings", "selectedVertexColor", "#0000ff" },
        { "MoveoutCurveWindowsSettings", "color", "#d604dd" },
        { "MoveoutCurveWindowsSettings", "moveoutCurveColor", "#00ff00" },
        { "InteractiveTools", "interactiveToolsAttributesTypes", "0" },
        { "InteractiveToolsAttributesParameters", "amplitudeType", "1" },
        { "InteractiveToolsAttributesParameters", "amplitudeDecimals", "10" },
        { "InteractiveToolsAttributesParameters", "applySmoothingWindowLength", "1" },
        { "InteractiveToolsAttributesParameters", "measurementLevel", "15" },
        { "InteractiveToolsAttributesParameters", "applyCustomRangeFrequency", "0" },
        { "InteractiveToolsAttributesParameters", "spectrumDecimals", "3" },
        { "InteractiveToolsAttributesParameters", "timeShiftLimit", "20" },
        { "InteractiveToolsAttributesParameters", "signalNoiseDecimals", "3" },
        { "InteractiveToolsAttributesParameters", "amplitudesDecimals", "10" },
        { "InteractiveToolsTraceSettings", "traceColor", "#ff0000" },
        { "InteractiveToolsTraceSegmentSettings", "traceSegmentColor", "#ff0000" },
        { "InteractiveToolsTraceSegmentSettings", "vertexColor", "#0000ff" },
        { "InteractiveToolsQuadrangleSettings", "quadrangleColor", "#ff0000" },
        { "InteractiveToolsQuadrangleSettings", "fillQuadrangle", "1" },
        { "InteractiveToolsQuadrangleSettings", "vertexColor", "#0000ff" },
        { "InteractiveToolsQuadrangleSettings", "edgeVertexColor", "#007fff" },
        { "ActiveTraceSettings", "traceColor", "#ff0000" },
        { "ActiveTraceSettings", "headerWordNames", "R_LINE,R_LOC" },
        { "ActiveTraceSettings", "textColorNames", "#FF0000,#FF0000" },
        { "ActiveTraceSettings", "positionOnCenter", "1" },
        { "ActiveTraceSettings", "splitterState", "" },
        { "FirstBreaksSettings", "color", "#00ff00" },
        { "AttributeNames", "list", "" },
    };
    for (const Attribute &a : texts) {
        const QDomElement e = root.firstChildElement(a.element);
        // attribute() returns an empty string for a missing attribute as well, and some rows
        // expect an empty text, such as splitterState. Asking for presence first tells the two
        // apart.
        ASSERT_TRUE(e.hasAttribute(a.name)) << a.element << " " << a.name;
        EXPECT_EQ(e.attribute(a.name), a.text) << a.element << " " << a.name;
    }

    // Real numbers are parsed before comparison, so their notation is left open: 0.0025 and 2.5e-3
    // would both pass.
    struct Number
    {
        const char *element;
        const char *name;
        double value;
    };
    const Number numbers[] = {
        { "DisplaySettings", "traceDistance", 2.0 },
        { "DisplaySettings", "timeDistance", 100.0 },
        { "DisplaySettings", "timeRulerStep", 0.1 },
        { "DisplaySettings", "gain", 1.0 },
        { "InteractiveToolsAttributesParameters", "smoothingWindowLength", 3.0 },
        { "InteractiveToolsAttributesParameters", "customMinimumFrequency", 0.0 },
        { "InteractiveToolsAttributesParameters", "customMaximumFrequency", 1000.0 },
        { "FirstBreaksParameters", "velocity", 0.0025 },
        { "LMOSettings", "velocity", 0.0025 },
        { "LMOSettings", "timeShift", 300000.0 },
        { "LMOSettings", "overLineInterval", 200000.0 },
        { "LMOSettings", "underLineInterval", 400000.0 },
    };
    for (const Number &n : numbers)
        EXPECT_DOUBLE_EQ(root.firstChildElement(n.element).attribute(n.name).toDouble(), n.value)
            << n.element << " " << n.name;

    // Asking for the first child without giving a name requires the palette to be the first
    // element inside DisplaySettings.
    const QDomElement palette = root.firstChildElement("DisplaySettings").firstChildElement();
    EXPECT_EQ(palette.tagName(), "Palette");
    const QVector<Palette::Pick> picks = Palette::defaultInterpolatedPalette().picks();
    QDomElement pick = palette.firstChildElement("Pick");
    // Steps through the written picks and the expected ones side by side. Running out of elements
    // stops the test inside the loop, and a surplus one is caught by the null check after it, so
    // the counts must match too.
    for (const Palette::Pick &expected : picks) {
        ASSERT_FALSE(pick.isNull());
        EXPECT_DOUBLE_EQ(pick.attribute("value").toDouble(), expected.first);
        EXPECT_EQ(pick.attribute("color"), expected.second.name());
        pick = pick.nextSiblingElement("Pick");
    }
    EXPECT_TRUE(pick.isNull());
}

// Sets fields to values away from their defaults, for example a trace distance of 3.25 against 2,
// so a field that is dropped on the way does not compare equal. A few fields are left unset on
// purpose of comparison below, where their defaults must come through.
TEST(SettingsDocument, RoundTripLosesOnlyAlphasAndMarkerShapes)
{
    TDIOSettings settings(nullptr);
    settings.setEditMode(6);
    settings.setActivatedAttributesMode(true);
    settings.setFitToView(true);
    settings.setSymmetricAmplitudes(true);
    TDDisplaySettings display;
    display.setVisualizationMethod(2);
    display.setTraceDistance(3.25);
    display.setTimeDistance(250.5);
    display.setTimeRulerStep(0.05);
    // The alpha of 40 has no place in the written #0a141e and is expected to be lost.
    display.setMarkingLinesColor(QColor(10, 20, 30, 40));
    display.setShowMarkingLines(false);
    display.setGain(1.5e-6);
    display.setApplyAntialiasing(true);
    display.setApplyTrimming(true);
    Palette palette;
    palette.setColorAt(0.0, Qt::black);
    palette.setColorAt(0.3, Qt::yellow);
    palette.setColorAt(1.0, Qt::white);
    display.setPalette(palette);
    display.setFirstHeaderWordName("OFFSET");
    display.setFirstHeaderWordStep(5);
    display.setSecondHeaderWordName("CDP");
    display.setSecondHeaderWordStep(10);
    display.setShowSecondHeaderWord(false);
    display.setApplySort(false);
    display.setFirstSortHeaderWordName("OFFSET");
    display.setSecondSortHeaderWordName("CHAN");
    settings.setDisplaySettings(display);
    settings.setAmplitudesControlType(3);
    JDanProcedureParameters dan;
    dan.setOperatorsLength(750);
    settings.setDanParameters(dan);
    JAgcProcedureParameters agc;
    agc.setOperatorsLength(120);
    settings.setAgcParameters(agc);
    TDQuadrangleWindowsSettings quadrangleWindows;
    quadrangleWindows.setColor(QColor(1, 2, 3, 200));
    quadrangleWindows.setFill(false);
    quadrangleWindows.setLabelColor(QColor(4, 5, 6, 7));
    // Of this marker only the fill colour cyan survives the trip. Size 6, type 3 and the red pen
    // are replaced by size 10, type 0 and a default pen.
    quadrangleWindows.setVertexShape(Shape(6, 3, Qt::cyan, QPen(Qt::red)));
    // For the selected marker it is the pen's colour, magenta, that survives. The black fill comes
    // back white, and the type comes back as 2 instead of 1.
    quadrangleWindows.setSelectedVertexShape(Shape(8, 1, Qt::black, QPen(Qt::magenta)));
    settings.setQuadrangleWindowsSettings(quadrangleWindows);
    TDMoveoutCurveWindowsSettings moveoutWindows;
    moveoutWindows.setShowLabel(false);
    moveoutWindows.setMoveoutCurveColor(QColor(9, 8, 7, 6));
    settings.setMoveoutCurveWindowsSettings(moveoutWindows);
    settings.setInteractiveToolsAttributesTypes(13);
    TDInteractiveToolsAttributesParameters parameters;
    parameters.setAmplitudeType(2);
    // Has more digits than the comparison below demands, so it shows how much precision the text
    // keeps.
    parameters.setSmoothingWindowLength(1.2345678f);
    parameters.setApplyCustomRangeFrequency(true);
    parameters.setCustomFrequencyRange(5.5f, 120.25f);
    parameters.setTimeShiftLimit(40);
    settings.setInteractiveToolsAttributesParameters(parameters);
    TDInteractiveToolsTraceSettings trace;
    trace.setColor(QColor(0, 0, 255, 10));
    settings.setInteractiveToolsTraceSettings(trace);
    TDInteractiveToolsQuadrangleSettings quadrangleTool;
    quadrangleTool.setFillQuadrangle(false);
    quadrangleTool.setEdgeVertexShape(Shape(4, 2, Qt::yellow, QPen(Qt::green)));
    settings.setInteractiveToolsQuadrangleSettings(quadrangleTool);
    TDActiveTraceStatusBarSettings active;
    active.setHeaderWordNames({ "FFID", "CHAN", "OFFSET" });
    active.setTextColorNames({ "#00FF00", "#0000FF", "#123456" });
    active.setPositionOnCenter(false);
    settings.setActiveTraceSettings(active);
    // Set on the aggregate itself, although the document stores it as an attribute of the
    // ActiveTraceSettings element.
    settings.setSplitterState("3;1;100,200,300");
    TDFirstBreaksParameters firstBreaks;
    firstBreaks.setVelocity(0.0018);
    settings.setFirstBreaksParameters(firstBreaks);
    TDFirstBreaksSettings firstBreaksColour;
    firstBreaksColour.setColor(QColor(255, 255, 0, 90));
    settings.setFirstBreaksSettings(firstBreaksColour);
    TDLmoSettings lmo;
    lmo.setVelocity(0.004);
    lmo.setTimeShift(150000.0);
    settings.setLmoSettings(lmo);
    settings.setAttributeNames({ "Amplitude", "Noise" });

    TDSettingsReader reader(nullptr);
    // From here on the reader knows the settings only through the bytes, so each check below
    // covers writer and reader together.
    read(write(settings), reader);

    EXPECT_EQ(reader.editMode(), 6);
    EXPECT_TRUE(reader.activatedAttributesMode());
    EXPECT_TRUE(reader.fitToView());
    EXPECT_TRUE(reader.symmetricAmplitudes());
    const TDDisplaySettings d = reader.displaySettings();
    EXPECT_EQ(d.visualizationMethod(), 2);
    // Plain equality is meant here: the text must carry enough digits to give back the same
    // double, even for 0.05, which has no exact binary form.
    EXPECT_EQ(d.traceDistance(), 3.25);
    EXPECT_EQ(d.timeDistance(), 250.5);
    EXPECT_EQ(d.timeRulerStep(), 0.05);
    EXPECT_EQ(d.markingLinesColor(), QColor(10, 20, 30, 255)); // comes back opaque
    EXPECT_FALSE(d.showMarkingLines());
    EXPECT_EQ(d.gain(), 1.5e-6);
    EXPECT_TRUE(d.applyAntialiasing());
    EXPECT_TRUE(d.applyTrimming());
    // Compares positions and colours of all three picks, in order. The colours are opaque to begin
    // with, so nothing is lost.
    EXPECT_EQ(d.palette().picks(), palette.picks());
    EXPECT_EQ(d.firstHeaderWordName(), "OFFSET");
    EXPECT_EQ(d.firstHeaderWordStep(), 5);
    EXPECT_EQ(d.secondHeaderWordName(), "CDP");
    EXPECT_EQ(d.secondHeaderWordStep(), 10);
    EXPECT_FALSE(d.showSecondHeaderWord());
    EXPECT_FALSE(d.applySort());
    EXPECT_EQ(d.firstSortHeaderWordName(), "OFFSET");
    EXPECT_EQ(d.secondSortHeaderWordName(), "CHAN");
    EXPECT_EQ(reader.amplitudesControlType(), 3);
    EXPECT_EQ(reader.danParameters().operatorsLength(), 750);
    EXPECT_EQ(reader.agcParameters().operatorsLength(), 120);

    const TDQuadrangleWindowsSettings qw = reader.quadrangleWindowsSettings();
    // The reader supplies the alpha of a window's colour itself: 200 was set, 78 comes back. Label
    // and curve colours become fully opaque instead.
    EXPECT_EQ(qw.color(), QColor(1, 2, 3, 78));
    EXPECT_FALSE(qw.fill());
    EXPECT_TRUE(qw.showLabel());
    EXPECT_EQ(qw.labelColor(), QColor(4, 5, 6, 255));
    // Markers are rebuilt at size 10 from their stored colour.
    EXPECT_EQ(qw.vertexShape().size(), 10);
    EXPECT_EQ(qw.vertexShape().shapeType(), 0);
    EXPECT_EQ(qw.vertexShape().color(), QColor(Qt::cyan));
    EXPECT_EQ(qw.vertexShape().pen(), QPen());
    // The selected marker is an outline in the stored colour around a white fill, which is why
    // magenta is looked for in the pen and not in color().
    EXPECT_EQ(qw.selectedVertexShape().size(), 10);
    EXPECT_EQ(qw.selectedVertexShape().shapeType(), 2);
    EXPECT_EQ(qw.selectedVertexShape().color(), QColor(Qt::white));
    EXPECT_EQ(qw.selectedVertexShape().pen().color(), QColor(Qt::magenta));
    const TDMoveoutCurveWindowsSettings mw = reader.moveoutCurveWindowsSettings();
    // This colour was never set above. It is the default #d604dd, that is 214, 4, 221, with the
    // same alpha of 78 that window colours get on reading.
    EXPECT_EQ(mw.color(), QColor(214, 4, 221, 78));
    EXPECT_FALSE(mw.showLabel());
    EXPECT_EQ(mw.moveoutCurveColor(), QColor(9, 8, 7, 255));

    EXPECT_EQ(reader.interactiveToolsAttributesTypes(), 13);
    const TDInteractiveToolsAttributesParameters p = reader.interactiveToolsAttributesParameters();
    EXPECT_EQ(p.amplitudeType(), 2);
    EXPECT_NEAR(p.smoothingWindowLength(), 1.2345678f, 1e-5f); // six significant digits at least
    EXPECT_TRUE(p.applyCustomRangeFrequency());
    // 5.5 and 120.25 are exact in binary and short in decimal, so equality is fair here, unlike
    // for the smoothing window length.
    EXPECT_EQ(p.customMinimumFrequency(), 5.5f);
    EXPECT_EQ(p.customMaximumFrequency(), 120.25f);
    EXPECT_EQ(p.timeShiftLimit(), 40);
    EXPECT_EQ(p.measurementLevel(), 15);
    // Tool colours get an alpha of 178 on reading, whatever was set, here 10. The active trace
    // colour further down follows the same rule from its untouched default red.
    EXPECT_EQ(reader.interactiveToolsTraceSettings().color(), QColor(0, 0, 255, 178));
    const TDInteractiveToolsQuadrangleSettings qt = reader.interactiveToolsQuadrangleSettings();
    EXPECT_FALSE(qt.fillQuadrangle());
    // The edge marker is rebuilt in the same way as an ordinary vertex marker: its fill colour is
    // kept, while size, type and pen are reset.
    EXPECT_EQ(qt.edgeVertexShape().size(), 10);
    EXPECT_EQ(qt.edgeVertexShape().shapeType(), 0);
    EXPECT_EQ(qt.edgeVertexShape().color(), QColor(Qt::yellow));
    EXPECT_EQ(qt.edgeVertexShape().pen(), QPen());

    const TDActiveTraceStatusBarSettings a = reader.activeTraceSettings();
    EXPECT_EQ(a.color(), QColor(255, 0, 0, 178));
    EXPECT_EQ(a.headerWordNames(), active.headerWordNames());
    EXPECT_EQ(a.textColorNames(), active.textColorNames());
    EXPECT_FALSE(a.positionOnCenter());
    EXPECT_EQ(reader.splitterState(), "3;1;100,200,300");
    EXPECT_EQ(reader.firstBreaksParameters().velocity(), 0.0018);
    EXPECT_EQ(reader.firstBreaksSettings().color(), QColor(255, 255, 0, 255));
    // Samples one pixel inside the swatch to show that the picture was made from the colour just
    // read and is not left from the default green.
    EXPECT_EQ(QColor(reader.firstBreaksSettings().swatch().toImage().pixel(5, 5)),
              QColor(Qt::yellow));
    EXPECT_EQ(reader.lmoSettings().velocity(), 0.004);
    EXPECT_EQ(reader.lmoSettings().timeShift(), 150000.0);
    // Not set above, so the default has to pass through next to the two changed values of the same
    // element.
    EXPECT_EQ(reader.lmoSettings().underLineInterval(), 400000.0);
    EXPECT_EQ(reader.attributeNames(), QStringList({ "Amplitude", "Noise" }));
}

// The names are stored as one comma-separated text. An empty text must give an empty list, whereas
// a plain split would give one empty name. Empty entries between commas are kept, so "a,,b" yields
// three names and later names keep their positions.
TEST(SettingsDocument, AttributeNameLists)
{
    struct Case
    {
        QString text;
        QStringList names;
    };
    const Case cases[] = {
        { "", {} },
        { "a,,b", { "a", "", "b" } },
        { "Amplitude", { "Amplitude" } },
    };
    for (const Case &c : cases) {
        TDSettingsReader reader(nullptr);
        read(freshWith("AttributeNames", "list", c.text), reader);
        EXPECT_EQ(reader.attributeNames(), c.names) << c.text.toStdString();
    }
    // Takes the same empty list through the writer as well, instead of through an edited
    // attribute.
    TDIOSettings empty(nullptr);
    TDSettingsReader reader(nullptr);
    read(write(empty), reader);
    EXPECT_TRUE(reader.attributeNames().isEmpty());
}

// Lists what the reader does with input that is broken, incomplete or out of order. An element
// that is absent leaves its defaults alone, while an element that is present but lacks attributes
// overwrites its fields with zero, false or empty values.
TEST(SettingsDocument, TolerantReader)
{
    const QByteArray fresh = writeFresh();
    struct Case
    {
        const char *what;
        QByteArray text;
        // Returns void because the fatal ASSERT macros used in some of these checks contain a bare
        // return.
        std::function<void(const TDSettingsReader &)> check;
    };
    const Case cases[] = {
        { "not XML", "<Settings><EditMode editMode=\"6\"",
          [](const TDSettingsReader &r) { EXPECT_EQ(r.editMode(), 0); } },
        { "empty root", "<Settings/>",
          [&](const TDSettingsReader &r) { EXPECT_EQ(write(r), fresh); } },
        { "another root", "<Other><EditMode editMode=\"6\"/></Other>",
          [](const TDSettingsReader &r) { EXPECT_EQ(r.editMode(), 6); } },
        { "unknown elements", document("<Foo editMode=\"3\"/><EditMode editMode=\"2\"/><Bar/>"),
          [](const TDSettingsReader &r) { EXPECT_EQ(r.editMode(), 2); } },
        { "last repeated wins",
          document("<LMOSettings velocity=\"0.001\"/><LMOSettings velocity=\"0.003\"/>"),
          [](const TDSettingsReader &r) { EXPECT_EQ(r.lmoSettings().velocity(), 0.003); } },
        { "missing attributes", document("<EditMode/><ProcessingParameters/><AttributeNames/>"),
          [](const TDSettingsReader &r) {
              EXPECT_FALSE(r.activatedAttributesMode());
              // Zero and not the default of 200: the ProcessingParameters element is there, so the
              // missing attribute is read as 0. With an empty root the same field would have kept
              // 200.
              EXPECT_EQ(r.agcParameters().operatorsLength(), 0);
              EXPECT_TRUE(r.attributeNames().isEmpty());
          } },
        { "display settings without a palette",
          document("<DisplaySettings traceDistance=\"3\" timeDistance=\"200\"/>"),
          [](const TDSettingsReader &r) {
              // The palette is the exception among the missing parts of DisplaySettings: it falls
              // back to the default one, while the missing marking line colour ends up invalid.
              EXPECT_EQ(r.displaySettings().palette(), Palette::defaultInterpolatedPalette());
              EXPECT_EQ(r.displaySettings().traceDistance(), 3.0);
              EXPECT_FALSE(r.displaySettings().markingLinesColor().isValid());
          } },
        { "odd picks",
          document("<DisplaySettings><Palette><Pick value=\"x\" color=\"#ff0000\"/>"
                   "<Other/><Pick value=\"1\" color=\"nocolour\"/></Palette></DisplaySettings>"),
          [](const TDSettingsReader &r) {
              const QVector<Palette::Pick> picks = r.displaySettings().palette().picks();
              // Both picks are kept although each has one unreadable part, and the foreign element
              // between them is skipped. The value "x" counts as 0 and "nocolour" gives an invalid
              // colour. The fatal check also protects the indexing that follows.
              ASSERT_EQ(picks.count(), 2);
              EXPECT_EQ(picks[0].first, 0.0);
              EXPECT_EQ(picks[0].second, QColor(Qt::red));
              EXPECT_EQ(picks[1].first, 1.0);
              EXPECT_FALSE(picks[1].second.isValid());
          } },
        { "a comment or another element before the palette",
          document("<DisplaySettings><!-- picks --><Other/><Palette>"
                   "<Pick value=\"0.5\" color=\"#00ff00\"/></Palette></DisplaySettings>"),
          [](const TDSettingsReader &r) {
              // The reader finds the palette behind a comment and a foreign element, even though
              // the writer puts it first.
              const QVector<Palette::Pick> picks = r.displaySettings().palette().picks();
              ASSERT_EQ(picks.count(), 1);
              EXPECT_EQ(picks[0].first, 0.5);
              EXPECT_EQ(picks[0].second, QColor(Qt::green));
          } },
        { "each display settings starts its palette afresh",
          document("<DisplaySettings><Palette><Pick value=\"0.5\" color=\"#00ff00\"/></Palette>"
                   "</DisplaySettings><DisplaySettings/>"),
          [](const TDSettingsReader &r) {
              // The second element has no palette, so the green pick of the first must not linger.
              // A repeated element replaces the earlier one and does not merge with it.
              EXPECT_EQ(r.displaySettings().palette(), Palette::defaultInterpolatedPalette());
          } },
        { "attribute order does not matter",
          document("<LMOSettings underLineInterval=\"5\" velocity=\"0.002\" timeShift=\"7\" "
                   "overLineInterval=\"6\"/>"),
          [](const TDSettingsReader &r) {
              EXPECT_EQ(r.lmoSettings().velocity(), 0.002);
              EXPECT_EQ(r.lmoSettings().timeShift(), 7.0);
              EXPECT_EQ(r.lmoSettings().overLineInterval(), 6.0);
              EXPECT_EQ(r.lmoSettings().underLineInterval(), 5.0);
          } },
    };
    for (const Case &c : cases) {
        // The checks run inside lambdas, where a failure would show only the lambda's line. The
        // trace adds the name of the case to the message.
        SCOPED_TRACE(c.what);
        TDSettingsReader reader(nullptr);
        read(c.text, reader);
        c.check(reader);
    }
}

// Reading with no device set must return without touching anything. Comparing the written text
// covers all that the writer emits, with no need to list the fields.
TEST(SettingsDocument, ReaderWithoutDeviceKeepsDefaults)
{
    TDSettingsReader reader;
    reader.read();
    EXPECT_EQ(write(reader), writeFresh());
}

// After reading, numbers are brought into usable ranges. In general a value that is zero, negative
// or not finite becomes the default, and a positive one beyond a limit becomes that limit: for
// traceDistance -3 gives 2, 0.01 gives 0.1, and 5000 gives 1000.
TEST(SettingsDocument, NormalisingPass)
{
    struct Case
    {
        const char *element;
        const char *attribute;
        const char *text;
        // Fetches the one field under test. Returning double lets integer header steps share the
        // table with real numbers.
        std::function<double(const TDSettingsReader &)> value;
        double expected;
    };
    const auto traceDistance = [](const TDSettingsReader &r) {
        return r.displaySettings().traceDistance();
    };
    const auto timeDistance = [](const TDSettingsReader &r) {
        return r.displaySettings().timeDistance();
    };
    const auto rulerStep = [](const TDSettingsReader &r) {
        return r.displaySettings().timeRulerStep();
    };
    const auto firstStep = [](const TDSettingsReader &r) {
        return double(r.displaySettings().firstHeaderWordStep());
    };
    const auto secondStep = [](const TDSettingsReader &r) {
        return double(r.displaySettings().secondHeaderWordStep());
    };
    const auto gain = [](const TDSettingsReader &r) { return r.displaySettings().gain(); };
    const auto lmo = [](const TDSettingsReader &r) { return r.lmoSettings().velocity(); };
    // The first breaks velocity treats zero differently from the LMO velocity: 0 is raised to the
    // lower limit 0.0001, where LMO returns to 0.0025. An infinite value still gives the default,
    // not the upper limit 0.05.
    const auto firstBreaks = [](const TDSettingsReader &r) {
        return r.firstBreaksParameters().velocity();
    };
    const Case cases[] = {
        { "DisplaySettings", "traceDistance", "0", traceDistance, 2.0 },
        { "DisplaySettings", "traceDistance", "-3", traceDistance, 2.0 },
        { "DisplaySettings", "traceDistance", "nan", traceDistance, 2.0 },
        { "DisplaySettings", "traceDistance", "inf", traceDistance, 2.0 },
        { "DisplaySettings", "traceDistance", "0.01", traceDistance, 0.1 },
        { "DisplaySettings", "traceDistance", "5000", traceDistance, 1000.0 },
        { "DisplaySettings", "traceDistance", "7.5", traceDistance, 7.5 },
        { "DisplaySettings", "timeDistance", "", timeDistance, 100.0 },
        { "DisplaySettings", "timeDistance", "-1", timeDistance, 100.0 },
        { "DisplaySettings", "timeDistance", "5", timeDistance, 10.0 },
        { "DisplaySettings", "timeDistance", "40000", timeDistance, 30000.0 },
        { "DisplaySettings", "timeDistance", "300", timeDistance, 300.0 },
        { "DisplaySettings", "timeRulerStep", "0", rulerStep, 0.1 },
        { "DisplaySettings", "timeRulerStep", "-0.5", rulerStep, 0.1 },
        { "DisplaySettings", "timeRulerStep", "0.25", rulerStep, 0.25 },
        { "DisplaySettings", "firstHeaderWordStep", "0", firstStep, 1.0 },
        { "DisplaySettings", "firstHeaderWordStep", "500", firstStep, 100.0 },
        { "DisplaySettings", "secondHeaderWordStep", "-4", secondStep, 1.0 },
        { "DisplaySettings", "secondHeaderWordStep", "20", secondStep, 20.0 },
        { "DisplaySettings", "gain", "0", gain, 1.0 },
        { "DisplaySettings", "gain", "-2", gain, 1.0 },
        { "DisplaySettings", "gain", "1e-6", gain, 1e-6 },
        { "LMOSettings", "velocity", "0", lmo, 0.0025 },
        { "LMOSettings", "velocity", "nan", lmo, 0.0025 },
        { "LMOSettings", "velocity", "0.004", lmo, 0.004 },
        { "FirstBreaksParameters", "velocity", "0", firstBreaks, 0.0001 },
        { "FirstBreaksParameters", "velocity", "1", firstBreaks, 0.05 },
        { "FirstBreaksParameters", "velocity", "inf", firstBreaks, 0.0025 },
        { "FirstBreaksParameters", "velocity", "0.003", firstBreaks, 0.003 },
    };
    for (const Case &c : cases) {
        TDSettingsReader reader(nullptr);
        // Only the attribute under test differs from the default document, so no other value can
        // influence the result.
        read(freshWith(c.element, c.attribute, c.text), reader);
        EXPECT_DOUBLE_EQ(c.value(reader), c.expected) << c.attribute << " " << c.text;
    }
}

// The colour list is fitted to the number of header words. With three words and one colour, two
// #FF0000 entries are appended; with one word and three colours, only the first colour stays; with
// no words, the list is empty.
TEST(SettingsDocument, ActiveTraceColoursFollowTheWords)
{
    struct Case
    {
        QString words, colors;
        QStringList expected;
    };
    const Case cases[] = {
        { "FFID,CHAN,OFFSET", "#00FF00", { "#00FF00", "#FF0000", "#FF0000" } },
        { "FFID", "#00FF00,#0000FF,#123456", { "#00FF00" } },
        { "", "#00FF00", {} },
        { "FFID,CHAN", "#00FF00,#0000FF", { "#00FF00", "#0000FF" } },
    };
    for (const Case &c : cases) {
        QDomDocument dom;
        dom.setContent(writeFresh());
        // Two attributes change together here, so the document is edited directly instead of
        // through freshWith(), which replaces one. The element shares its data with dom, so these
        // edits show up in the text produced from dom.
        QDomElement e = dom.documentElement().firstChildElement("ActiveTraceSettings");
        e.setAttribute("headerWordNames", c.words);
        e.setAttribute("textColorNames", c.colors);
        TDSettingsReader reader(nullptr);
        read(dom.toByteArray(0), reader);
        EXPECT_EQ(reader.activeTraceSettings().textColorNames(), c.expected)
            << c.words.toStdString();
    }
}

// Names outside ASCII must survive in header words and in the attribute list, including one with a
// space inside.
TEST(SettingsDocument, CyrillicNamesRoundTripAsUtf8)
{
    const QString word = QString::fromUtf8("ПИКЕТ");
    const QString attribute = QString::fromUtf8("Амплитуда шума");
    TDIOSettings settings(nullptr);
    TDDisplaySettings display;
    display.setFirstHeaderWordName(word);
    display.setSecondSortHeaderWordName(word);
    settings.setDisplaySettings(display);
    settings.setAttributeNames({ attribute, "Noise" });
    const QByteArray text = write(settings);
    // Looks for the raw UTF-8 bytes, so writing the letters as numeric character references would
    // fail even if the reader could decode them.
    EXPECT_TRUE(text.contains(word.toUtf8()));
    TDSettingsReader reader(nullptr);
    read(text, reader);
    EXPECT_EQ(reader.displaySettings().firstHeaderWordName(), word);
    EXPECT_EQ(reader.displaySettings().secondSortHeaderWordName(), word);
    EXPECT_EQ(reader.attributeNames(), QStringList({ attribute, "Noise" }));
}

// The words None and Нет in the second sort attribute mean that there is no second key, so they
// read as an empty name, just as an empty attribute does.
TEST(SettingsDocument, OldNoneSecondSortWordReadsAsNoKey)
{
    for (const QString &none : { QString("None"), QString::fromUtf8("Нет"), QString() }) {
        TDSettingsReader reader(nullptr);
        read(freshWith("DisplaySettings", "secondSortHeaderWordName", none), reader);
        EXPECT_TRUE(reader.displaySettings().secondSortHeaderWordName().isEmpty())
            << none.toStdString();
        // The first sort word keeps its default, which shows that the replacement touches the
        // second one only.
        EXPECT_EQ(reader.displaySettings().firstSortHeaderWordName(), "CHAN");
    }
}
