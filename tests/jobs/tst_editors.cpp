/*
 * Checks the widgets that edit procedure parameters: two forms with an operator length, and a plot
 * on which the vertices of a frequency polygon are edited with the mouse. The plot tests share a
 * fixture that turns axis values into canvas pixels, hands made-up events to the editor's event
 * filter, and reads the outcome back through getParameters, the axis scale and the cursor. Menus
 * and dialogs are answered by callbacks set on the editor, so no test waits for a user. Pixel
 * positions depend on the current axis and layout, so they are worked out only after the vertices
 * and maximum have been shown.
 */
#include "curveitem.h"
#include "jagcprocedure.h"
#include "jagcprocedureparameters.h"
#include "jagcprocedureparameterswidget.h"
#include "jbpfprocedureparameters.h"
#include "jbpfprocedureparameterswidget.h"
#include "jdanprocedureparameters.h"
#include "jdanprocedureparameterswidget.h"
#include "pointorder.h"
#include "polygonitem.h"
#include "xdialog.h"
#include "xydialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_div.h>

namespace {

// Opens the event filter, so that each event's "handled" answer can be checked.
class BpfEditor : public JBpfProcedureParametersWidget
{
public:
    using JBpfProcedureParametersWidget::eventFilter;
};

using Vertices = QVector<QPointF>;

// GoogleTest builds a new fixture for each test, so vertices, zoom and callbacks left by one test
// never reach the next.
class BpfEditorTest : public testing::Test
{
protected:
    // The pixel tests need a laid-out plot, hence the fixed size and the wait for exposure. If the
    // window is not exposed, the assertion ends SetUp and the test body does not run.
    void SetUp() override
    {
        editor.resize(616, 330);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        show(JBpfProcedureParameters::defaultPolygon(), 250.0);
    }

    // Loads a polygon and a maximum into the editor. Pending events are processed before
    // returning, so that positions computed next rest on the updated plot.
    void show(const Vertices &vertices, double maximum)
    {
        JBpfProcedureParameters p;
        p.setPolygon(vertices);
        p.setMaximumFrequency(maximum);
        editor.setParameters(&p);
        QApplication::processEvents();
    }

    // Makes one pixel exactly half a hertz, so that pixel positions give exact frequencies.
    void useHalfHertzPixels(const Vertices &vertices)
    {
        // A new maximum can change the scale labels and with them the canvas width, which in turn
        // changes the maximum that is needed. Repeating the step lets the two settle: a map 500
        // pixels wide needs a maximum of 250 Hz.
        for (int i = 0; i < 4; ++i) {
            const QwtScaleMap map = plot()->canvasMap(QwtPlot::xBottom);
            show(vertices, (map.p2() - map.p1()) / 2.0);
        }
        const QwtScaleMap map = plot()->canvasMap(QwtPlot::xBottom);
        // Fails if the width was still changing after the last pass, since the exact comparisons
        // in the caller would then mean nothing.
        ASSERT_DOUBLE_EQ((map.p2() - map.p1()) / 2.0, maximumShown());
    }

    QwtPlot *plot() const { return editor.plot(); }
    QWidget *canvas() const { return plot()->canvas(); }
    double maximumShown() const
    {
        JBpfProcedureParameters p;
        editor.getParameters(&p);
        return p.maximumFrequency();
    }
    // Reads the polygon through getParameters, as a caller of the widget would, so the tests see
    // what would be stored and not what happens to be drawn.
    Vertices vertices() const
    {
        JBpfProcedureParameters p;
        editor.getParameters(&p);
        return p.polygon();
    }
    QPointF pixel(const QPointF &value) const
    {
        return QPointF(plot()->transform(QwtPlot::xBottom, value.x()),
                       plot()->transform(QwtPlot::yLeft, value.y()));
    }
    // Rounds to the nearest whole pixel, so a value sent through the mouse usually comes back
    // slightly changed. The offsets are in pixels, and a negative dy goes up the screen, towards
    // higher amplitudes.
    QPoint at(const QPointF &value, int dx = 0, int dy = 0) const
    {
        const QPointF p = pixel(value);
        return QPoint(qRound(p.x()) + dx, qRound(p.y()) + dy);
    }
    QPair<double, double> frequencyAxis() const
    {
        const QwtScaleDiv &div = plot()->axisScaleDiv(QwtPlot::xBottom);
        return { div.lowerBound(), div.upperBound() };
    }
    // Finds the zoom rectangle by its type among the items attached to the plot. The plot keeps
    // the item; the result is null when there is none.
    PolygonItem *zoomBand() const
    {
        for (QwtPlotItem *item : plot()->itemList())
            if (auto *band = dynamic_cast<PolygonItem *>(item))
                return band;
        return nullptr;
    }

