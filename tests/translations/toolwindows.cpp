/*
 * Walks a trace display's tool windows through three regions and hands each visible one to a
 * callback. Each round finds the commands by their translated text, checks the four tools,
 * switches the region, lets the layouts settle, visits the frames and unchecks the tools. The
 * first missing command or hidden frame ends the walk, with the reason in the error string.
 */
#include "toolwindows.h"

#include "showntexts.h"

#include <tddisplay.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>

namespace {

// TEXT is the source string: it is translated in the TDDisplay context and must then match the
// action's text exactly. Actions that are not checkable are passed over, as the callers set the
// checked state. Null when nothing matches.
QAction *toggle(TDDisplay *display, const char *text)
{
    const QString translated = QCoreApplication::translate("TDDisplay", text);
    for (QAction *candidate : display->findChildren<QAction *>()) {
        if (candidate->isCheckable() && candidate->text() == translated)
            return candidate;
    }
    return nullptr;
}

} // namespace

bool forEachToolWindow(TDDisplay *display,
                       const std::function<void(const QString &where, QWidget *window)> &visit,
                       QString *error)
{
    const struct
    {
        const char *action;
        const char *frame;
    } tools[] = {
        { "Amplitude", "AmplitudeToolBar" },
        { "Spectrum Attributes", "SpectrumToolBar" },
        { "Signal/Noise Attribute", "SignalNoiseToolBar" },
        { "Header and Amplitudes", "HeaderAmplitudesToolBar" },
    };
    // The tools are open when the region changes, as a user draws one under the open tools:
    // their windows must follow the new values.
    for (const char *region : { "Trace", "Quadrangle", "Windows" }) {
        QAction *regionAction = toggle(display, region);
        if (!regionAction) {
            *error = QStringLiteral("no command ") + QLatin1String(region);
            return false;
        }
        for (const auto &tool : tools) {
            QAction *toolAction = toggle(display, tool.action);
            if (!toolAction) {
                *error = QStringLiteral("no command ") + QLatin1String(tool.action);
                return false;
            }
            toolAction->setChecked(true);
        }
        settleLayouts();
        regionAction->setChecked(true);
        settleLayouts();
        for (const auto &tool : tools) {
            auto *frame = display->findChild<QWidget *>(QLatin1String(tool.frame));
            if (!frame || !frame->isVisible()) {
                *error = QLatin1String(tool.frame) + QStringLiteral(" not shown");
                return false;
            }
            // A full walk makes twelve calls, with names such as "SpectrumToolBar (Quadrangle)".
            visit(QStringLiteral("%1 (%2)").arg(QLatin1String(tool.frame), QLatin1String(region)),
                  frame);
        }
        // The same look-ups succeeded earlier in this round, so their results need no null check
        // here.
        for (const auto &tool : tools)
            toggle(display, tool.action)->setChecked(false);
    }
    return true;
}
