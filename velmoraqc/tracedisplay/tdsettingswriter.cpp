/*
 * Turns the settings aggregate into an XML document on the device. write() builds the whole tree
 * in memory, one element per table entry, and lets the paired method fill it from the inherited
 * getters; the text then goes out in one save. The helpers at the top fix the text form of
 * integers, flags, colours and lists so that the reader's counterparts understand it. Tags and
 * attribute names are a contract with the reader: a name changed on one side alone comes back as
 * 0, false or empty, or its whole element is skipped.
 */
#include "tdsettingswriter.h"

#include <settingsxml.h>

#include <QDomDocument>
#include <QIODevice>
#include <QTextStream>

namespace {

void setInteger(QDomElement &element, const QString &name, int value)
{
    element.setAttribute(name, qlonglong(value));
}

// Stored as 1 or 0, because the reader parses an integer; the word "true" would come back as
// false.
void setFlag(QDomElement &element, const QString &name, bool value)
{
    element.setAttribute(name, qlonglong(value ? 1 : 0));
}

// "#rrggbb": the alpha is not stored; the reader gives each colour its fixed alpha.
void setColor(QDomElement &element, const QString &name, const QColor &color)
{
    // An invalid colour has the name "#000000", so it is read back as a valid black.
    element.setAttribute(name, color.name());
}

// The comma is the separator and is not escaped, so a name must not contain one: "a,b" would come
// back as two names. An empty list and a list of one empty name both give an empty text, which
// reads as no names.
void setList(QDomElement &element, const QString &name, const QStringList &list)
{
    element.setAttribute(name, list.join(QLatin1Char(',')));
}

// Writes the attributes the two window records share, under the names readWindowsSettings() of the
// reader looks up. The callers add their own colours to the same element.
void writeWindowsSettings(QDomElement &element, const TDWindowsSettings &settings)
{
    setColor(element, "color", settings.color());
    setFlag(element, "fill", settings.fill());
    setFlag(element, "showLabel", settings.showLabel());
    setColor(element, "labelColor", settings.labelColor());
}

} // namespace

TDSettingsWriter::TDSettingsWriter(QIODevice *device)
    : TDIOSettings(device)
{ }

void TDSettingsWriter::write()
{
    struct Element
    {
        const char *name;
        void (TDSettingsWriter::*write)(QDomElement &) const;
    };
    // The order here is the order of the elements in the document. The reader finds them by tag,
    // so it may change freely, but a new record needs an entry in both tables.
    static const Element elements[] = {
        { "EditMode", &TDSettingsWriter::writeEditMode },
        { "DisplaySettings", &TDSettingsWriter::writeDisplaySettings },
        { "ProcessingParameters", &TDSettingsWriter::writeProcessingParameters },
        { "QuadrangleWindowsSettings", &TDSettingsWriter::writeQuadrangleWindowsSettings },
        { "MoveoutCurveWindowsSettings", &TDSettingsWriter::writeMoveoutCurveWindowsSettings },
        { "InteractiveTools", &TDSettingsWriter::writeInteractiveTools },
        { "InteractiveToolsAttributesParameters",
          &TDSettingsWriter::writeInteractiveToolsAttributesParameters },
        { "InteractiveToolsTraceSettings", &TDSettingsWriter::writeInteractiveToolsTraceSettings },
        { "InteractiveToolsTraceSegmentSettings",
          &TDSettingsWriter::writeInteractiveToolsTraceSegmentSettings },
        { "InteractiveToolsQuadrangleSettings",
          &TDSettingsWriter::writeInteractiveToolsQuadrangleSettings },
        { "ActiveTraceSettings", &TDSettingsWriter::writeActiveTraceSettings },
        { "FirstBreaksParameters", &TDSettingsWriter::writeFirstBreaksParameters },
        { "FirstBreaksSettings", &TDSettingsWriter::writeFirstBreaksSettings },
        { "LMOSettings", &TDSettingsWriter::writeLmoSettings },
        { "AttributeNames", &TDSettingsWriter::writeAttributeNames },
    };
    // Tested before any work is done. The caller gets no report that nothing was written.
    if (!device() || !device()->isWritable())
        return;
    QDomDocument document;
    QDomElement root = document.createElement("Settings");
    document.appendChild(root);
    for (const auto &entry : elements) {
        QDomElement element = document.createElement(QLatin1String(entry.name));
        // The element may be appended before it is filled: a QDomElement is a handle to a shared
        // node, so attributes set through it afterwards appear in the tree.
        root.appendChild(element);
        (this->*entry.write)(element);
    }
    // UTF-8 whatever the system's codec, as the project stores the body text.
    QTextStream stream(device());
    // The codec has to be set before the save, which writes its text through this stream.
    stream.setCodec("UTF-8");
    // The text goes in at the device's current position, as nothing here rewinds or truncates it.
    // The stream flushes its buffer when it is destroyed on return, so the device has to stay open
    // until then.
    document.save(stream, 0);
}

