/*
 * Finds the attribute records that use an analysis window and takes the window out of them. What a
 * record holds is found by dynamic cast, and a record of neither known kind counts as not using
 * the window. removeWindow() edits the records and gathers their names, then passes that list to
 * appendDependents(), which adds the attributes computed from them. windowUsers() makes the same
 * pass with a read-only test and adds no dependents.
 */
#include "sswindowdependencies.h"

#include <amplitudesratioparameters.h>
#include <qualitycoefficientparameters.h>
#include <windowsparameters.h>

namespace {

// Removes the first occurrence of the id from the record's list; whether it was there.
bool dropFromWindows(WindowsParameters *windows, int windowId)
{
    QList<int> ids = windows->windowIds();
    if (!ids.removeOne(windowId))
        return false;
    // The ids were edited in a local list, so the record changes only through this call; a record
    // without the id is never written.
    windows->setWindowIds(ids);
    return true;
}

bool dropFromRatio(AmplitudesRatioParameters *ratio, int windowId)
{
    QList<int> first = ratio->windowIds1();
    QList<int> second = ratio->windowIds2();
    // Both removals run before the results are joined: written as one || expression, a hit in the
    // first list would skip the second and leave the id there.
    const bool inFirst = first.removeOne(windowId);
    const bool inSecond = second.removeOne(windowId);
    if (inFirst)
        ratio->setWindowIds1(first);
    if (inSecond)
        ratio->setWindowIds2(second);
    return inFirst || inSecond;
}

// Whether the record used the window, which it then no longer does. A ratio keeps two window
// lists; the amplitude, spectrum and signal/noise records keep one.
bool dropWindow(AttributeWordParameters *word, int windowId)
{
    if (auto *ratio = dynamic_cast<AmplitudesRatioParameters *>(word))
        return dropFromRatio(ratio, windowId);
    auto *windows = dynamic_cast<WindowsParameters *>(word);
    return windows && dropFromWindows(windows, windowId);
}

bool usesWindow(const AttributeWordParameters *word, int windowId)
{
    if (const auto *ratio = dynamic_cast<const AmplitudesRatioParameters *>(word))
        return ratio->windowIds1().contains(windowId) || ratio->windowIds2().contains(windowId);
    const auto *windows = dynamic_cast<const WindowsParameters *>(word);
    return windows && windows->windowIds().contains(windowId);
}

} // namespace

QStringList SSWindowDependencies::windowUsers(const AttributesParameters &parameters, int windowId)
{
    QStringList names;
    for (const AttributeWordParameters *word : parameters)
        if (usesWindow(word, windowId))
            names.append(word->name());
    return names;
}

QStringList SSWindowDependencies::removeWindow(const AttributesParameters &parameters, int windowId)
{
    QStringList names;
    for (AttributeWordParameters *word : parameters) {
        if (dropWindow(word, windowId))
            names.append(word->name());
    }
    // Dependents are looked up only after every direct user is in names; inside the loop, a
    // quality coefficient standing before its inputs would be missed.
    appendDependents(parameters, names);
    return names;
}

void SSWindowDependencies::appendDependents(const AttributesParameters &parameters,
                                            QStringList &names)
{
    for (AttributeWordParameters *word : parameters) {
        if (word->type() != AttributesNameSpace::QualityCoefficientKind)
            continue;
        const auto *quality = dynamic_cast<const QualityCoefficientParameters *>(word);
        if (names.contains(quality->signalNoiseName())
            || names.contains(quality->spectrumWidthName())
            || names.contains(quality->dominantFrequencyName()))
            names.append(word->name());
    }
    // This goes by names alone: the technical coefficient is added whether or not parameters has a
    // record for it.
    if (names.contains(AttributesNameSpace::toString(AttributesNameSpace::ZeroTracesAttribute))
        || names.contains(AttributesNameSpace::toString(AttributesNameSpace::NoiseTracesAttribute)))
        names.append(AttributesNameSpace::toString(
            AttributesNameSpace::TechnicalQualityCoefficientAttribute));
}
