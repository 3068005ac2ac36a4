/*
 * Turns record lines given by a test into SPS sets, by writing them to text files and running the
 * program's importer on them, and shows the result on the map window. The window is made before
 * the project opens, and the imported sets become children of that project. The view is set up at
 * a fixed window size, so that scene points fall on the same pixels in each run.
 */
#include "mvspsfixture.h"

#include "spsfixtures.h"

#include <geopointfile.h>
#include <graphicsview.h>
#include <hubsps.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>
#include <mvobjectmanager.h>

#include <QDockWidget>
#include <QTest>

void MVSpsTest::SetUp()
{
    MVViewTest::SetUp();
    ASSERT_TRUE(work.isValid());
    window();
    projectId = openProject();
}

void MVSpsTest::TearDown()
{
    // The base class drops the window again, which does nothing once the pointer is empty.
    dropWindow();
    MVViewTest::TearDown();
}

HubSps *MVSpsTest::importSps(const QString &name, const QList<QByteArray> &r,
                             const QList<QByteArray> &s, const QList<QByteArray> &x)
{
    auto text = [&](const char *kind, const QList<QByteArray> &lines) {
        // An empty list writes no file and gives no file name. Otherwise the kind is the suffix:
        // "Survey" and "r" give "Survey.r".
        if (lines.isEmpty())
            return QStringList();
        const QString path = work.filePath(QStringLiteral("%1.%2").arg(name, kind));
        SpsFixtures::writeFile(path, SpsFixtures::join(lines));
        return QStringList { path };
    };
    HubSpsImporter importer;
    importer.setName(name);
    importer.setParentId(projectId);
    importer.setRFileNames(text("r", r));
    importer.setSFileNames(text("s", s));
    importer.setXFileNames(text("x", x));
    importer.setRFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind));
    importer.setSFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind));
    importer.setXFormat(HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
    if (!importer.execute(nullptr) || !importer.createdObject())
        return nullptr;
    auto *sps = static_cast<HubSps *>(manager->object(importer.createdObject()->objectId()));
    // The set is opened only if the import did not leave it open; the check after it turns a
    // failed opening into null.
    if (!sps->isOpen())
        manager->openObject(sps->objectId());
    return sps->isOpen() ? sps : nullptr;
}

void MVSpsTest::showOn(const QRectF &rect)
{
    window()->show();
    // The docks would leave the map a strip of the offscreen screen.
    for (QDockWidget *dock : window()->findChildren<QDockWidget *>())
        dock->hide();
    // The first show restores a small window whose width follows the tool bars: a fixed size
    // keeps the map's pixels the same whichever families show their commands.
    window()->resize(600, 400);
    // Lets the pending show and resize events run first, because fitting the rectangle depends on
    // the viewport's size.
    QTest::qWait(20);
    MVObjectManager::instance()->view()->setViewRect(rect, Qt::KeepAspectRatio, false);
    QCoreApplication::processEvents();
}

MVObject *MVSpsTest::spsObject(MVNameSpace::ObjectType type, int spsId)
{
    return MVObjectManager::instance()->object(type, spsId);
}
