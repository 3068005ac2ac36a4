// Attribute time windows in the trace display window over a project: the edit mode and its
// add actions, the save question when window editing ends, and Delete.
#include "tdwindowfixture.h"

#include <amplitudeparameters.h>
#include <attributesdata.h>
#include <attributesformat.h>
#include <datasettrace.h>
#include <dbwindow.h>
#include <graphicsview.h>
#include <guinamespace.h>
#include <hubobject.h>
#include <ssattributesmanager.h>
#include <ssgeophysicalattributesthread.h>
#include <sstable.h>
#include <statusbar.h>
#include <tddisplay.h>
#include <tdeditmode.h>
#include <tdeditwindowseventhandler.h>
#include <tdeditwindowsmode.h>
#include <tdmoveoutcurvewindowssettings.h>
#include <tdnamespace.h>
#include <tdobjectmanager.h>
#include <tdquadranglewindowsfitter.h>
#include <tdquadranglewindowslayer.h>
#include <tdquadranglewindowssettings.h>
#include <tdtracemanager.h>
#include <tdwindowslayer.h>
#include <tdwindowsobject.h>
#include <tdwindowswidgetcontroller.h>
#include <tdwindowvertexnodeslayer.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

const QVector<QPointF> box { { 100, 100000 }, { 300, 100000 }, { 300, 200000 }, { 100, 200000 } };

// A rectangle of |offset| from 90 to 310 between two times, both halfway between samples.
QVector<QPointF> band(double top, double bottom)
{
    return { { 90, top }, { 310, top }, { 310, bottom }, { 90, bottom } };
}

// The root mean square of the raw samples that lie inside the rectangle, computed here from the
// traces themselves: the reference for the calculation.
double directRms(const QVector<QPointF> &rectangle)
{
    TDTraceManager *traces = TDTraceManager::instance();
    const DatasetTraceList list = traces->traces(TDTraceManager::RawTraces).list();
    const double rate = traces->sampleRate();
    double sum = 0;
    int count = 0;
    for (DatasetTrace *trace : list) {
        const double offset = std::fabs(trace->headerValue(QStringLiteral("OFFSET")));
        if (offset < rectangle[0].x() || offset > rectangle[1].x())
            continue;
        for (int i = 0; i < traces->sampleCount(); ++i) {
            const double time = i * rate;
            if (time >= rectangle[0].y() && time <= rectangle[3].y()) {
                sum += double(trace->data()[i]) * trace->data()[i];
                ++count;
            }
        }
    }
    return count ? std::sqrt(sum / count) : -1;
}

// Step 11's calculation of one RMS amplitude over the stored window on the active seismogram.
double calculatedRms(int storedWindowId)
{
    TDTraceManager *traces = TDTraceManager::instance();
    DatasetTraceList list = traces->traces(TDTraceManager::RawTraces).list();
    AttributesFormat format;
    format.append(AttributeWord(QStringLiteral("AMP"), 2, QStringLiteral("AMP"), QString(),
                                AttributesNameSpace::AmplitudeAttribute));
    AmplitudeParameters amplitude;
    amplitude.setName(QStringLiteral("AMP"));
    amplitude.setWindowIds({ storedWindowId });
    amplitude.setAmplitudeType(AttributesNameSpace::RmsAmplitude);
    AttributesParameters parameters;
    parameters.append(&amplitude);
    AttributesData record(format);
    SSGeophysicalAttributesThread thread;
    thread.setFormat(&format);
    thread.setParameters(&parameters);
    thread.setTraces(&list);
    thread.setSampleRate(traces->sampleRate());
    thread.setSampleCount(traces->sampleCount());
    thread.setData(&record);
    thread.start();
    EXPECT_TRUE(thread.wait(60000));
    return AttributesData::isBlank(record.value(QStringLiteral("AMP")))
            ? -1
            : record.value(QStringLiteral("AMP")).toDouble();
}

class TraceDisplayWindows : public TraceDisplayTest
{
protected:
    void SetUp() override
    {
        TraceDisplayTest::SetUp();
        openProject();
        display->show();
    }