    // Calls the filter directly with a position in canvas coordinates and returns its "handled"
    // answer, which normal event dispatch would not pass on.
    bool mouse(QEvent::Type type, const QPoint &pos, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt's buttons() gives the state after the event, so a release no longer lists its button.
        // Moves list none either, even in mid-drag, so the editor has to remember a drag from its
        // press.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
        QMouseEvent event(type, pos, canvas()->mapToGlobal(pos), button, buttons, modifiers);
        return editor.eventFilter(canvas(), &event);
    }
    bool press(const QPoint &pos, Qt::KeyboardModifiers modifiers = {})
    {
        return mouse(QEvent::MouseButtonPress, pos, modifiers);
    }
    bool move(const QPoint &pos) { return mouse(QEvent::MouseMove, pos, {}, Qt::NoButton); }
    bool release(const QPoint &pos) { return mouse(QEvent::MouseButtonRelease, pos); }
    bool doubleClick(const QPoint &pos) { return mouse(QEvent::MouseButtonDblClick, pos); }
    bool contextMenu(const QPoint &pos)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, canvas()->mapToGlobal(pos));
        return editor.eventFilter(canvas(), &event);
    }
    Qt::CursorShape cursor() const { return canvas()->cursor().shape(); }

    BpfEditor editor;
};

} // namespace

TEST(OperatorLengthEditors, FormValuesAndReset)
{
    JAgcProcedureParametersWidget agc;
    JDanProcedureParametersWidget dan;
    // Both forms use the same object name for the spin box and the same labels, so one loop covers
    // them and only the initial length differs.
    struct Case
    {
        JProcedureParametersWidget *widget;
        int initial;
    };
    for (const Case &c : { Case { &agc, 200 }, Case { &dan, 600 } }) {
        auto *spin = c.widget->findChild<QSpinBox *>(QStringLiteral("spinBoxOperatorsLength"));
        ASSERT_TRUE(spin);
        EXPECT_EQ(spin->value(), c.initial);
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 10000);
        QStringList labels;
        for (const QLabel *label : c.widget->findChildren<QLabel *>())
            labels << label->text();
        EXPECT_EQ(labels, QStringList({ "Operator's length:", "msec" }));
    }

    JAgcProcedure procedure;
    procedure.agcParameters()->setOperatorsLength(350);
    agc.setParameters(procedure.parameters());
    auto *spin = agc.findChild<QSpinBox *>(QStringLiteral("spinBoxOperatorsLength"));
    EXPECT_EQ(spin->value(), 350);
    // Resetting affects the form alone: it goes back to 200 while the procedure still holds the
    // 350 loaded above.
    agc.reset();
    EXPECT_EQ(spin->value(), 200);
    // The procedure changes only through getParameters.
    EXPECT_EQ(procedure.agcParameters()->operatorsLength(), 350);
    agc.getParameters(procedure.parameters());
    EXPECT_EQ(procedure.agcParameters()->operatorsLength(), 200);
}

TEST_F(BpfEditorTest, ShowsParametersAndResetsToDefaults)
{
    EXPECT_EQ(frequencyAxis(), qMakePair(0.0, 250.0));
    EXPECT_EQ(plot()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 1.0);
    EXPECT_EQ(vertices(), JBpfProcedureParameters::defaultPolygon());

    show({ { 10, 1 }, { 20, 0 } }, 500.0);
    EXPECT_EQ(frequencyAxis(), qMakePair(0.0, 500.0));
    editor.reset();
    EXPECT_EQ(maximumShown(), 250.0);
    EXPECT_EQ(vertices(), JBpfProcedureParameters::defaultPolygon());
    EXPECT_EQ(frequencyAxis(), qMakePair(0.0, 250.0));
}

