/*
 * Tests a dock widget, a table header, a status bar, a text widget and an item delegate that opens
 * no editor. The widgets are driven through public calls, mouse clicks and resizing, usually in a
 * window that is shown first. Qt posts layout and paint requests instead of running them at once,
 * so tests that measure heights, line breaks or paint counts run processEvents() first. The status
 * bar tests that depend on layout share a fixture whose window owns the bar.
 */
#include "dockwidget.h"
#include "headerview.h"
#include "nulldelegate.h"
#include "paintcounter.h"
#include "statusbar.h"
#include "textwidget.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

TEST(DockWidget, ClosingEmitsOnceAndHidingNever)
{
    DockWidget dock;
    QSignalSpy closed(&dock, &DockWidget::closed);
    dock.show();
    dock.hide();
    dock.show();
    dock.setVisible(false);
    dock.show();
    // The dock was shown just before, so triggering the action switches it off; this must not
    // count as closing, unlike close() below.
    dock.toggleViewAction()->trigger();
    EXPECT_EQ(closed.count(), 0);
    dock.show();
    dock.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(dock.isVisible());
}

// A floating dock opens inside its owner's central area, below the bars and on the side of its
// area, a second one on that side a step further in; a dock placed before keeps its place.
TEST(DockWidget, AFloatingDockOpensInsideItsOwner)
{
    QMainWindow owner;
    owner.setCentralWidget(new QWidget);
    owner.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Tool"));
    owner.setGeometry(100, 80, 600, 450);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    // Adds the dock to an area first, then hides it before floating it, so that the later show()
    // is its first as a floating window. The owner is its parent and deletes it.
    const auto floating = [&owner](Qt::DockWidgetArea area) {
        auto *dock = new DockWidget(&owner);
        dock->setWidget(new QWidget);
        dock->resize(200, 150);
        owner.addDockWidget(area, dock);
        dock->hide();
        dock->setFloating(true);
        return dock;
    };
    // In screen coordinates, because a floating dock is a window of its own and reports its
    // geometry that way.
    const QRect central(owner.centralWidget()->mapToGlobal(QPoint(0, 0)),
                        owner.centralWidget()->size());
    DockWidget *left = floating(Qt::LeftDockWidgetArea);
    DockWidget *right = floating(Qt::RightDockWidgetArea);
    DockWidget *second = floating(Qt::LeftDockWidgetArea);
    for (DockWidget *dock : { left, right, second }) {
        dock->show();
        EXPECT_TRUE(central.contains(dock->geometry())) << dock->x() << "," << dock->y();
    }
    EXPECT_LT(left->geometry().center().x(), central.center().x());
    EXPECT_GT(right->geometry().center().x(), central.center().x());
    EXPECT_GT(second->x(), left->x());
    EXPECT_GT(second->y(), left->y());

    // Shown again, or moved before its first showing: where it was put.
    left->move(left->pos() + QPoint(10, 5));
    const QPoint moved = left->pos();
    left->hide();
    left->show();
    EXPECT_EQ(left->pos(), moved);
    DockWidget *restored = floating(Qt::LeftDockWidgetArea);
    // This point is outside the owner, which was placed at 100, 80, so the automatic placing could
    // not have produced it.
    restored->move(20, 30);
    restored->show();
    EXPECT_EQ(restored->pos(), QPoint(20, 30));

    // A state saved before the docks were ever shown puts them back at the screen's corner:
    // they open inside the owner all the same.
    DockWidget *unshown = floating(Qt::RightDockWidgetArea);
    unshown->setObjectName(QStringLiteral("Unshown"));
    owner.restoreState(owner.saveState());
    // Confirms the premise: restoring the state marked the dock as moved though it was never
    // placed, so this attribute alone does not prove a chosen position.
    ASSERT_TRUE(unshown->testAttribute(Qt::WA_Moved));
    unshown->show();
    EXPECT_TRUE(central.contains(unshown->geometry())) << unshown->x() << "," << unshown->y();
}

