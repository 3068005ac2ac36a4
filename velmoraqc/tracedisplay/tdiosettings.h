/*
 * Gathers the display's settings in one object, so that a reader can fill it through the setters
 * and a writer can take the values out through the getters. Getters return copies and setters
 * replace the whole value, so changing one field of a group means getting it, changing the copy
 * and setting it back. Setters only store: none checks its value, adjusts another member or
 * reports a change, which leaves the order of calls free.
 */
#ifndef TDIOSETTINGS_H
#define TDIOSETTINGS_H

#include "ioabstract.h"
#include "jagcprocedureparameters.h"
#include "jdanprocedureparameters.h"
#include "tdactivetracestatusbarsettings.h"
#include "tddisplaysettings.h"
#include "tdfirstbreaksparameters.h"
#include "tdfirstbreakssettings.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsquadranglesettings.h"
#include "tdinteractivetoolstracesegmentsettings.h"
#include "tdinteractivetoolstracesettings.h"
#include "tdlmosettings.h"
#include "tdmoveoutcurvewindowssettings.h"
#include "tdquadranglewindowssettings.h"

#include <QString>
#include <QStringList>

// Everything the trace display keeps per project, as one value: the base of the settings
// document's reader and writer. Lives for one save or one load; members a document does not
// mention keep their defaults.
class TDIOSettings : public IOAbstract
{
public:
    // The device goes straight to IOAbstract; this class neither opens nor closes it.
    explicit TDIOSettings(QIODevice *device);
    ~TDIOSettings() override;