TEST_F(BpfEditorTest, ResponseFollowsTheVertices)
{
    CurveItem curve;
    // With fewer than two vertices there is nothing to interpolate: no samples give an empty
    // response, and a single one comes back as it is.
    curve.updateResponse();
    EXPECT_TRUE(curve.response().isEmpty());
    curve.setSamples(Vertices({ { 30, 0.5 } }));
    curve.updateResponse();
    EXPECT_EQ(curve.response(), Vertices({ { 30, 0.5 } }));

    curve.setMaximumFrequency(250);
    curve.setSamples(JBpfProcedureParameters::defaultPolygon());
    curve.updateResponse();
    const Vertices response = curve.response();
    // The response is sampled at two points for each pixel of the whole virtual desktop width,
    // whatever the size of the plot.
    const int m = 2 * QGuiApplication::primaryScreen()->virtualGeometry().width();
    ASSERT_EQ(response.size(), m);
    EXPECT_EQ(response.first().x(), 0.0);
    EXPECT_FLOAT_EQ(float(response.last().x()), 250.0f);
    for (const QPointF &p : response) {
        // The default polygon is (4, 0), (8, 1), (80, 1), (100, 0), with zero outside it. The
        // slopes are linear: 6 Hz gives (6 - 4) / 4 = 0.5, and 90 Hz gives (100 - 90) / 20 = 0.5.
        const double expected = p.x() < 4 || p.x() > 100 ? 0.0
            : p.x() < 8                                  ? (p.x() - 4) / 4
            : p.x() <= 80                                ? 1.0
                                                         : (100 - p.x()) / 20;
        ASSERT_NEAR(p.y(), expected, 1e-5) << p.x();
    }
}

TEST_F(BpfEditorTest, DrawsTheAreaUnderTheResponse)
{
    // Canvas pixels well inside and well outside the band; grid lines lie elsewhere.
    auto colourAt = [this](const QPointF &value) {
        // Replotting first makes the grabbed picture match the current vertices. The pixel is
        // taken three to the right of and three below the value.
        plot()->replot();
        return canvas()->grab().toImage().pixelColor(at(value, 3, 3));
    };
    const QColor base = plot()->canvasBackground().color();
    const QColor inside = colourAt({ 43, 0.43 });
    EXPECT_NE(inside, base);
    EXPECT_GT(inside.blue(), inside.green()); // the violet fill
    // 163 Hz lies above the last vertex at 100 Hz, where the response is zero, so the background
    // must show through.
    EXPECT_EQ(colourAt({ 163, 0.43 }), base);

    show(Vertices(), 250.0); // nothing to draw
    EXPECT_EQ(colourAt({ 43, 0.43 }), base);
    show(Vertices({ { 43, 0.9 } }), 250.0); // one vertex: its symbol only
    EXPECT_EQ(colourAt({ 43, 0.43 }), base);
}

