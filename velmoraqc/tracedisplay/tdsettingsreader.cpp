/*
 * Fills the inherited settings aggregate from an XML document. read() parses the device and hands
 * each child of the root to the method its table pairs with that tag; small helpers turn attribute
 * text into integers, flags, reals, colours and lists, and the methods store what they built
 * through the inherited setters. An element that is present replaces its values whole, so an
 * attribute missing from it counts as 0, false or empty rather than as "unchanged". normalize()
 * has to come last, because it repairs the zeros such gaps leave behind.
 */
#include "tdsettingsreader.h"

#include "tdtracemanager.h"
#include "tdzoomvalidator.h"

#include <settingsxml.h>

#include <QDomDocument>
#include <QIODevice>
#include <cmath>

namespace {

// Missing or malformed text reads as 0, as toInt gives.
int integer(const QDomElement &element, const QString &name)
{
    // toInt accepts whole numbers alone, so a text such as "2.5" is malformed too and gives 0, not
    // 2.
    return element.attribute(name).toInt();
}

// Any non-zero integer is true. The word "true" is not a number, so it reads as 0 and therefore
// false; the writer stores 1 and 0 to suit.
bool flag(const QDomElement &element, const QString &name)
{
    return integer(element, name) != 0;
}

double number(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toDouble();
}

float floating(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toFloat();
}

// The stored "#rrggbb" with the alpha of its use; empty or unknown text gives an invalid colour.
QColor color(const QDomElement &element, const QString &name, int alpha = 255)
{
    QColor color;
    color.setNamedColor(element.attribute(name));
    // The alpha has to follow the name, since parsing "#rrggbb" makes the colour opaque. "#ff0000"
    // with alpha 78 becomes a red of 78 out of 255. Setting the alpha does not make an invalid
    // colour valid.
    color.setAlpha(alpha);
    return color;
}

// An empty text is no names at all; empty names between commas are kept.
QStringList list(const QDomElement &element, const QString &name)
{
    const QString text = element.attribute(name);
    // Splitting an empty text would give a list holding one empty name, hence the test. "a,,b"
    // gives three entries, the middle one empty.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

// The marker of a vertex as the windows and tools draw it, in the stored colour.
Shape vertexShape(const QColor &fill)
{
    // The default pen is solid black, so the fill is the one part of the marker that comes from
    // the document, and the writer stores just that.
    return Shape(10, 0, fill, QPen());
}

// Reads the attributes that both window records share. It takes the base type by reference, so a
// caller can pass its own record, add its remaining colours and then store it.
void readWindowsSettings(const QDomElement &element, TDWindowsSettings &settings)
{
    // 78 of 255 is about 31 percent opacity. It applies to the window's area; the label colour
    // below stays opaque.
    const int windowAlpha = 78;
    settings.setColor(color(element, "color", windowAlpha));
    settings.setFill(flag(element, "fill"));
    settings.setShowLabel(flag(element, "showLabel"));
    settings.setLabelColor(color(element, "labelColor"));
}

// A value outside [minimum, maximum] is clamped; one that is not finite becomes the fallback.
double bounded(double value, double minimum, double maximum, double fallback)
{
    // Without the test an infinite value would be clamped to the maximum instead of becoming the
    // fallback. As an example, 0.2 within 0.0001 to 0.05 gives 0.05.
    return std::isfinite(value) ? qBound(minimum, value, maximum) : fallback;
}

// A value that is not finite or not positive becomes the fallback.
double positive(double value, double fallback)
{
    // NaN already fails the comparison with 0; the finite test is needed for positive infinity,
    // which would pass it.
    return std::isfinite(value) && value > 0.0 ? value : fallback;
}

// About 70 percent opacity, shared by the trace, trace segment, quadrangle and active trace
// colours. Their vertex markers use the default of 255.
const int toolAlpha = 178;

} // namespace

TDSettingsReader::TDSettingsReader(QIODevice *device)
    : TDIOSettings(device)
{ }

// tr() knows just the language now running, so the English and Russian texts are also compared
// literally: a document stored under one language is still understood under the other. A header
// word really called "None" can therefore not serve as second key.
bool TDSettingsReader::isNoneWordName(const QString &name)
{
    return name.isEmpty() || name == QLatin1String("None") || name == QString::fromUtf8("Нет")
        || name == TDTraceManager::noneWordName();
}

void TDSettingsReader::read()
{
    struct Element
    {
        const char *name;
        void (TDSettingsReader::*read)(const QDomElement &);
    };
    // Pairs each tag with its method. The tags have to match the writer's table, or a record is
    // written and then skipped here. The order of entries does not matter, as the document's own
    // order decides which method runs first.
    static const Element elements[] = {
        { "EditMode", &TDSettingsReader::readEditMode },
        { "DisplaySettings", &TDSettingsReader::readDisplaySettings },
        { "ProcessingParameters", &TDSettingsReader::readProcessingParameters },
        { "QuadrangleWindowsSettings", &TDSettingsReader::readQuadrangleWindowsSettings },
        { "MoveoutCurveWindowsSettings", &TDSettingsReader::readMoveoutCurveWindowsSettings },
        { "InteractiveTools", &TDSettingsReader::readInteractiveTools },
        { "InteractiveToolsAttributesParameters",
          &TDSettingsReader::readInteractiveToolsAttributesParameters },
        { "InteractiveToolsTraceSettings", &TDSettingsReader::readInteractiveToolsTraceSettings },
        { "InteractiveToolsTraceSegmentSettings",
          &TDSettingsReader::readInteractiveToolsTraceSegmentSettings },
        { "InteractiveToolsQuadrangleSettings",
          &TDSettingsReader::readInteractiveToolsQuadrangleSettings },
        { "ActiveTraceSettings", &TDSettingsReader::readActiveTraceSettings },
        { "FirstBreaksParameters", &TDSettingsReader::readFirstBreaksParameters },
        { "FirstBreaksSettings", &TDSettingsReader::readFirstBreaksSettings },
        { "LMOSettings", &TDSettingsReader::readLmoSettings },
        { "AttributeNames", &TDSettingsReader::readAttributeNames },
    };
    QDomDocument document;
    // With no device, or one that cannot be rewound, the document stays empty: the loop below
    // makes no rounds and the members keep their values, but normalize() still checks them.
    if (device() && device()->seek(0))
        document.setContent(device(), true);
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        for (const Element &entry : elements) {
            if (element.tagName() == QLatin1String(entry.name)) {
                (this->*entry.read)(element);
                break;
            }
        }
    }
    normalize();
}

