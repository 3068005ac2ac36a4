#include "jobsfixture.h"

#include <hubbody.h>
#include <hubobject.h>
#include <sssettingsreader.h>
#include <sssettingswriter.h>

#include <QBuffer>
#include <QTimer>

namespace {

// What a settings body holds.
struct StoredSettings
{
    bool applyJob;
    bool showVerdict;
    SSRealTimeMonitoringParameters monitoring;
    int rowHeight;
};

StoredSettings storedSettings(const HubBody *body)
{
    QByteArray bytes = body->data().toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    SSSettingsReader reader(&buffer);
    reader.read();
    return { reader.applyJob(), reader.showMessageInTraceDisplay(),
             reader.realTimeMonitoringParameters(), reader.tableSettings().rowHeight() };
}

} // namespace

TEST_F(JobProject, SettingsRoundTripThroughTheProject)
{
    SSRealTimeMonitoringParameters monitoring;
    monitoring.setMonitoringPath(QStringLiteral("/in"));
    monitoring.setStoragePath(QStringLiteral("/keep"));
    monitoring.setStorageMaximumSize(3000000000LL);
    // No body yet: closing creates it with the current values.
    action(QStringLiteral("Apply Processing"))->setChecked(true);
    window->tableWidget()->setRowHeight(33);
    window->closeProject(project);
    HubObject *object = manager()->object(DBNameSpace::Body, "SpreadSheetSettings", project);
    ASSERT_TRUE(object);
    auto *body = static_cast<HubBody *>(object);
    EXPECT_EQ(body->dataType(), DBNameSpace::SettingsBody);
    const StoredSettings created = storedSettings(body);
    EXPECT_TRUE(created.applyJob);
    EXPECT_TRUE(created.showVerdict);
    EXPECT_EQ(created.rowHeight, 33);
    // A stored body with other values and a large storage limit comes back unchanged.
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        SSSettingsWriter writer(&buffer);
        writer.setApplyJob(false);
        writer.setShowMessageInTraceDisplay(false);
        writer.setRealTimeMonitoringParameters(monitoring);
        SSTableSettings table;
        table.setRowHeight(0);
        writer.setTableSettings(table);
        ASSERT_TRUE(writer.write());
        body->setData(QString::fromUtf8(buffer.data()));
        ASSERT_TRUE(manager()->updateObject(body->objectId()));
    }
    window->openProject(project);
    EXPECT_FALSE(window->isApplyProcessingChecked());
    EXPECT_EQ(window->tableSettings().rowHeight(), 10);
    window->closeProject(project);
    const StoredSettings written = storedSettings(body);
    EXPECT_FALSE(written.applyJob);
    EXPECT_FALSE(written.showVerdict);
    EXPECT_EQ(written.monitoring.storageMaximumSize(), 3000000000LL);
    EXPECT_EQ(written.monitoring.monitoringPath(), QStringLiteral("/in"));
    EXPECT_EQ(written.monitoring.storagePath(), QStringLiteral("/keep"));
    EXPECT_EQ(written.rowHeight, 10);
}

TEST_F(JobProject, AProjectWithoutSettingsKeepsTheCurrentValues)
{
    action(QStringLiteral("Apply Processing"))->setChecked(true);
    window->tableWidget()->setRowHeight(27);
    window->closeProject(project);
    const int other = createProject("Q");
    window->openProject(other);
    EXPECT_TRUE(window->isApplyProcessingChecked());
    EXPECT_EQ(window->tableSettings().rowHeight(), 27);
    window->closeProject(other);
    EXPECT_TRUE(manager()->object(DBNameSpace::Body, "SpreadSheetSettings", other));
}

// The store is gone while a project is open: closing it on the way out asks the store nothing
// more, and the program ends after one box.
TEST_F(JobProject, AStoreFailureWithAProjectOpenEndsAfterOneBox)
{
    QTimer::singleShot(0, [this] {
        m_server.kill();
        manager()->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState);
    });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    EXPECT_EQ(m_environment.prompter.boxes[0].title, QStringLiteral("Error"));
    EXPECT_FALSE(attributes()->isOpen());
}

// The settings are not written once the store has failed, even while it would still take them:
// on the way out a write to a gone store would block the exit.
TEST_F(JobProject, AStoreFailureWritesNoSettings)
{
    ASSERT_FALSE(manager()->object(DBNameSpace::Body, "SpreadSheetSettings", project));
    QTimer::singleShot(0, [] { emit manager()->failed(); });
    EXPECT_EQ(QCoreApplication::exec(), 1);
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    // The project was closed on the failure, which is when its settings would be written.
    EXPECT_FALSE(attributes()->isOpen());
    for (HubObject *object : manager()->objects(DBNameSpace::Body, project, DBNameSpace::AnyState))
        EXPECT_NE(object->name(), QStringLiteral("SpreadSheetSettings"));
    EXPECT_FALSE(manager()->object(DBNameSpace::Body, "SpreadSheetSettings", project));
}