TEST_F(BpfEditorTest, CtrlClickRemovesOnlyWithinNinePixels)
{
    // (0, 0) maps onto a whole pixel, so the distances below are exact.
    const Vertices band = { { 0, 0 }, { 60, 1 }, { 120, 0 } };
    show(band, 250.0);
    // Ten pixels away is out of reach. The press is then not handled at all, so a Ctrl press on
    // empty canvas does not start a zoom band either.
    EXPECT_FALSE(press(at({ 0, 0 }, 0, -10), Qt::ControlModifier));
    EXPECT_EQ(vertices(), band);
    // Ctrl with another modifier is a plain press: it grabs the vertex instead.
    EXPECT_TRUE(press(at({ 0, 0 }, 0, -9), Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(cursor(), Qt::ClosedHandCursor);
    // Ends the grab without any move in between, so the vertex keeps its place and the next press
    // starts afresh.
    release(at({ 0, 0 }, 0, -9));
    EXPECT_EQ(vertices(), band);
    // The same spot, nine pixels away, is just within reach, and with Ctrl alone the vertex is
    // removed on the press without waiting for a release.
    EXPECT_TRUE(press(at({ 0, 0 }, 0, -9), Qt::ControlModifier));
    EXPECT_EQ(vertices(), Vertices({ { 60, 1 }, { 120, 0 } }));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

TEST_F(BpfEditorTest, DraggedVertexStopsAtItsNeighbour)
{
    EXPECT_TRUE(press(at({ 8, 1 })));
    EXPECT_EQ(cursor(), Qt::ClosedHandCursor);
    EXPECT_TRUE(move(at({ 40, 0.5 })));
    const QPointF moved = vertices()[1];
    // The target was rounded to a pixel, so the frequency is only near 40. The value actually
    // reached is kept for the exact comparisons below.
    EXPECT_NEAR(moved.x(), 40, 1.0);
    EXPECT_TRUE(move(at({ 90, 0.5 }))); // past (80, 1): refused
    // A move past the neighbour is dropped as a whole: the vertex stays where the last accepted
    // move left it and is not pushed up against the neighbour at 80.
    EXPECT_EQ(vertices()[1], moved);
    EXPECT_TRUE(release(at({ 90, 0.5 })));
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);
    EXPECT_EQ(vertices(), Vertices({ { 4, 0 }, moved, { 80, 1 }, { 100, 0 } }));

    // After the release moves drag nothing.
    move(at({ 50, 0.2 }));
    EXPECT_EQ(vertices()[1], moved);
}

// The first vertex has no neighbour on its left, so it may go down towards 0, while the second
// still bounds it on the right. The refused move keeps the earlier position, hence the same check
// twice.
TEST_F(BpfEditorTest, FirstAndLastVerticesMoveOnlyInward)
{
    press(at({ 4, 0 }));
    move(at({ 0, 0.5 }));
    EXPECT_LT(vertices()[0].x(), 4.0);
    move(at({ 9, 0.5 })); // beyond the second vertex at 8
    EXPECT_LT(vertices()[0].x(), 4.0);
    release(at({ 9, 0.5 }));
}

TEST_F(BpfEditorTest, DoubleClickInsertsClampedPointInOrder)
{
    const QRect area = canvas()->contentsRect();
    // Thirty pixels below the canvas the amplitude would be negative, so it is clamped to 0. The
    // new vertex at about 50 Hz lands at index 2, between 8 and 80.
    EXPECT_TRUE(doubleClick(QPoint(at({ 50, 0 }).x(), area.bottom() + 30)));
    Vertices v = vertices();
    ASSERT_EQ(v.size(), 5);
    EXPECT_EQ(v[2].y(), 0.0);
    EXPECT_NEAR(v[2].x(), 50, 1.0);
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);

    // Beyond the right edge the frequency is clamped to the maximum of 250, which puts the vertex
    // last.
    EXPECT_TRUE(doubleClick(QPoint(area.right() + 40, at({ 0, 0.5 }).y())));
    v = vertices();
    ASSERT_EQ(v.size(), 6);
    EXPECT_EQ(v.last().x(), 250.0);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));

    // (0, 0) maps exactly onto a pixel and back: an equal vertex is not added twice.
    show({ { 0, 0 }, { 100, 1 } }, 250.0);
    EXPECT_TRUE(doubleClick(at({ 0, 0 })) == false);
    EXPECT_EQ(vertices().size(), 2);
}