void TDSettingsReader::readEditMode(const QDomElement &element)
{
    setEditMode(integer(element, "editMode"));
    setActivatedAttributesMode(flag(element, "activatedAttributesMode"));
}

void TDSettingsReader::readDisplaySettings(const QDomElement &element)
{
    // Works on a copy, so nothing in the display record changes until it is stored at the end. A
    // missing traceDistance reads as 0 here and leaves normalize() as 2.
    TDDisplaySettings display = displaySettings();
    // These two flags belong to the aggregate itself, not to the display record, so they take
    // effect at once.
    setFitToView(flag(element, "fitToView"));
    setSymmetricAmplitudes(flag(element, "symmetricAmplitudes"));
    display.setVisualizationMethod(integer(element, "visualizationMethod"));
    display.setTraceDistance(number(element, "traceDistance"));
    display.setTimeDistance(number(element, "timeDistance"));
    display.setTimeRulerStep(number(element, "timeRulerStep"));
    display.setMarkingLinesColor(color(element, "markingLinesColor"));
    display.setShowMarkingLines(flag(element, "showMarkingLines"));
    display.setGain(number(element, "gain"));
    display.setApplyTrimming(flag(element, "applyTrimming"));
    display.setApplyAntialiasing(flag(element, "applyAntialiasing"));
    display.setFirstHeaderWordName(element.attribute("firstHeaderWordName"));
    display.setFirstHeaderWordStep(integer(element, "firstHeaderWordStep"));
    display.setSecondHeaderWordName(element.attribute("secondHeaderWordName"));
    display.setSecondHeaderWordStep(integer(element, "secondHeaderWordStep"));
    display.setShowSecondHeaderWord(flag(element, "showSecondHeaderWord"));
    display.setApplySort(flag(element, "applySort"));
    display.setFirstSortHeaderWordName(element.attribute("firstSortHeaderWordName"));
    // Just the second key may be absent, so it alone gets the "None" test; the first sort word is
    // stored as it stands.
    const QString second = element.attribute("secondSortHeaderWordName");
    display.setSecondSortHeaderWordName(isNoneWordName(second) ? QString() : second);
    // The palette is read from this same element, into which the writer appends it.
    display.setPalette(SettingsXml::palette(element));
    setDisplaySettings(display);
}