    // A stored quadrangle of the project, opened: its scene window follows.
    int storeQuadrangle(const QString &name)
    {
        HubObject *object = manager()->createObject(DBNameSpace::Window, name, project);
        EXPECT_NE(object, nullptr);
        const int id = object->dbObject()->objectId();
        auto *record = static_cast<DBWindow *>(object->dbObject());
        record->setWindowType(WindowNameSpace::Quadrangle);
        record->setLimitationType(WindowNameSpace::OffsetLimitation);
        DBWindow::setControlPoints(record, box);
        object->open();
        manager()->updateObject(id);
        return id;
    }
    static TDWindowsWidgetController *controllerOf()
    {
        return static_cast<TDWindowsWidgetController *>(
                TDObjectWidgetController::controller(TDNameSpace::WindowsObject));
    }
    static TDWindowsObject *scene(int storedId)
    {
        return static_cast<TDWindowsObject *>(
                TDObjectManager::instance()->object(TDNameSpace::WindowsObject, storedId));
    }
    QVector<QPointF> stored(int id) const
    {
        return DBWindow::controlPoints(static_cast<DBWindow *>(manager()->object(id)->dbObject()));
    }
    // Moves a vertex of the scene window only: an unsaved edit.
    static QVector<QPointF> editVertex(int storedId)
    {
        auto *layer = static_cast<TDQuadrangleWindowsLayer *>(scene(storedId)->layer());
        QVector<QPointF> vertices = layer->vertices();
        vertices[0] = QPointF(150, 50000);
        layer->setVertices(vertices);
        return vertices;
    }
    ScriptedPrompter &prompter() { return m_environment.prompter; }
    // Gives the stored window an attribute of the project that measures in it.
    static void useInAttribute(int storedId)
    {
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        AttributesParameters parameters =
                attributes->parameters(AttributesNameSpace::GeophysicalFormat).clone();
        auto *amplitude = new AmplitudeParameters;
        amplitude->setName(QStringLiteral("AMP"));
        amplitude->setWindowIds({ storedId });
        parameters << amplitude;
        ASSERT_TRUE(attributes->setParameters(parameters, AttributesNameSpace::GeophysicalFormat));
    }
    // What a drag leaves: new vertices in the scene window, refitted, not stored.
    static void reshape(int storedId, const QVector<QPointF> &vertices)
    {
        static_cast<TDQuadrangleWindowsLayer *>(scene(storedId)->layer())->setVertices(vertices);
        TDWindowsWidgetController::refitGeometry(scene(storedId));
    }
    int storeBand(const QVector<QPointF> &rectangle)
    {
        const int id = storeQuadrangle(QStringLiteral("W1"));
        DBWindow::setControlPoints(static_cast<DBWindow *>(manager()->object(id)->dbObject()),
                                   rectangle);
        manager()->updateObject(id);
        return id;
    }
};

TEST_F(TraceDisplayWindows, AddActionsSwitchToWindowEditingFirst)
{
    // The dialog is dismissed as soon as it shows: nothing is added.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    displayAction(QStringLiteral("Quadrangle Window..."))->trigger();
    EXPECT_EQ(display->editModeIndex(), 1);
    EXPECT_EQ(TDEditMode::currentMode(), TDEditMode::mode(TDNameSpace::EditWindowsMode));
    EXPECT_TRUE(displayAction(QStringLiteral("Edit Windows"))->isChecked());
    EXPECT_TRUE(TDObjectManager::instance()->objects(TDNameSpace::WindowsObject).isEmpty());
}

// Adding while window editing holds an unsaved drag neither asks about it nor throws it away.
TEST_F(TraceDisplayWindows, AddingInWindowEditingKeepsTheUnsavedEdit)
{
    for (const QString &add :
         { QStringLiteral("Quadrangle Window..."), QStringLiteral("Moveout Curve Window...") }) {
        const int id = storeQuadrangle(add.left(1));
        display->setEditMode(1);
        const QVector<QPointF> edited = editVertex(id);
        prompter().boxes.clear();
        prompter().choices = { QMessageBox::No };
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        displayAction(add)->trigger();
        EXPECT_TRUE(prompter().boxes.isEmpty()) << qPrintable(add);
        EXPECT_EQ(display->editModeIndex(), 1) << qPrintable(add);
        EXPECT_EQ(static_cast<TDQuadrangleWindowsLayer *>(scene(id)->layer())->vertices(), edited)
            << qPrintable(add);
        EXPECT_EQ(stored(id), box) << qPrintable(add);
        // Leaving still asks about the edit.
        prompter().choices = { QMessageBox::Yes };
        display->setEditMode(0);
        EXPECT_EQ(prompter().boxes.size(), 1) << qPrintable(add);
        EXPECT_EQ(stored(id), edited) << qPrintable(add);
    }
}

