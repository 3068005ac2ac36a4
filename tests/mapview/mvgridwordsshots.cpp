// Pictures of the geometry-attribute word dialogs and the Bin Attributes window for a look by eye. Writes PNGs into the folder
// given (default "mvgridwords").
//   cmake --build build --target mvgridwordsshots && xvfb-run -a build/bin/mvgridwordsshots [FOLDER]
#include "mapviewfakes.h"
#include "mvrolefakes.h"

#include <dockwidget.h>
#include <geometryattributesparameters.h>
#include <mvbinattributesobject.h>
#include <mvbinattributeswidgetcontroller.h>
#include <mvgeometryattributesmanager.h>
#include <mvobjectmanager.h>
#include <mvaddgeometryattributeworddialog.h>
#include <mvgeometryattributesparametersdialog.h>
#include <negativelineedit.h>
#include <offsetlimitationparameters.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>

namespace {

// Waits 50 ms with the event loop running, so that layout and painting settle before the grab. The
// result feeds the exit code of main().
bool save(QWidget *widget, const QDir &folder, const QString &name)
{
    widget->show();
    QTest::qWait(50);
    const QString path = folder.filePath(name);
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// The window after picking a bin with values and a rose of spokes every 15 degrees.
bool binAttributesShots(const QDir &folder)
{
    // Declared first, so the attribute file and the grid written into it outlast the window, the
    // controller and the fake roles.
    QTemporaryDir dir;
    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
    store->setFileName(dir.filePath(QStringLiteral("p.gaf")));
    store->open();
    store->setFormat(GeometryAttributesNameSpace::standartFormat());
    store->setParameters(GeometryAttributesParameters::standartParameters());
    MVRoleFakes::FakeRoleFamilies roles;
    // This type gets the real MVBinAttributesObject, as its window is what the pictures are about,
    // while the grid comes from the fake roles. The factory has to be registered before
    // createObject() asks for the type below.
    MVObjectManager::registerObjectType(
        MVNameSpace::BinAttributesObject, [](int id, int parentId, MVObjectSettings *) {
            return new MVBinAttributesObject(id, parentId);
        });
    MVFakes::FakeMapWindow window;
    MVObjectManager *manager = MVObjectManager::create(&window);
    MVBinAttributesWidgetController controller(&window);
    manager->createObject(MVNameSpace::BinAttributesObject, -1);
    MVObject *grid = manager->createObject(MVNameSpace::GeometryAttributesObject, -1);
    // The first braces are the values by word name; the second, empty ones are the roses, which
    // the loop below fills.
    MVRoleFakes::FakeBin bin { { { "Fold", 48.0f },
                                 { "MinOffset", 112.5f },
                                 { "MaxOffset", 3410.25f } },
                               {} };
    // Gives 24 spokes from 0 to 345 degrees. The offset is 1500 at 0 and 180 degrees, 2250 at 30
    // and 3000 at 90 and 270; abs() keeps the lower half from shrinking below 1500.
    for (int angle = 0; angle < 360; angle += 15)
        bin.roses[QStringLiteral("OffsetRose")].append(
            { float(1500.0 + 1500.0 * std::abs(std::sin(angle * M_PI / 180.0))), angle });
    QStringList words;
    for (const GeoWord &word : store->format())
        words << word.name();
    // The cast relies on the fake roles having made this layer. The grid is written before
    // binChanged(), so the bin's data is there when the controller is told of it.
    dynamic_cast<MVRoleFakes::FakeGridLayer *>(grid->layer())
        ->write(dir.filePath(QStringLiteral("grid")), words, { QStringLiteral("OffsetRose") },
                { bin });
    // Called directly in place of a pick on the map. The polygon is a 50 by 50 cell centred on the
    // origin.
    controller.binChanged(grid->id(), QPolygonF(QRectF(-25, -25, 50, 50)));
    DockWidget *dock = controller.dock();
    // Floating makes the dock a window of its own, so the size set next is not dictated by a main
    // window's layout.
    dock->setFloating(true);
    dock->resize(400, 360);
    bool ok = save(dock, folder, QStringLiteral("binattributes-values.png"));
    dock->widget()->findChild<QTabWidget *>()->setCurrentIndex(1);
    // save() stands left of && so that it runs even after an earlier failure; the other way round,
    // one failed picture would skip the rest.
    ok = save(dock, folder, QStringLiteral("binattributes-rose.png")) && ok;
    // The grid is removed while the manager's window, the controller and the temporary folder
    // still exist.
    manager->removeObject(grid->id());
    return ok;
}

} // namespace

// Returns 1 if any picture could not be saved, though the remaining ones are still attempted.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("mvgridwords"));
    QDir().mkpath(folder.path());
    bool ok = true;

    MVAddGeometryAttributeWordDialog add;
    add.setWindowTitle(QStringLiteral("Add Geometry Attribute"));
    // Makes "Fold" a refused name. The first picture has a free name in the field and the second
    // the refused one, so the two show both states of the dialog.
    add.setNegative({ QStringLiteral("Fold") });
    add.findChild<NegativeLineEdit *>(QStringLiteral("pLineEditName"))
        ->setText(QStringLiteral("Far offset rose"));
    ok = save(&add, folder, QStringLiteral("addword.png")) && ok;
    add.findChild<NegativeLineEdit *>(QStringLiteral("pLineEditName"))
        ->setText(QStringLiteral("Fold"));
    ok = save(&add, folder, QStringLiteral("addword-taken.png")) && ok;

    GeometryAttributesParameters words = GeometryAttributesParameters::standartParameters();
    // The entry is a pointer into the set, so the edits below change words itself and have to come
    // before the set is handed to the dialog. The cast relies on "Fold" having offset limits.
    auto *fold = static_cast<OffsetLimitationParameters *>(words[QStringLiteral("Fold")]);
    fold->setEnableOffsetLimitation(true);
    fold->setMinimumOffset(500.0f);
    fold->setMaximumOffset(3500.0f);
    MVGeometryAttributesParametersDialog parameters;
    parameters.setWindowTitle(QStringLiteral("Geometry Attributes Configuration"));
    parameters.setFormatAndParameters(GeometryAttributesNameSpace::standartFormat(), words);
    ok = save(&parameters, folder, QStringLiteral("parameters-common.png")) && ok;
    // The three pictures come from one dialog, each building on the state left by the one before,
    // so the order of these steps matters.
    parameters.findChild<QTabBar *>(QStringLiteral("pTabBar"))->setCurrentIndex(1);
    ok = save(&parameters, folder, QStringLiteral("parameters-offsets.png")) && ok;
    parameters.findChild<QListWidget *>(QStringLiteral("pListWidget"))->setCurrentRow(1);
    ok = save(&parameters, folder, QStringLiteral("parameters-plain.png")) && ok;
    words = parameters.parameters();
    words.deleteAll();
    ok = binAttributesShots(folder) && ok;
    return ok ? 0 : 1;
}