TEST(HeaderView, SortIndicatorCyclesThroughNoSort)
{
    QStandardItemModel model(3, 2);
    QTableView table;
    auto *header = new HeaderView(Qt::Horizontal, &table);
    header->setSectionsClickable(true);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    table.setSortingEnabled(true);
    // Clears the indicator, so the first click starts from no sort whatever setSortingEnabled()
    // left behind.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    table.resize(300, 200);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // Lets the spy record the signal's sort order argument.
    qRegisterMetaType<Qt::SortOrder>();
    QSignalSpy changes(header, &QHeaderView::sortIndicatorChanged);
    ASSERT_TRUE(header->sectionsClickable());
    ASSERT_TRUE(header->isSortIndicatorShown());

    const QPoint column0(header->sectionViewportPosition(0) + 5, header->height() / 2);
    const QPoint column1(header->sectionViewportPosition(1) + 5, header->height() / 2);
    const struct
    {
        QPoint at;
        int section;
        Qt::SortOrder order;
        // The order as a number, 0 for ascending and 1 for descending; it is back at 0 when the
        // sort is cleared.
        int lastOrder;
    } clicks[] = {
        { column0, 0, Qt::AscendingOrder, 0 },  { column0, 0, Qt::DescendingOrder, 1 },
        { column0, -1, Qt::AscendingOrder, 0 }, // cleared
        { column0, 0, Qt::AscendingOrder, 0 },  { column0, 0, Qt::DescendingOrder, 1 },
        { column1, -1, Qt::AscendingOrder, 0 }, // another column clears too
        { column1, 1, Qt::AscendingOrder, 0 },
    };
    // Each click starts from the state the previous row left, so the order of the rows matters.
    // While column 0 is sorted descending, a click on column 1 just clears the sort, and a second
    // one is needed to sort column 1.
    for (const auto &c : clicks) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, c.at);
        EXPECT_EQ(header->sortIndicatorSection(), c.section);
        EXPECT_EQ(header->sortIndicatorOrder(), c.order);
        EXPECT_EQ(header->lastOrder(), c.lastOrder);
    }
    EXPECT_EQ(changes.last().at(0).toInt(), 1);
}

TEST(StatusBar, FlashMessagesGiveWayToTheLastingOne)
{
    StatusBar bar;
    // Two texts are kept: message() returns the lasting one, labelText() what is shown. A flash
    // message covers the lasting one, and an empty or cleared flash uncovers it.
    bar.showMessage(QStringLiteral("A"));
    bar.showFlashMessage(QStringLiteral("B"));
    EXPECT_EQ(bar.labelText(), QStringLiteral("B"));
    EXPECT_EQ(bar.message(), QStringLiteral("A"));
    bar.showFlashMessage(QString());
    EXPECT_EQ(bar.labelText(), QStringLiteral("A"));
    bar.showFlashMessage(QStringLiteral("C"));
    bar.clearFlashMessage();
    EXPECT_EQ(bar.labelText(), QStringLiteral("A"));

    // Qt's own temporary messages go through the same path.
    bar.QStatusBar::showMessage(QStringLiteral("tip"));
    EXPECT_EQ(bar.labelText(), QStringLiteral("tip"));
    bar.QStatusBar::clearMessage();
    EXPECT_EQ(bar.labelText(), QStringLiteral("A"));
    EXPECT_EQ(bar.message(), QStringLiteral("A"));

    bar.showFlashMessage(QStringLiteral("D"));
    // Drops both texts at once, the flash D and the lasting A beneath it.
    bar.clearMessage();
    EXPECT_TRUE(bar.labelText().isEmpty());
    EXPECT_TRUE(bar.message().isEmpty());
}

// A 400 x 300 window, shown, whose status bar a test drives.
class StatusBarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setStatusBar(bar);
        window.setCentralWidget(new QWidget);
        window.resize(400, 300);
        window.show();
    }

    QMainWindow window;
    // SetUp hands it to the window, which then owns and deletes it.
    StatusBar *bar = new StatusBar;
};

// No message, a short hint, a hint of two lines and one too long for two leave the window's view
// the same height: a view that changed with each message made a paged table fetch its page again.
// The whole hint is the tool tip of the text it shows.
TEST_F(StatusBarWindow, TheViewKeepsItsHeightWhateverTheMessage)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Returns the central widget's height once the bar has taken in the message. activate()
    // applies a pending layout now, so the height is not a stale one.
    const auto viewHeight = [&](const QString &hint) {
        bar->showMessage(hint);
        // The label's new height reaches the window through the layouts' posted requests.
        QCoreApplication::processEvents();
        window.layout()->activate();
        return window.centralWidget()->height();
    };
    const int empty = viewHeight(QString());
    const QString hint = QStringLiteral("Press MB1 to fix/select trace. ");
    const QString longHint = hint.repeated(12);
    // longHint comes last because the tool tip check below reads the text left by the final round.
    // The hint has 31 characters, so the lengths run from 31 to 372.
    for (const QString &text : { hint, hint.repeated(2), hint.repeated(3), longHint })
        EXPECT_EQ(viewHeight(text), empty) << text.size() << " characters";
    auto *label = bar->findChild<QLabel *>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->toolTip(), longHint);
}