TEST_F(TraceDisplayWindows, LeavingWindowEditingAsksYesStoresNoReverts)
{
    const int id = storeQuadrangle(QStringLiteral("W1"));
    ASSERT_NE(scene(id), nullptr);
    display->setEditMode(1);
    const QVector<QPointF> edited = editVertex(id);

    prompter().choices = { QMessageBox::Yes };
    display->setEditMode(0);
    ASSERT_EQ(prompter().boxes.size(), 1);
    EXPECT_EQ(prompter().boxes[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(prompter().boxes[0].text,
              QStringLiteral("Windows has been edited. Press Yes to save windows. Press No to "
                             "cancel."));
    EXPECT_EQ(stored(id), edited);

    // Back to the first shape, unsaved; No brings the stored one back.
    display->setEditMode(1);
    static_cast<TDQuadrangleWindowsLayer *>(scene(id)->layer())->setVertices(box);
    prompter().boxes.clear();
    prompter().choices = { QMessageBox::No };
    display->saveObjects();
    EXPECT_EQ(prompter().boxes.size(), 1);
    EXPECT_EQ(stored(id), edited);
    const auto *layer = static_cast<TDQuadrangleWindowsLayer *>(scene(id)->layer());
    EXPECT_EQ(layer->vertices(), edited); // reloaded from the store

    // Nothing edited: no question, and outside window editing none either.
    prompter().boxes.clear();
    display->saveObjects();
    display->setEditMode(0);
    editVertex(id);
    display->saveObjects();
    EXPECT_TRUE(prompter().boxes.isEmpty());
}

TEST_F(TraceDisplayWindows, TheQuestionNamesTheCleaningWhenAnAttributeUsesTheWindow)
{
    const int id = storeQuadrangle(QStringLiteral("W1"));
    useInAttribute(id);
    display->setEditMode(1);
    const QVector<QPointF> edited = editVertex(id);
    QSignalSpy cleared(display, &TDDisplay::attributesCleared);
    prompter().choices = { QMessageBox::Yes };
    display->setEditMode(0);
    ASSERT_EQ(prompter().boxes.size(), 1);
    EXPECT_EQ(prompter().boxes[0].text,
              QStringLiteral("Windows has been edited. Press Yes to save windows (and clean "
                             "corresponding attributes). Press No to cancel."));
    EXPECT_EQ(stored(id), edited);
    EXPECT_EQ(cleared.count(), 1);

    // No: the attribute keeps its values, the scene the stored shape.
    display->setEditMode(1);
    editVertex(id);
    reshape(id, box);
    prompter().choices = { QMessageBox::No };
    display->setEditMode(0);
    EXPECT_EQ(prompter().boxes.size(), 2);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(stored(id), edited);
}

// The calculation measures in what was saved: the reflection band after Yes, the quiet band
// the window still has in the store after No.
TEST_F(TraceDisplayWindows, TheCalculationReadsExactlyTheSavedWindow)
{
    const QVector<QPointF> quiet = band(401000, 449000);
    const QVector<QPointF> reflection = band(281000, 359000);
    const int id = storeBand(quiet);
    controllerOf()->revertAll();
    ASSERT_NE(scene(id), nullptr);
    ASSERT_GT(directRms(reflection), 2 * directRms(quiet));

    const struct
    {
        QMessageBox::StandardButton answer;
        QVector<QPointF> expected;
    } cases[] = { { QMessageBox::No, quiet }, { QMessageBox::Yes, reflection } };
    for (const auto &c : cases) {
        display->setEditMode(1);
        reshape(id, reflection);
        prompter().choices = { c.answer };
        display->setEditMode(0);
        EXPECT_EQ(stored(id), c.expected);
        const double expected = directRms(c.expected);
        EXPECT_NEAR(calculatedRms(id), expected, expected * 1e-5) << c.answer;
    }
}

TEST_F(TraceDisplayWindows, ARefusedCreationLeavesNoWindow)
{
    // The name is taken in the store after the dialog listed the names: the store refuses it.
    QTimer::singleShot(0, [this] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        manager()->createObject(DBNameSpace::Window, QStringLiteral("Taken"), project);
        dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditName"))
                ->setText(QStringLiteral("Taken"));
        dialog->findChild<QPushButton *>(QStringLiteral("pPushButtonOk"))->click();
    });
    prompter().choices = { 0, 0 };
    displayAction(QStringLiteral("Quadrangle Window..."))->trigger();
    // The main window reports the store's failure too; the window's own box comes last.
    ASSERT_FALSE(prompter().boxes.isEmpty());
    const QString text = prompter().boxes.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Cannot create window 'Taken': "))) << qPrintable(text);
    EXPECT_GT(text.size(), 31); // the store's reason follows
    EXPECT_TRUE(TDObjectManager::instance()->objects(TDNameSpace::WindowsObject).isEmpty());
    EXPECT_EQ(manager()->objects(DBNameSpace::Window, project, DBNameSpace::AnyState).size(), 1);
}

// L1's offsets run from -275 to 300 over channels 1 to 24; a survey of 40 channels beside it
// from -475 to 500. Windows measure |offset|: 0 to 500.
TEST_F(TraceDisplayTest, TheWindowLimitationRangeSpansEveryDatasetOfTheProject)
{
    importDatasets(project, { writeShotGathers(QStringLiteral("S2.sgy"), 1, 40, 10) },
                   DBNameSpace::Survey);
    openProject();
    const struct
    {
        WindowNameSpace::LimitationType type;
        double minimum;
        double maximum;
    } cases[] = {
        { WindowNameSpace::OffsetLimitation, 0, 500 },
        { WindowNameSpace::ChannelLimitation, 1, 40 },
        { WindowNameSpace::UndefinedLimitation, 7, 8 }, // no word: the outputs stay
    };
    for (const auto &c : cases) {
        double minimum = 7;
        double maximum = 8;
        windowLimitationRange(c.type, minimum, maximum);
        EXPECT_DOUBLE_EQ(minimum, c.minimum) << c.type;
        EXPECT_DOUBLE_EQ(maximum, c.maximum) << c.type;
    }
}

TEST_F(TraceDisplayWindows, TheParameterPaneIsKeptAcrossClosing)
{
    TDWindowsWidgetController *controller = controllerOf();
    controller->setParametersVisible(false);
    display->close();
    {
        QSettings settings = GuiNameSpace::programSettings();
        EXPECT_FALSE(settings.value(QStringLiteral("TraceDisplay/EditWindowsVisibleParameters"),
                                    true)
                             .toBool());
    }
    controller->setParametersVisible(true);
    display->show();
    EXPECT_FALSE(controller->isParametersVisible());
}

TEST_F(TraceDisplayWindows, ResetAndDefaultsGiveTheWindowsTheDefaultSettings)
{
    TDWindowsWidgetController *controller = controllerOf();
    TDMoveoutCurveWindowsSettings changed;
    changed.setMoveoutCurveColor(Qt::red);
    changed.setFill(false);
    display->setMoveoutCurveWindowsSettings(changed);
    EXPECT_EQ(controller->moveoutCurveWindowsSettings()->moveoutCurveColor(), QColor(Qt::red));
    EXPECT_EQ(display->moveoutCurveWindowsSettings().moveoutCurveColor(), QColor(Qt::red));
    controller->quadrangleWindowsSettings()->setFill(false);

    prompter().choices = { QMessageBox::Yes };
    displayAction(QStringLiteral("Reset All Settings"))->trigger();
    EXPECT_EQ(controller->moveoutCurveWindowsSettings()->moveoutCurveColor(), QColor(Qt::green));
    EXPECT_TRUE(controller->moveoutCurveWindowsSettings()->fill());
    EXPECT_TRUE(controller->quadrangleWindowsSettings()->fill());
}

TEST_F(TraceDisplayWindows, ClosingInWindowEditingAsks)
{
    const int id = storeQuadrangle(QStringLiteral("W1"));
    display->setEditMode(1);
    const QVector<QPointF> edited = editVertex(id);
    prompter().choices = { QMessageBox::Yes };
    display->close();
    EXPECT_EQ(prompter().boxes.size(), 1);
    EXPECT_EQ(stored(id), edited);
}

TEST_F(TraceDisplayWindows, DeleteAsksAndRemovesTheStoredWindow)
{
    const int id = storeQuadrangle(QStringLiteral("W1"));
    display->setEditMode(1);
    auto *mode = static_cast<TDEditWindowsMode *>(TDEditMode::mode(TDNameSpace::EditWindowsMode));
    static_cast<TDWindowsWidgetController *>(
            TDObjectWidgetController::controller(TDNameSpace::WindowsObject))
            ->selectObject(scene(id));
    ASSERT_EQ(TDObjectManager::instance()->selectedWindowsObject(), scene(id));

    prompter().choices = { QMessageBox::No };
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    mode->windowsEventHandler()->keyPressEvent(&del);
    EXPECT_EQ(prompter().boxes.size(), 1);
    EXPECT_NE(scene(id), nullptr);
    EXPECT_NE(manager()->object(id), nullptr);

    prompter().choices = { QMessageBox::Yes };
    mode->windowsEventHandler()->keyPressEvent(&del);
    EXPECT_EQ(scene(id), nullptr);
    EXPECT_EQ(manager()->object(id), nullptr);
}

// The trace display showing a shot whose traces all have OFFSET 0 (the line "F" beside "L1").
class OneOffsetShot : public TraceDisplayTest
{
protected:
    void SetUp() override
    {
        TraceDisplayTest::SetUp();
        flat = importDatasets(project, { writeOneOffsetShot(QStringLiteral("F.sgy")) },
                              DBNameSpace::Line)
                   .value(0, -1);
        ASSERT_GE(flat, 0);
        openProject();
        display->show();
        bar = qobject_cast<StatusBar *>(display->statusBar());
        ASSERT_TRUE(bar);
        showShot(flat, 1);
    }

    // Adds a quadrangle window through the display's action, its dialog accepted as it opens.
    QVector<TDObject *> addQuadrangle()
    {
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        displayAction(QStringLiteral("Quadrangle Window..."))->trigger();
        return TDObjectManager::instance()->objects(TDNameSpace::WindowsObject);
    }

    int flat = -1;
    StatusBar *bar = nullptr;
    const QString offsetZero = QStringLiteral("OFFSET 0");
};

// A window added over traces of one OFFSET covers them all or none: the status bar says so and
// names the word that varies, and the window's edge on every trace is drawn as one outline.
// The notice goes with a seismogram whose offsets vary and comes back with the next such one.
TEST_F(OneOffsetShot, AWindowOverTracesOfOneOffsetSaysSoAndDrawsOneOutline)
{
    ASSERT_EQ(TDTraceManager::instance()->traces(TDTraceManager::RawTraces).count(), 24);
    EXPECT_FALSE(bar->message().contains(offsetZero)); // no window yet

    const QVector<TDObject *> windows = addQuadrangle();
    ASSERT_EQ(windows.size(), 1);
    const QString notice = bar->message();
    EXPECT_TRUE(notice.contains(offsetZero)) << qPrintable(notice);
    EXPECT_TRUE(notice.contains(windows.first()->name())) << qPrintable(notice);
    EXPECT_TRUE(notice.endsWith(QStringLiteral("CHAN."))) << qPrintable(notice);
    // The label shows the notice, cut to two lines where the window is narrow (the whole notice is
    // then its tool tip).
    const QString shown = bar->labelText();
    EXPECT_TRUE(notice.simplified().startsWith(shown.left(shown.indexOf(QChar(0x2026))).simplified()))
        << qPrintable(shown);
    const auto *layer = static_cast<const TDWindowsLayer *>(windows.first()->layer());
    EXPECT_GE(layer->polygons().size(), 24);
    EXPECT_EQ(layer->drawnOutlines().size(), 1);

    showShot(line, 2);
    EXPECT_FALSE(bar->message().contains(offsetZero)) << qPrintable(bar->message());
    showShot(flat, 1);
    EXPECT_EQ(bar->message(), notice);
}

// The notice names the windows it is about: it goes with a window switched off in the store and
// comes back with it, names a window renamed in the dock anew, and goes with a window removed.
TEST_F(OneOffsetShot, TheNoticeFollowsTheWindowItNames)
{
    ASSERT_EQ(addQuadrangle().size(), 1);
    TDObjectManager *scene = TDObjectManager::instance();
    const int storedId = scene->objects(TDNameSpace::WindowsObject).first()->parentId();
    const QString notice = bar->message();
    ASSERT_TRUE(notice.contains(offsetZero)) << qPrintable(notice);
    HubObject *stored = manager()->object(storedId);
    for (const bool enabled : { false, true }) {
        stored->setEnabled(enabled);
        manager()->updateObject(storedId);
        EXPECT_EQ(bar->message().contains(offsetZero), enabled) << qPrintable(bar->message());
    }
    const QVector<TDObject *> windows = scene->objects(TDNameSpace::WindowsObject);
    ASSERT_EQ(windows.size(), 1);
    auto *window = static_cast<TDWindowsObject *>(windows.first());
    EXPECT_EQ(bar->message(), notice);

    auto *table = display->findChild<QTableWidget *>(QStringLiteral("pTableWidgetWindows"));
    ASSERT_TRUE(table && table->item(0, 0));
    table->item(0, 0)->setText(QStringLiteral("Renamed"));
    EXPECT_TRUE(bar->message().contains(offsetZero)) << qPrintable(bar->message());
    EXPECT_TRUE(bar->message().contains(QStringLiteral("(Renamed)"))) << qPrintable(bar->message());

    m_environment.prompter.choices = { QMessageBox::Yes };
    static_cast<TDWindowsWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::WindowsObject))
        ->removeObject(window);
    ASSERT_TRUE(scene->objects(TDNameSpace::WindowsObject).isEmpty());
    EXPECT_FALSE(bar->message().contains(offsetZero)) << qPrintable(bar->message());
}

