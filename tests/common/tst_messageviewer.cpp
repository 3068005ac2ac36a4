/*
 * Checks the message viewer: how it stores, formats and shows messages, and how they are filtered
 * by kind and by group. A message is stored whether or not it is visible; the text shown is then
 * built from the stored ones that pass both filters. The kinds form a bit mask whose bits 1, 2 and
 * 4 have check boxes, with a three-state box above them. The last test takes MessageMaskMapper
 * alone, which turns toggled buttons into such a mask.
 */
#include "messagemaskmapper.h"
#include "messageviewerwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

ExeMessage info(const QString &text)
{
    return ExeMessage(ExeMessage::Information, text);
}

QString shown(const MessageViewerWidget &viewer)
{
    // Plain text has the markup stripped, so tests on the tags look at messages() instead.
    return viewer.textEdit()->toPlainText();
}

} // namespace

TEST(MessageViewerWidget, StartsWithAllKindsAndFormatsMessages)
{
    MessageViewerWidget viewer;
    EXPECT_EQ(viewer.filter(), 63);
    EXPECT_EQ(viewer.selectAllBox()->checkState(), Qt::Checked);
    for (int bit : { 1, 2, 4 })
        EXPECT_TRUE(viewer.kindBox(bit)->isChecked());

    viewer.setGroup(QStringLiteral("All messages"));
    viewer.addMessage(info(QStringLiteral("started")), QStringLiteral("a.sgy"));
    viewer.addMessage(ExeMessage(ExeMessage::Separator, QString()), QStringLiteral("a.sgy"));
    const QVector<ExeMessage> stored = viewer.messages();
    ASSERT_EQ(stored.size(), 2);
    // The viewer puts the time and the kind in bold before the text, and the message is stored in
    // that form.
    const QRegularExpression stamped(
        QStringLiteral("^<b>\\d\\d:\\d\\d:\\d\\d \\(.*\\):</b> started$"));
    EXPECT_TRUE(stamped.match(stored.at(0).message()).hasMatch())
        << stored.at(0).message().toStdString();
    EXPECT_TRUE(
        stored.at(0).message().contains(ExeMessage::typeNameMarked(ExeMessage::Information)));
    EXPECT_TRUE(stored.at(1).message().isEmpty()); // plain line, no time or kind
    // The entry set by setGroup and the group of the messages, a.sgy.
    EXPECT_EQ(viewer.groupBox()->count(), 2);
    EXPECT_TRUE(shown(viewer).contains(QStringLiteral("started")));
}

TEST(MessageViewerWidget, BufferHoldsAWarningAfter999Messages)
{
    MessageViewerWidget viewer;
    viewer.setGroup(QStringLiteral("All messages"));
    for (int i = 0; i < 1005; ++i)
        viewer.addMessage(info(QString::number(i)), QStringLiteral("job"));
    const QVector<ExeMessage> stored = viewer.messages();
    // Messages 0 to 998 fill 999 places and the warning takes the last one; 999 to 1004 are not
    // kept. The space before 998 below is the one that follows the bold prefix.
    ASSERT_EQ(stored.size(), 1000);
    EXPECT_TRUE(stored.at(998).message().endsWith(QStringLiteral(" 998")));
    EXPECT_EQ(stored.last().type(), ExeMessage::Warning);
    EXPECT_TRUE(
        stored.last().message().contains(QStringLiteral("Message buffer has been filled.")));
    EXPECT_TRUE(shown(viewer).contains(QStringLiteral("Message buffer has been filled.")));

    viewer.clear();
    EXPECT_TRUE(viewer.messages().isEmpty());
    EXPECT_TRUE(shown(viewer).isEmpty());
    viewer.addMessage(info(QStringLiteral("again")), QStringLiteral("job"));
    // Clearing also ends the full state, or this message would be dropped like those after the
    // warning.
    EXPECT_EQ(viewer.messages().size(), 1);
    EXPECT_EQ(viewer.groupBox()->count(), 2); // the groups stay listed
}