TEST_F(BpfEditorTest, ZoomBandZoomsOnlyWhenWiderThanTenHertz)
{
    const Vertices band = { { 4, 0 }, { 8, 1 }, { 80, 1 } };
    useHalfHertzPixels(band);
    const double maximum = maximumShown();
    const QPoint start = at({ 100, 0.5 }); // no vertex near
    struct Case
    {
        int pixels;
        bool red;
        bool zooms;
    };
    // Each pixel is 0.5 Hz, so 19 pixels are 9.5 Hz, 20 are 10 Hz and 21 are 10.5 Hz. At exactly
    // 10 Hz the band is already green but does not zoom yet. The negative width is a drag to the
    // left.
    const Case cases[] = { { 10, true, false },
                           { 19, true, false },
                           { 20, false, false },
                           { 21, false, true },
                           { -30, false, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pixels);
        // Loading the parameters again brings back the full axis, so a zoom from the previous case
        // does not shift the pixels of this one.
        show(band, maximum);
        EXPECT_TRUE(press(start));
        EXPECT_TRUE(move(start + QPoint(c.pixels, 5)));
        PolygonItem *item = zoomBand();
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->pen().color(), c.red ? QColor(Qt::red) : QColor(Qt::green));
        EXPECT_EQ(item->pen().width(), 2);
        EXPECT_EQ(item->color(), c.red ? QColor(127, 0, 0, 127) : QColor(127, 127, 127, 127));
        EXPECT_TRUE(release(start + QPoint(c.pixels, 5)));
        // Releasing hides the band but leaves the item alive, so the pointer found during the drag
        // can still be used here.
        EXPECT_FALSE(item->isVisible());
        const double x0 = 100.0;
        const double x1 = x0 + c.pixels / 2.0;
        if (c.zooms)
            EXPECT_EQ(frequencyAxis(), qMakePair(qMin(x0, x1), qMax(x0, x1)));
        else
            EXPECT_EQ(frequencyAxis(), qMakePair(0.0, maximum));
    }
    EXPECT_EQ(vertices(), band);

    // A context menu on empty canvas zooms back out.
    EXPECT_TRUE(contextMenu(at({ 150, 0.5 })));
    // The last case left the axis at 85 to 100 Hz, and one step brings back the full range.
    EXPECT_EQ(frequencyAxis(), qMakePair(0.0, maximum));
}

TEST_F(BpfEditorTest, ContextMenuOnAVertex)
{
    QStringList offered;
    QString choice;
    // Stands in for showing the menu: it notes the texts offered and returns the action matching
    // the choice, or null as if the menu had been dismissed. Locals are captured by reference, so
    // changing the choice steers the next call.
    editor.setMenuRunner([&](QMenu *menu, const QPoint &) -> QAction * {
        offered.clear();
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            offered << a->text();
            if (a->text() == choice)
                chosen = a;
        }
        return chosen;
    });
    double newFrequency = 0, newAmplitude = 0;
    int dialogAnswer = QDialog::Rejected;
    // Checks how the dialog was filled in, then enters the new values before answering. Because
    // they are entered even for a rejection, the test shows that a cancelled dialog's values are
    // ignored.
    editor.setDialogRunner([&](QDialog *dialog) {
        auto *xy = dynamic_cast<XYDialog *>(dialog);
        EXPECT_TRUE(xy);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit"));
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("labelX"))->text(), "Frequency:");
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("labelY"))->text(), "Amplitude:");
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("labelAfterX"))->text(), "Hz");
        auto *x = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBoxX"));
        auto *y = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBoxY"));
        EXPECT_EQ(x->maximum(), 250.0);
        EXPECT_EQ(y->maximum(), 1.0);
        EXPECT_EQ(x->decimals(), 3);
        // The dialog is only ever opened on the vertex (80, 1). The cancelled run leaves that
        // vertex alone, so the second run starts from the same values.
        EXPECT_EQ(xy->valueX(), 80.0);
        EXPECT_EQ(xy->valueY(), 1.0);
        xy->setValueX(newFrequency);
        xy->setValueY(newAmplitude);
        return dialogAnswer;
    });

    choice.clear(); // the menu is left without a choice
    // The filter answers true only when the polygon was changed, so a dismissed menu and a
    // cancelled dialog both give false.
    EXPECT_FALSE(contextMenu(at({ 80, 1 })));
    EXPECT_EQ(offered, QStringList({ "Edit...", "Remove" }));
    EXPECT_EQ(vertices(), JBpfProcedureParameters::defaultPolygon());

    choice = QStringLiteral("Edit...");
    newFrequency = 2.5;
    newAmplitude = 0.25;
    EXPECT_FALSE(contextMenu(at({ 80, 1 }))); // the dialog is cancelled
    EXPECT_EQ(vertices(), JBpfProcedureParameters::defaultPolygon());

    dialogAnswer = QDialog::Accepted; // the edited vertex is sorted to the front
    EXPECT_TRUE(contextMenu(at({ 80, 1 })));
    EXPECT_EQ(vertices(), Vertices({ { 2.5, 0.25 }, { 4, 0 }, { 8, 1 }, { 100, 0 } }));

    choice = QStringLiteral("Remove");
    EXPECT_TRUE(contextMenu(at({ 100, 0 })));
    EXPECT_EQ(vertices(), Vertices({ { 2.5, 0.25 }, { 4, 0 }, { 8, 1 } }));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