namespace {

// Unites the one-pixel squares that differ from the background; an image without ink gives a null
// rectangle. Pixels are compared whole, so the background must include its alpha, as qRgb() does.
QRect inkBox(const QImage &image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(TextWidget, VerticalTextIsCentredAndReadsUpwards)
{
    TextWidget widget;
    QFont font = widget.font();
    font.setPixelSize(12);
    widget.setFont(font);
    widget.setOrientation(Qt::Vertical);
    widget.setPen(QPen(Qt::black));
    widget.setText(QStringLiteral("IIIIIIIIII"));
    widget.resize(20, 100);
    widget.setAutoFillBackground(true);
    widget.setPalette(QPalette(Qt::white));

    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(widget.text());
    const int h = metrics.boundingRect(widget.text()).height();
    // Turned text swaps its sides: h is the width and w the height. The box ends at (100 + w) / 2
    // and starts w higher, which centres it: w = 40 gives 30 to 70, and h = 12 puts the left edge
    // at 4.
    const QRect expected((20 - h) / 2, (100 + w) / 2 - w, h, w);
    const QRect ink = inkBox(widget.grab().toImage(), qRgb(255, 255, 255));
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(expected.adjusted(-1, -1, 1, 1).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_GT(ink.height(), ink.width()); // turned
}

TEST(TextWidget, SettersRepaint)
{
    TextWidget widget;
    widget.resize(80, 30);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    TestSupport::PaintCounter counter;
    widget.installEventFilter(&counter);
    const std::function<void()> changes[] = {
        [&] { widget.setText(QStringLiteral("Text")); },
        [&] { widget.setPen(QPen(Qt::red)); },
        [&] { widget.setOrientation(Qt::Vertical); },
    };
    for (const auto &change : changes) {
        // Reset for each change, so that a repaint caused by an earlier one does not count.
        counter.paints = 0;
        change();
        QCoreApplication::processEvents();
        EXPECT_GT(counter.paints, 0);
    }
    EXPECT_EQ(widget.text(), QStringLiteral("Text"));
}

TEST(NullDelegate, OpensNoEditor)
{
    QStandardItemModel model(2, 1);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new NullDelegate(&view));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex index = model.index(0, 0);
    // Items of this model are editable by default, so a standard delegate would open a line edit
    // here.
    view.edit(index);
    EXPECT_EQ(view.indexWidget(index), nullptr);
    EXPECT_EQ(view.findChild<QLineEdit *>(), nullptr);
}

// A hint longer than the bar's two lines ends the second line in "..." at the bar's width,
// and the tool tip holds it whole; a wider bar shows more of it.
TEST_F(StatusBarWindow, ALongHintEndsItsSecondLineInAnEllipsis)
{
    const QString hint = QStringLiteral(
        "Edit quadrangle windows: press and drag MB1 to move or resize a window\n"
        "Edit moveout curve windows: press and drag MB1 to change the wave velocity or the "
        "limitations, press and drag Shift+MB1 to change the time zero\n"
        "Press Down/Up to select the current window, press Delete to remove it");
    bar->showMessage(hint);
    QApplication::processEvents();
    auto *label = bar->findChild<QLabel *>();
    ASSERT_TRUE(label);
    // Holds for both bar widths, so it runs before and after the resize. A fatal failure in it
    // leaves just the lambda, not the test.
    const auto check = [&] {
        const QStringList lines = bar->labelText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << qPrintable(bar->labelText());
        EXPECT_TRUE(hint.startsWith(lines.at(0))) << qPrintable(lines.at(0));
        EXPECT_TRUE(lines.at(1).endsWith(QChar(0x2026))) << qPrintable(lines.at(1));
        for (const QString &line : lines)
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
                << qPrintable(line);
        EXPECT_EQ(label->toolTip(), hint);
    };
    check();
    // Kept for the comparison after widening from 400 to 900 pixels: more of the text must fit,
    // while message() still returns the whole hint.
    const QString narrow = bar->labelText();
    window.resize(900, 300);
    QApplication::processEvents();
    check();
    EXPECT_GT(bar->labelText().size(), narrow.size());
    EXPECT_EQ(bar->message(), hint);
}
