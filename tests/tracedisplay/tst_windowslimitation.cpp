/*
 * Checks the text that TDWindowsWidgetController::limitationNotice composes from a list of traces
 * and a list of windows. Two windows limited by OFFSET and one by CHAN serve every row of a table,
 * and each row makes its traces from a list of offsets and a list of channels. The whole notice is
 * compared, so the wording, the order of the sentences and the single spaces between them all
 * count.
 */
#include "computefixtures.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"
#include "tdtraceset.h"
#include "windownamespace.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Traces of the offsets and channels, in order.
TDTraceSet traces(const QVector<int> &offsets, const QVector<int> &channels)
{
    DatasetTraceList list;
    // The two lists run in parallel and the loop follows the offsets, so there must be at least as
    // many channels. The four zero samples are filler: the rows differ only in the header values.
    for (int i = 0; i < offsets.size(); ++i)
        list.append(ComputeFixtures::makeTrace(QVector<float>(4, 0.0f), offsets.at(i),
                                               channels.at(i)));
    return TDTraceSet(list);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("TDWindowsWidgetController", text);
}

} // namespace

// Windows limited by a word with one value on every trace cannot tell the traces apart: the
// notice names the word, its value and the windows, then the limitation words that vary.
TEST(WindowsLimitation, TheNoticeNamesTheWordTheWindowsAndTheWordsThatVary)
{
    TDWindowsObject byOffset(1, 10);
    byOffset.setName(QStringLiteral("Window 1"));
    byOffset.setLimitationType(WindowNameSpace::OffsetLimitation);
    TDWindowsObject alsoByOffset(2, 11);
    alsoByOffset.setName(QStringLiteral("Window 2"));
    alsoByOffset.setLimitationType(WindowNameSpace::OffsetLimitation);
    TDWindowsObject byChannel(3, 12);
    byChannel.setName(QStringLiteral("Window 3"));
    byChannel.setLimitationType(WindowNameSpace::ChannelLimitation);

    // Each arg() fills the lowest numbered marker still left, so the calls must stay in the order
    // word, value, windows. %L2 writes the value in the default locale's digits.
    const auto oneValue = [](const char *word, int value, const char *windows) {
        return tr("Every trace has %1 %L2: the windows limited by it (%3) cannot tell the traces "
                  "apart.")
            .arg(QLatin1String(word))
            .arg(value)
            .arg(QLatin1String(windows));
    };
    const QString offsetZero = oneValue("OFFSET", 0, "Window 1, Window 2");
    const QString channelSeven = oneValue("CHAN", 7, "Window 3");
    const QString channelVaries = tr("Header words that vary: %1.").arg(QStringLiteral("CHAN"));
    const QString offsetVaries = tr("Header words that vary: %1.").arg(QStringLiteral("OFFSET"));
    const QString noneVaries = tr("No limitation word varies on these traces.");
    struct Case
    {
        const char *name;
        QVector<int> offsets;
        QVector<int> channels;
        QString notice;
    };
    // The OFFSET sentence comes before the CHAN one, and the words that vary come last. Offsets
    // count by their absolute value: -50, 50, -50 is the one value 50, while -50, 0, 50 gives both
    // 50 and 0 and so no notice. A single trace gives none either, though its words trivially have
    // one value.
    const Case cases[] = {
        { "OFFSET 0, channels", { 0, 0, 0 }, { 1, 2, 3 }, offsetZero + ' ' + channelVaries },
        { "a split spread", { -50, 0, 50 }, { 1, 2, 3 }, QString() },
        { "|OFFSET| one value", { -50, 50, -50 }, { 1, 2, 3 },
          oneValue("OFFSET", 50, "Window 1, Window 2") + ' ' + channelVaries },
        { "one channel", { 10, 20, 30 }, { 7, 7, 7 }, channelSeven + ' ' + offsetVaries },
        { "both one value", { 0, 0 }, { 7, 7 }, offsetZero + ' ' + channelSeven + ' ' + noneVaries },
        { "a single trace", { 0 }, { 1 }, QString() },
        { "no traces", {}, {}, QString() },
    };
    for (const Case &c : cases) {
        const TDTraceSet set = traces(c.offsets, c.channels);
        EXPECT_EQ(TDWindowsWidgetController::limitationNotice(
                          set.list(), { &byOffset, &alsoByOffset, &byChannel }),
                  c.notice)
            << c.name;
    }
    // No window limited by the word that has one value: nothing to say.
    const TDTraceSet zero = traces({ 0, 0, 0 }, { 1, 2, 3 });
    EXPECT_TRUE(TDWindowsWidgetController::limitationNotice(zero.list(), { &byChannel }).isEmpty());
}