TEST_F(BpfEditorTest, MaximumFrequencyDropsVerticesNotBelowIt)
{
    double answer = 100.0;
    int result = QDialog::Accepted;
    editor.setDialogRunner([&](QDialog *dialog) {
        auto *x = dynamic_cast<XDialog *>(dialog);
        EXPECT_TRUE(x);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit Maximum Frequency"));
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("labelX"))->text(), "Value:");
        auto *spin = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBoxX"));
        EXPECT_EQ(spin->minimum(), 100.0);
        EXPECT_EQ(spin->maximum(), 1000.0);
        EXPECT_EQ(spin->decimals(), 3);
        // The dialog starts from the maximum in force, still 250 on the second click because the
        // first one was rejected.
        EXPECT_EQ(x->value(), maximumShown());
        x->setValue(answer);
        return result;
    });
    auto *button = editor.findChild<QPushButton *>(QStringLiteral("pushButtonMaximumFrequency"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("Edit Maximum Frequency"));

    result = QDialog::Rejected;
    // The click runs its slot before returning, dialog callback included, so the result can be
    // checked straight away.
    button->click();
    EXPECT_EQ(maximumShown(), 250.0);
    EXPECT_EQ(vertices().size(), 4);

    result = QDialog::Accepted;
    button->click();
    EXPECT_EQ(maximumShown(), 100.0);
    // The vertex at 100 Hz goes too, because a vertex must lie strictly below the new maximum to
    // stay.
    EXPECT_EQ(vertices(), Vertices({ { 4, 0 }, { 8, 1 }, { 80, 1 } }));
    EXPECT_EQ(frequencyAxis(), qMakePair(0.0, 100.0));
}

TEST_F(BpfEditorTest, CursorFollowsTheMouse)
{
    // Three pixels off in both directions still counts as being over the vertex.
    EXPECT_TRUE(move(at({ 8, 1 }, 3, 3)));
    EXPECT_EQ(cursor(), Qt::OpenHandCursor);
    EXPECT_TRUE(move(at({ 40, 0.4 })));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    move(at({ 8, 1 }));
    QEvent leave(QEvent::Leave);
    // Leaving the canvas puts the arrow back, although the last move ended on a vertex.
    EXPECT_TRUE(editor.eventFilter(canvas(), &leave));
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    // Other buttons and other widgets' events are left alone.
    EXPECT_FALSE(mouse(QEvent::MouseButtonPress, at({ 8, 1 }), {}, Qt::RightButton));
    QMouseEvent other(QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    EXPECT_FALSE(editor.eventFilter(&editor, &other));
}

TEST_F(BpfEditorTest, RealEventsReachTheFilter)
{
    // Through the toolkit's dispatch rather than a direct call.
    QTest::mouseDClick(canvas(), Qt::LeftButton, Qt::NoModifier, at({ 150, 0.5 }));
    // The double click adds exactly one vertex to the default four, and the Ctrl click below takes
    // one away again.
    EXPECT_EQ(vertices().size(), 5);
    QTest::mouseClick(canvas(), Qt::LeftButton, Qt::ControlModifier, at({ 8, 1 }));
    EXPECT_EQ(vertices().size(), 4);
}