// Both procedures' parameters share one element. The texts "DAN" and "AGC" have to equal those the
// writer passes, or the values are not found again.
void TDSettingsReader::readProcessingParameters(const QDomElement &element)
{
    setAmplitudesControlType(integer(element, "amplitudesControlType"));
    JDanProcedureParameters dan;
    dan.read(element, "DAN");
    setDanParameters(dan);
    JAgcProcedureParameters agc;
    agc.read(element, "AGC");
    setAgcParameters(agc);
}

void TDSettingsReader::readQuadrangleWindowsSettings(const QDomElement &element)
{
    // Starts from a new record instead of the current one, so whatever the document does not hold
    // returns to the record's defaults.
    TDQuadrangleWindowsSettings settings;
    readWindowsSettings(element, settings);
    settings.setVertexShape(vertexShape(color(element, "vertexColor")));
    // The reverse of an ordinary vertex: the fill is fixed to white and the stored colour goes to
    // the pen, which is where the writer takes it from.
    settings.setSelectedVertexShape(
        Shape(10, 2, Qt::white, QPen(color(element, "selectedVertexColor"))));
    setQuadrangleWindowsSettings(settings);
}

void TDSettingsReader::readMoveoutCurveWindowsSettings(const QDomElement &element)
{
    TDMoveoutCurveWindowsSettings settings;
    readWindowsSettings(element, settings);
    settings.setMoveoutCurveColor(color(element, "moveoutCurveColor"));
    setMoveoutCurveWindowsSettings(settings);
}

void TDSettingsReader::readInteractiveTools(const QDomElement &element)
{
    setInteractiveToolsAttributesTypes(integer(element, "interactiveToolsAttributesTypes"));
}

void TDSettingsReader::readInteractiveToolsAttributesParameters(const QDomElement &element)
{
    TDInteractiveToolsAttributesParameters p;
    p.setAmplitudeType(integer(element, "amplitudeType"));
    p.setAmplitudeDecimals(integer(element, "amplitudeDecimals"));
    p.setSmoothingWindowLength(floating(element, "smoothingWindowLength"));
    p.setApplySmoothingWindowLength(flag(element, "applySmoothingWindowLength"));
    p.setMeasurementLevel(integer(element, "measurementLevel"));
    p.setApplyCustomRangeFrequency(flag(element, "applyCustomRangeFrequency"));
    // The limits are read even when the flag above is off, so a range that is switched off
    // survives a save and a load.
    p.setCustomFrequencyRange(floating(element, "customMinimumFrequency"),
                              floating(element, "customMaximumFrequency"));
    p.setSpectrumDecimals(integer(element, "spectrumDecimals"));
    p.setTimeShiftLimit(integer(element, "timeShiftLimit"));
    p.setSignalNoiseDecimals(integer(element, "signalNoiseDecimals"));
    p.setAmplitudesDecimals(integer(element, "amplitudesDecimals"));
    setInteractiveToolsAttributesParameters(p);
}

void TDSettingsReader::readInteractiveToolsTraceSettings(const QDomElement &element)
{
    TDInteractiveToolsTraceSettings settings;
    settings.setColor(color(element, "traceColor", toolAlpha));
    setInteractiveToolsTraceSettings(settings);
}

void TDSettingsReader::readInteractiveToolsTraceSegmentSettings(const QDomElement &element)
{
    TDInteractiveToolsTraceSegmentSettings settings;
    settings.setColor(color(element, "traceSegmentColor", toolAlpha));
    // The vertices are opaque while the segment itself is drawn with the tools' alpha.
    settings.setVertexShape(vertexShape(color(element, "vertexColor")));
    setInteractiveToolsTraceSegmentSettings(settings);
}

void TDSettingsReader::readInteractiveToolsQuadrangleSettings(const QDomElement &element)
{
    TDInteractiveToolsQuadrangleSettings settings;
    settings.setColor(color(element, "quadrangleColor", toolAlpha));
    settings.setFillQuadrangle(flag(element, "fillQuadrangle"));
    settings.setVertexShape(vertexShape(color(element, "vertexColor")));
    settings.setEdgeVertexShape(vertexShape(color(element, "edgeVertexColor")));
    setInteractiveToolsQuadrangleSettings(settings);
}