void TDSettingsWriter::writeEditMode(QDomElement &element) const
{
    setInteger(element, "editMode", editMode());
    setFlag(element, "activatedAttributesMode", activatedAttributesMode());
}

void TDSettingsWriter::writeDisplaySettings(QDomElement &element) const
{
    const TDDisplaySettings display = displaySettings();
    // The first two flags come from the aggregate itself, the rest from the display record; the
    // reader splits them the same way.
    setFlag(element, "fitToView", fitToView());
    setFlag(element, "symmetricAmplitudes", symmetricAmplitudes());
    setInteger(element, "visualizationMethod", display.visualizationMethod());
    // The scales, the ruler step and the gain are written as they are held, without checks. A
    // value outside the usable range is replaced when the document is read, not here.
    element.setAttribute("traceDistance", display.traceDistance());
    element.setAttribute("timeDistance", display.timeDistance());
    element.setAttribute("timeRulerStep", display.timeRulerStep());
    setColor(element, "markingLinesColor", display.markingLinesColor());
    setFlag(element, "showMarkingLines", display.showMarkingLines());
    element.setAttribute("gain", display.gain());
    setFlag(element, "applyTrimming", display.applyTrimming());
    setFlag(element, "applyAntialiasing", display.applyAntialiasing());
    element.setAttribute("firstHeaderWordName", display.firstHeaderWordName());
    setInteger(element, "firstHeaderWordStep", display.firstHeaderWordStep());
    element.setAttribute("secondHeaderWordName", display.secondHeaderWordName());
    setInteger(element, "secondHeaderWordStep", display.secondHeaderWordStep());
    setFlag(element, "showSecondHeaderWord", display.showSecondHeaderWord());
    setFlag(element, "applySort", display.applySort());
    element.setAttribute("firstSortHeaderWordName", display.firstSortHeaderWordName());
    // No second sort key is stored as an empty text, which isNoneWordName() of the reader
    // recognises in any language.
    element.setAttribute("secondSortHeaderWordName", display.secondSortHeaderWordName());

    // The palette is nested in this element, and the reader asks for it with the same element.
    SettingsXml::appendPalette(element, display.palette());
}

void TDSettingsWriter::writeProcessingParameters(QDomElement &element) const
{
    setInteger(element, "amplitudesControlType", amplitudesControlType());
    // Both sets of parameters go into one element; the texts passed keep them apart and have to
    // stay equal to the reader's.
    danParameters().write(element, "DAN");
    agcParameters().write(element, "AGC");
}

void TDSettingsWriter::writeQuadrangleWindowsSettings(QDomElement &element) const
{
    const TDQuadrangleWindowsSettings settings = quadrangleWindowsSettings();
    writeWindowsSettings(element, settings);
    // Just the colours of the markers are stored; the reader supplies the other parts of the
    // shapes. The ordinary vertex is known by its fill, the selected one by its pen, since its
    // fill is fixed to white.
    setColor(element, "vertexColor", settings.vertexShape().color());
    setColor(element, "selectedVertexColor", settings.selectedVertexShape().pen().color());
}

void TDSettingsWriter::writeMoveoutCurveWindowsSettings(QDomElement &element) const
{
    const TDMoveoutCurveWindowsSettings settings = moveoutCurveWindowsSettings();
    writeWindowsSettings(element, settings);
    setColor(element, "moveoutCurveColor", settings.moveoutCurveColor());
}

void TDSettingsWriter::writeInteractiveTools(QDomElement &element) const
{
    setInteger(element, "interactiveToolsAttributesTypes", interactiveToolsAttributesTypes());
}