// The vertex nodes of a window over traces of one OFFSET: the fit marks each of the window's four
// vertices on every trace, and the nodes of one vertex at one place of the window's plane are one
// node, where every trace's node made two solid bands over the data. The mouse drags a node
// through the view as on any gather, here and after a split spread is shown.
TEST_F(OneOffsetShot, AWindowOverTracesOfOneOffsetShowsOneNodePerVertex)
{
    const QVector<TDObject *> windows = addQuadrangle(); // editing the windows
    ASSERT_EQ(windows.size(), 1);
    auto *window = static_cast<TDWindowsObject *>(windows.first());
    auto *layer = static_cast<TDQuadrangleWindowsLayer *>(window->layer());
    ASSERT_TRUE(layer->vertexNodes());
    const auto nodeCount = [layer] {
        return layer->vertexNodes()->positions().size()
            + layer->currentVertexNodes()->positions().size();
    };
    EXPECT_EQ(nodeCount(), 4);
    ASSERT_EQ(layer->vertexMarkers().size(), 4);

    // Fitted to a wide view: a pixel is a few hundredths of a trace.
    display->resize(1100, 720);
    display->setFitToView(true);
    QApplication::processEvents();
    GraphicsView *view = display->graphicsView();
    const auto mouse = [view](QEvent::Type type, const QPoint &at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                         : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    };
    // Drags from the node to the pixel of a scene point; where the mouse let go.
    const auto drag = [&](const QPointF &node, const QPointF &target) {
        const QPoint from = view->mapFromScene(node);
        const QPoint to = view->mapFromScene(target);
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
        return view->mapToScene(to);
    };
    const double pixelTime =
        std::abs(view->mapToScene(QPoint(0, 1)).y() - view->mapToScene(QPoint(0, 0)).y());
    // Vertices 0 and 1 at the top: the top node dragged 50 ms up takes vertex 0 there alone.
    const QVector<QPointF> vertices = layer->vertices();
    const TDWindowVertexMarker top = layer->vertexMarkers().first();
    ASSERT_EQ(top.vertexIndex, 0);
    const QPointF up = drag(top.position, top.position - QPointF(0, 50000));
    EXPECT_EQ(layer->currentVertex(), 0);
    const QVector<QPointF> dragged = layer->vertices();
    EXPECT_EQ(dragged.at(0).x(), 0);
    EXPECT_NEAR(dragged.at(0).y(), up.y(), pixelTime);
    EXPECT_NEAR(dragged.at(0).y(), vertices.at(0).y() - 50000, pixelTime);
    EXPECT_EQ(dragged.mid(1), vertices.mid(1));
    EXPECT_EQ(nodeCount(), 4);

    // The split spread of the line (OFFSET 0 on its 12th trace alone) keeps every marker of the
    // fit. Vertex 1's node dragged onto the 16th trace (OFFSET 100), 20 ms down, takes vertex 1
    // there.
    showShot(line, 2);
    const TDWindowVertexMarkers markers = layer->vertexMarkers();
    EXPECT_EQ(markers, static_cast<TDQuadrangleWindowsFitter *>(window->fitter())->vertexMarkers());
    const auto vertex1 =
        std::find_if(markers.begin(), markers.end(),
                     [](const TDWindowVertexMarker &marker) { return marker.vertexIndex == 1; });
    ASSERT_NE(vertex1, markers.end());
    ASSERT_EQ(vertex1->position.x(), 12 * TDNameSpace::TraceSpacing);
    const QPointF there = drag(vertex1->position, QPointF(16 * TDNameSpace::TraceSpacing,
                                                          vertex1->position.y() + 20000));
    EXPECT_EQ(layer->vertices().at(1).x(), 100);
    EXPECT_NEAR(layer->vertices().at(1).y(), there.y(), pixelTime);
    EXPECT_EQ(layer->vertices().at(0), dragged.at(0));
}

} // namespace