void TDSettingsReader::readActiveTraceSettings(const QDomElement &element)
{
    TDActiveTraceStatusBarSettings settings;
    settings.setColor(color(element, "traceColor", toolAlpha));
    // Names and colours are two separate lists matched by position. Their lengths may differ here;
    // normalize() evens them out.
    settings.setHeaderWordNames(list(element, "headerWordNames"));
    settings.setTextColorNames(list(element, "textColorNames"));
    settings.setPositionOnCenter(flag(element, "positionOnCenter"));
    setActiveTraceSettings(settings);
    setSplitterState(element.attribute("splitterState"));
}

void TDSettingsReader::readFirstBreaksParameters(const QDomElement &element)
{
    TDFirstBreaksParameters parameters;
    // Taken as it is; normalize() later brings it into 0.0001 to 0.05.
    parameters.setVelocity(number(element, "velocity"));
    setFirstBreaksParameters(parameters);
}

void TDSettingsReader::readFirstBreaksSettings(const QDomElement &element)
{
    TDFirstBreaksSettings settings;
    settings.setColor(color(element, "color"));
    setFirstBreaksSettings(settings);
}

void TDSettingsReader::readLmoSettings(const QDomElement &element)
{
    TDLmoSettings settings;
    settings.setVelocity(number(element, "velocity"));
    // Of this record normalize() checks the velocity alone, so a missing shift or interval stays
    // 0.
    settings.setTimeShift(number(element, "timeShift"));
    settings.setOverLineInterval(number(element, "overLineInterval"));
    settings.setUnderLineInterval(number(element, "underLineInterval"));
    setLmoSettings(settings);
}

void TDSettingsReader::readAttributeNames(const QDomElement &element)
{
    setAttributeNames(list(element, "list"));
}

// Only what the window cannot use is replaced: a zero scale divides by zero when fitting, a
// zero ruler step gives no ticks, a non-positive gain or velocity draws nothing sensible. The
// time scale's bounds are those of the zoom's own range.
void TDSettingsReader::normalize()
{
    // positive() has to run before the clamping: a distance of 0 or -5 becomes 2, whereas clamping
    // alone would turn it into the smallest allowed scale. A positive value that is too small or
    // too large goes to the nearer bound.
    TDDisplaySettings display = displaySettings();
    display.setTraceDistance(bounded(positive(display.traceDistance(), 2.0),
                                     TDZoomValidator::minimumTraceDistance,
                                     TDZoomValidator::maximumTraceDistance, 2.0));
    display.setTimeDistance(bounded(positive(display.timeDistance(), 100.0),
                                    TDZoomValidator::minimumTimeDistance,
                                    TDZoomValidator::maximumTimeDistance, 100.0));
    // There is no upper limit for this step; 0, negative and non-finite values become 0.1.
    display.setTimeRulerStep(positive(display.timeRulerStep(), 0.1));
    // A step of 0 becomes 1 and one of 250 becomes 100.
    display.setFirstHeaderWordStep(qBound(1, display.firstHeaderWordStep(), 100));
    display.setSecondHeaderWordStep(qBound(1, display.secondHeaderWordStep(), 100));
    display.setGain(positive(display.gain(), 1.0));
    setDisplaySettings(display);

    TDLmoSettings lmo = lmoSettings();
    lmo.setVelocity(positive(lmo.velocity(), 0.0025));
    setLmoSettings(lmo);

    TDFirstBreaksParameters firstBreaks = firstBreaksParameters();
    // Unlike the velocity above, this one does not pass through positive(): 0 is finite and is
    // clamped to 0.0001, while NaN or infinity gives 0.0025.
    firstBreaks.setVelocity(bounded(firstBreaks.velocity(), 0.0001, 0.05, 0.0025));
    setFirstBreaksParameters(firstBreaks);

    // One text colour per status-bar word.
    TDActiveTraceStatusBarSettings active = activeTraceSettings();
    QStringList colors = active.textColorNames();
    const int words = active.headerWordNames().count();
    // Three words with one colour get two default colours appended; two words with five colours
    // lose the last three in the cut below.
    while (colors.count() < words)
        colors.append(TDActiveTraceStatusBarSettings::defaultTextColorName());
    active.setTextColorNames(colors.mid(0, words));
    setActiveTraceSettings(active);
}
