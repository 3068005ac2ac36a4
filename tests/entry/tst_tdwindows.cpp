// Attribute time windows in the trace display window over a project: the edit mode and its
// add actions, the save question when window editing ends, and Delete.
#include "tdwindowfixture.h"

#include <dbwindow.h>
#include <hubobject.h>
#include <sstable.h>
#include <tddisplay.h>
#include <tdeditmode.h>
#include <tdeditwindowseventhandler.h>
#include <tdeditwindowsmode.h>
#include <tdnamespace.h>
#include <tdobjectmanager.h>
#include <tdquadranglewindowslayer.h>
#include <tdwindowsobject.h>
#include <tdwindowswidgetcontroller.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

const QVector<QPointF> box { { 100, 100000 }, { 300, 100000 }, { 300, 200000 }, { 100, 200000 } };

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

} // namespace