TEST(MessageViewerWidget, KindFilterMasks)
{
    MessageViewerWidget viewer;
    viewer.setGroup(QStringLiteral("All messages"));
    viewer.addMessage(info(QStringLiteral("i1")), QStringLiteral("g"));
    viewer.addMessage(ExeMessage(ExeMessage::Warning, QStringLiteral("w1")), QStringLiteral("g"));
    viewer.addMessage(ExeMessage(ExeMessage::Error, QStringLiteral("e1")), QStringLiteral("g"));
    viewer.addMessage(ExeMessage(ExeMessage::Separator, QStringLiteral("plain")),
                      QStringLiteral("g"));

    // The mask is 63 less the unchecked bits: 63 - 2 = 61, and 63 - 1 - 2 - 4 = 56. The separator
    // message has no box among the three and stays visible in every case. The select-all box shows
    // whether all, some or none of them are checked.
    const struct
    {
        QList<int> unchecked;
        int mask;
        QStringList visible, hidden;
        Qt::CheckState selectAll;
    } cases[] = {
        { {}, 63, { "i1", "w1", "e1", "plain" }, {}, Qt::Checked },
        { { 2 }, 61, { "i1", "e1", "plain" }, { "w1" }, Qt::PartiallyChecked },
        { { 1, 2, 4 }, 56, { "plain" }, { "i1", "w1", "e1" }, Qt::Unchecked },
    };
    for (const auto &c : cases) {
        // All three boxes are set each time, so a case does not depend on the one before.
        for (int bit : { 1, 2, 4 })
            viewer.kindBox(bit)->setChecked(!c.unchecked.contains(bit));
        EXPECT_EQ(viewer.filter(), c.mask);
        EXPECT_EQ(viewer.selectAllBox()->checkState(), c.selectAll);
        for (const QString &text : c.visible)
            EXPECT_TRUE(shown(viewer).contains(text)) << text.toStdString() << " " << c.mask;
        for (const QString &text : c.hidden)
            EXPECT_FALSE(shown(viewer).contains(text)) << text.toStdString() << " " << c.mask;
    }

    // A warning arriving while its box is off is stored, and shown at its place later.
    viewer.kindBox(2)->setChecked(false);
    viewer.addMessage(ExeMessage(ExeMessage::Warning, QStringLiteral("w2")), QStringLiteral("g"));
    viewer.addMessage(info(QStringLiteral("i2")), QStringLiteral("g"));
    EXPECT_FALSE(shown(viewer).contains(QStringLiteral("w2")));
    // The last case left all three boxes off, so i2 is hidden too until now. Both appear in the
    // order of arrival, not in the order in which they became visible.
    viewer.selectAllBox()->setCheckState(Qt::Checked);
    EXPECT_EQ(viewer.filter(), 63);
    const QString text = shown(viewer);
    EXPECT_LT(text.indexOf(QStringLiteral("w2")), text.indexOf(QStringLiteral("i2")));
}

TEST(MessageViewerWidget, SelectAllFromUncheckedEndsChecked)
{
    MessageViewerWidget viewer;
    viewer.selectAllBox()->setCheckState(Qt::Unchecked);
    // Unchecking this box clears the three kinds together, 63 - 7 = 56, and leaves the other bits
    // set.
    EXPECT_EQ(viewer.filter(), 56);
    viewer.selectAllBox()->click(); // unchecked -> partially -> checked
    EXPECT_EQ(viewer.selectAllBox()->checkState(), Qt::Checked);
    EXPECT_EQ(viewer.filter(), 63);
}

TEST(MessageViewerWidget, GroupsWithoutAnAllMessagesEntry)
{
    MessageViewerWidget viewer;
    viewer.addMessage(info(QStringLiteral("first")), QStringLiteral("A"));
    viewer.addMessage(info(QStringLiteral("second")), QStringLiteral("B"));
    viewer.addMessage(info(QStringLiteral("third")), QStringLiteral("A"));
    // The first group to arrive becomes the current one, and B does not replace it.
    EXPECT_EQ(viewer.groupBox()->currentText(), QStringLiteral("A"));
    EXPECT_FALSE(shown(viewer).contains(QStringLiteral("second")));

    viewer.groupBox()->setCurrentText(QStringLiteral("B"));
    // No line break within the trimmed text means that B shows its single message.
    EXPECT_EQ(shown(viewer).trimmed().count(QLatin1Char('\n')), 0);
    EXPECT_TRUE(shown(viewer).contains(QStringLiteral("second")));

    viewer.groupBox()->setCurrentText(QStringLiteral("A"));
    const QString text = shown(viewer);
    EXPECT_LT(text.indexOf(QStringLiteral("first")), text.indexOf(QStringLiteral("third")));

    viewer.clear();
    // A refresh rebuilds the text from the stored messages, so it would bring them back if clear()
    // had emptied only the display.
    viewer.refresh(viewer.filter());
    EXPECT_TRUE(shown(viewer).isEmpty());
}

TEST(MessageViewerWidget, FiltersRowCanBeHidden)
{
    MessageViewerWidget viewer;
    viewer.setFiltersVisible(false);
    // isHidden() reports a widget that was itself hidden, so it works here although the viewer is
    // never shown; isVisible() would be false throughout.
    EXPECT_TRUE(viewer.groupBox()->isHidden());
    EXPECT_FALSE(viewer.kindBox(1)->isHidden());
    viewer.setFiltersVisible(true);
    EXPECT_FALSE(viewer.groupBox()->isHidden());
}

TEST(MessageMaskMapper, IgnoresUnknownSendersAndEmitsOnEveryToggle)
{
    MessageMaskMapper mapper;
    QCheckBox a, b, stranger;
    mapper.addButton(&a, 1);
    mapper.addButton(&b, 4);
    mapper.addButton(nullptr, 8);
    EXPECT_TRUE(a.isChecked());
    // 1 + 4 + 8: a null button has nothing to toggle, but its bit still counts in the mask.
    EXPECT_EQ(mapper.filter(), 13);
    // Attached after the buttons are added, so that only the toggles below are counted.
    QSignalSpy spy(&mapper, &MessageMaskMapper::filterChanged);
    a.setChecked(false);
    EXPECT_EQ(mapper.filter(), 12);
    // This button was never added to the mapper, so its toggle must neither change the mask nor
    // emit: the count stays at 1.
    QObject::connect(&stranger, SIGNAL(toggled(bool)), &mapper, SLOT(toggleFilter(bool)));
    stranger.setChecked(true);
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(spy.last().at(0).toInt(), 12);
}