    // 0 no mode, 1 edit windows, 2 to 5 the tool regions (trace, segment, quadrangle,
    // windows), 6 active trace, 7 first breaks, 8 linear moveout.
    int editMode() const { return m_editMode; }
    // The number is kept as given, even outside 0 to 8, so code that acts on it has to deal with
    // unknown modes.
    void setEditMode(int mode) { m_editMode = mode; }
    bool activatedAttributesMode() const { return m_activatedAttributesMode; }
    // Independent of the edit mode: setting one leaves the other as it was.
    void setActivatedAttributesMode(bool activated) { m_activatedAttributesMode = activated; }
    bool fitToView() const { return m_fitToView; }
    void setFitToView(bool fit) { m_fitToView = fit; }
    bool symmetricAmplitudes() const { return m_symmetricAmplitudes; }
    void setSymmetricAmplitudes(bool symmetric) { m_symmetricAmplitudes = symmetric; }
    TDDisplaySettings displaySettings() const { return m_displaySettings; }
    // Replaces the display settings as a whole; fields the caller left at their defaults overwrite
    // the earlier ones too.
    void setDisplaySettings(const TDDisplaySettings &settings) { m_displaySettings = settings; }
    // 1 none, 2 gain control, 3 dynamic normalisation, 4 average normalisation, 5 the job;
    // 0 until set.
    int amplitudesControlType() const { return m_amplitudesControlType; }
    // Because "none" is 1, a value still at 0 shows that no type was set, which is different from
    // control being switched off.
    void setAmplitudesControlType(int type) { m_amplitudesControlType = type; }
    JDanProcedureParameters danParameters() const { return m_danParameters; }
    // Kept whatever the amplitudes control type is, as are the gain control parameters below, so
    // choosing another type does not lose them.
    void setDanParameters(const JDanProcedureParameters &parameters)
    {
        m_danParameters = parameters;
    }
    JAgcProcedureParameters agcParameters() const { return m_agcParameters; }
    void setAgcParameters(const JAgcProcedureParameters &parameters)
    {
        m_agcParameters = parameters;
    }
    TDQuadrangleWindowsSettings quadrangleWindowsSettings() const
    {
        return m_quadrangleWindowsSettings;
    }
    // Held apart from the moveout curve windows: setting one kind does not clear the other.
    void setQuadrangleWindowsSettings(const TDQuadrangleWindowsSettings &settings)
    {
        m_quadrangleWindowsSettings = settings;
    }
    TDMoveoutCurveWindowsSettings moveoutCurveWindowsSettings() const
    {
        return m_moveoutCurveWindowsSettings;
    }
    void setMoveoutCurveWindowsSettings(const TDMoveoutCurveWindowsSettings &settings)
    {
        m_moveoutCurveWindowsSettings = settings;
    }
    // Bits of the tool result panes shown: 1 amplitude, 2 spectrum, 4 signal/noise,
    // 8 header and amplitudes.
    int interactiveToolsAttributesTypes() const { return m_interactiveToolsAttributesTypes; }
    // Add the bits of the panes wanted: 5 is amplitude and signal/noise (1 + 4), 15 is all four, 0
    // is none. The new value replaces the old bits and is not merged with them.
    void setInteractiveToolsAttributesTypes(int types)
    {
        m_interactiveToolsAttributesTypes = types;
    }
    TDInteractiveToolsAttributesParameters interactiveToolsAttributesParameters() const
    {
        return m_interactiveToolsAttributesParameters;
    }
    void setInteractiveToolsAttributesParameters(
        const TDInteractiveToolsAttributesParameters &parameters)
    {
        m_interactiveToolsAttributesParameters = parameters;
    }
    TDInteractiveToolsTraceSettings interactiveToolsTraceSettings() const
    {
        return m_interactiveToolsTraceSettings;
    }
    // The trace, segment and quadrangle regions each have their own settings, so all three survive
    // whichever edit mode is stored.
    void setInteractiveToolsTraceSettings(const TDInteractiveToolsTraceSettings &settings)
    {
        m_interactiveToolsTraceSettings = settings;
    }
    TDInteractiveToolsTraceSegmentSettings interactiveToolsTraceSegmentSettings() const
    {
        return m_interactiveToolsTraceSegmentSettings;
    }
    void
    setInteractiveToolsTraceSegmentSettings(const TDInteractiveToolsTraceSegmentSettings &settings)
    {
        m_interactiveToolsTraceSegmentSettings = settings;
    }
    TDInteractiveToolsQuadrangleSettings interactiveToolsQuadrangleSettings() const
    {
        return m_interactiveToolsQuadrangleSettings;
    }
    void setInteractiveToolsQuadrangleSettings(const TDInteractiveToolsQuadrangleSettings &settings)
    {
        m_interactiveToolsQuadrangleSettings = settings;
    }
    TDActiveTraceStatusBarSettings activeTraceSettings() const { return m_activeTraceSettings; }
    void setActiveTraceSettings(const TDActiveTraceStatusBarSettings &settings)
    {
        m_activeTraceSettings = settings;
    }
    // The active-trace status bar's splitter state, kept as its text.
    QString splitterState() const { return m_splitterState; }
    // Stored as text without being parsed, so a malformed state is not noticed here.
    void setSplitterState(const QString &state) { m_splitterState = state; }
    TDFirstBreaksParameters firstBreaksParameters() const { return m_firstBreaksParameters; }
    void setFirstBreaksParameters(const TDFirstBreaksParameters &parameters)
    {
        m_firstBreaksParameters = parameters;
    }
    TDFirstBreaksSettings firstBreaksSettings() const { return m_firstBreaksSettings; }
    void setFirstBreaksSettings(const TDFirstBreaksSettings &settings)
    {
        m_firstBreaksSettings = settings;
    }
    TDLmoSettings lmoSettings() const { return m_lmoSettings; }
    void setLmoSettings(const TDLmoSettings &settings) { m_lmoSettings = settings; }
    // The attributes listed in the attributes dock.
    QStringList attributeNames() const { return m_attributeNames; }
    // Replaces the whole list; order and duplicates stay as given.
    void setAttributeNames(const QStringList &names) { m_attributeNames = names; }

private:
    // The plain numbers and flags need these initial values, since they would otherwise be
    // indeterminate in a new object; the members of class type rely on their own default
    // constructors.
    int m_editMode = 0;
    bool m_activatedAttributesMode = false;
    bool m_fitToView = false;
    bool m_symmetricAmplitudes = false;
    TDDisplaySettings m_displaySettings;
    // Starts outside the valid types 1 to 5, to mean that nothing was set.
    int m_amplitudesControlType = 0;
    JDanProcedureParameters m_danParameters;
    JAgcProcedureParameters m_agcParameters;
    TDQuadrangleWindowsSettings m_quadrangleWindowsSettings;
    TDMoveoutCurveWindowsSettings m_moveoutCurveWindowsSettings;
    // No bit set: no result pane is shown by default.
    int m_interactiveToolsAttributesTypes = 0;
    TDInteractiveToolsAttributesParameters m_interactiveToolsAttributesParameters;
    TDInteractiveToolsTraceSettings m_interactiveToolsTraceSettings;
    TDInteractiveToolsTraceSegmentSettings m_interactiveToolsTraceSegmentSettings;
    TDInteractiveToolsQuadrangleSettings m_interactiveToolsQuadrangleSettings;
    TDActiveTraceStatusBarSettings m_activeTraceSettings;
    QString m_splitterState;
    TDFirstBreaksParameters m_firstBreaksParameters;
    TDFirstBreaksSettings m_firstBreaksSettings;
    TDLmoSettings m_lmoSettings;
    // Empty by default, so a document that names no attributes and one that lacks the entry leave
    // the same value.
    QStringList m_attributeNames;
};

#endif // TDIOSETTINGS_H