void TDSettingsWriter::writeInteractiveToolsAttributesParameters(QDomElement &element) const
{
    const TDInteractiveToolsAttributesParameters p = interactiveToolsAttributesParameters();
    setInteger(element, "amplitudeType", p.amplitudeType());
    setInteger(element, "amplitudeDecimals", p.amplitudeDecimals());
    element.setAttribute("smoothingWindowLength", p.smoothingWindowLength());
    setFlag(element, "applySmoothingWindowLength", p.applySmoothingWindowLength());
    setInteger(element, "measurementLevel", p.measurementLevel());
    setFlag(element, "applyCustomRangeFrequency", p.applyCustomRangeFrequency());
    // Written whether or not the custom range is in use, so switching it off does not lose the
    // limits.
    element.setAttribute("customMinimumFrequency", p.customMinimumFrequency());
    element.setAttribute("customMaximumFrequency", p.customMaximumFrequency());
    setInteger(element, "spectrumDecimals", p.spectrumDecimals());
    setInteger(element, "timeShiftLimit", p.timeShiftLimit());
    setInteger(element, "signalNoiseDecimals", p.signalNoiseDecimals());
    setInteger(element, "amplitudesDecimals", p.amplitudesDecimals());
}

void TDSettingsWriter::writeInteractiveToolsTraceSettings(QDomElement &element) const
{
    // The colour's transparency is dropped here and the reader puts back 178.
    setColor(element, "traceColor", interactiveToolsTraceSettings().color());
}

void TDSettingsWriter::writeInteractiveToolsTraceSegmentSettings(QDomElement &element) const
{
    const TDInteractiveToolsTraceSegmentSettings settings = interactiveToolsTraceSegmentSettings();
    setColor(element, "traceSegmentColor", settings.color());
    setColor(element, "vertexColor", settings.vertexShape().color());
}

void TDSettingsWriter::writeInteractiveToolsQuadrangleSettings(QDomElement &element) const
{
    const TDInteractiveToolsQuadrangleSettings settings = interactiveToolsQuadrangleSettings();
    // Three colours are kept apart by their attribute names: the area, which regains its alpha on
    // reading, and the two kinds of vertex, which read back as opaque.
    setColor(element, "quadrangleColor", settings.color());
    setFlag(element, "fillQuadrangle", settings.fillQuadrangle());
    setColor(element, "vertexColor", settings.vertexShape().color());
    setColor(element, "edgeVertexColor", settings.edgeVertexShape().color());
}

void TDSettingsWriter::writeActiveTraceSettings(QDomElement &element) const
{
    const TDActiveTraceStatusBarSettings settings = activeTraceSettings();
    setColor(element, "traceColor", settings.color());
    // The two lists belong together by position, so the first colour is that of the first word.
    // They are written with the lengths they have; reading pads or cuts the colours to the number
    // of words.
    setList(element, "headerWordNames", settings.headerWordNames());
    setList(element, "textColorNames", settings.textColorNames());
    setFlag(element, "positionOnCenter", settings.positionOnCenter());
    // The splitter state is held by the aggregate, not by the status bar record, and merely shares
    // its element.
    element.setAttribute("splitterState", splitterState());
}

void TDSettingsWriter::writeFirstBreaksParameters(QDomElement &element) const
{
    // The LMO record also has a "velocity"; the two do not clash because each sits in its own
    // element.
    element.setAttribute("velocity", firstBreaksParameters().velocity());
}

void TDSettingsWriter::writeFirstBreaksSettings(QDomElement &element) const
{
    setColor(element, "color", firstBreaksSettings().color());
}

void TDSettingsWriter::writeLmoSettings(QDomElement &element) const
{
    const TDLmoSettings settings = lmoSettings();
    element.setAttribute("velocity", settings.velocity());
    element.setAttribute("timeShift", settings.timeShift());
    element.setAttribute("overLineInterval", settings.overLineInterval());
    element.setAttribute("underLineInterval", settings.underLineInterval());
}

// An aggregate without attribute names still gets its element, with an empty text, so reading it
// clears the names instead of leaving earlier ones.
void TDSettingsWriter::writeAttributeNames(QDomElement &element) const
{
    setList(element, "list", attributeNames());
}
