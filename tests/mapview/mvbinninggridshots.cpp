// The binning grids for a look by eye: the map window over an SPS set and a grid turned by 30
// degrees, calculated; the fold colour map with the grid's page and the colour-map page, and
// the offset roses zoomed in, the edit mode's hint with its rotate cursor, and a chosen bin in
// the Bin Attributes window. Saves "mv-grid-fold.png", "mv-grid-page.png",
// "mv-grid-colormap-page.png", "mv-grid-roses.png", "mv-grid-edit-mode.png",
// "mv-grid-rotate-cursor.png", "mv-grid-bin-values.png" and "mv-grid-bin-rose.png" into the
// folder VELMORA_SHOTS names.
// Run it under xvfb-run; not a test.
#include "mvspsfixture.h"
#include "spsfixtures.h"

#include <dbbinninggrid.h>
#include <dockwidget.h>
#include <geometryattributesnamespace.h>
#include <graphicsview.h>
#include <mvbinattributeswidgetcontroller.h>
#include <mvcommongeometryattributessettings.h>
#include <mvgeometryattributescalculator.h>
#include <mvgeometryattributeseventhandler.h>
#include <mvgeometryattributeslayer.h>
#include <mvgeometryattributesmanager.h>
#include <mvgeometryattributesobject.h>
#include <mvhistogrampagecontroller.h>
#include <mvobjectmanager.h>
#include <shotsupport.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>

using SpsFixtures::pointRecord;
using SpsFixtures::relationRecord;

namespace {

// Eight receiver lines of 40 points 25 m apart, 100 m between lines; shots on four lines
// between them, each recorded by every receiver of the four nearest lines.
QList<QList<QByteArray>> survey()
{
    // Receiver points, shot points and relations, returned in that order, which importSps is given
    // them in. The receivers are 8 x 40 = 320 points, with x from 1000 to 1975 and y from 1000 to
    // 1700.
    QList<QByteArray> r, s, x;
    for (int line = 1; line <= 8; ++line)
        for (int point = 101; point <= 140; ++point)
            r.append(pointRecord('R', QString::number(line), QString::number(point),
                                 QString::number(1000 + 25 * (point - 101)),
                                 QString::number(1000 + 100 * (line - 1))));
    int record = 1;
    for (int line = 1; line <= 4; ++line)
        for (int point = 201; point <= 216; ++point) {
            const QString sourceLine = QString::number(10 + line);
            const QString sourcePoint = QString::number(point);
            // Shots start 10 m off the first receiver and step 60 m, so x runs from 1010 to 1910.
            // The lines lie at y 1050, 1250, 1450 and 1650, each halfway between two receiver
            // lines.
            s.append(pointRecord('S', sourceLine, sourcePoint,
                                 QString::number(1010 + 60 * (point - 201)),
                                 QString::number(1050 + 200 * (line - 1))));
            const int first = qMax(1, 2 * line - 2);
            for (int receiverLine = first; receiverLine <= qMin(8, first + 3); ++receiverLine)
                x.append(relationRecord(record, sourceLine, sourcePoint, 1, 40,
                                        QString::number(receiverLine), "101", "140"));
            // One number for each shot, shared by its relation records: 1 to 64 over the whole
            // survey.
            ++record;
        }
    return { r, s, x };
}

} // namespace

// Adds nothing to the SPS fixture but a suite name; the test therefore sets the store's words and
// builds its grid itself.
class MVBinningGridShots : public MVSpsTest
{
};

TEST_F(MVBinningGridShots, GridsOnTheMap)
{
    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
    // Set before the calculation, because the calculator further down takes its words and
    // parameters from this store.
    store->setFormat(GeometryAttributesNameSpace::standartFormat());
    store->setParameters(GeometryAttributesParameters::standartParameters());
    const QList<QList<QByteArray>> files = survey();
    ASSERT_TRUE(importSps("Survey", files.at(0), files.at(1), files.at(2)));
    HubObject *object = createWithFolder(DBNameSpace::BinningGrid, "Bins", projectId);
    auto *record = dynamic_cast<DBBinningGrid *>(object->dbObject());
    // 14 by 20 cells of 50 m make a grid of 700 by 1000 m, before it is turned by 30 degrees.
    record->setRowCount(14);
    record->setColumnCount(20);
    record->setCellSize(QSizeF(50.0, 50.0));
    record->setBindingPoint(QPointF(1150.0, 850.0));
    record->setRotationAngle(30.0);
    ASSERT_TRUE(manager->updateObject(object->objectId()));
    manager->openObject(object->objectId());

    MVGeometryAttributesCalculator calculator;
    calculator.setObjectId(projectId);
    calculator.setFormat(store->format());
    calculator.setParameters(store->parameters());
    ASSERT_TRUE(calculator.execute(nullptr));
    MVObject *grid = MVObjectManager::instance()->object(MVNameSpace::GeometryAttributesObject,
                                                         object->objectId());
    ASSERT_TRUE(grid);
    // The values are new, so the layer is told to refresh before the window is grabbed.
    MVObjectManager::instance()->updateLayer(grid->id(), MVNameSpace::Modify);

    window()->show();
    QCoreApplication::processEvents();
    // The size is settled, and its events handled, before the view rectangle is set: fitting with
    // the aspect ratio kept depends on the view's size.
    window()->resize(1200, 800);
    QCoreApplication::processEvents();
    auto *common = static_cast<MVCommonGeometryAttributesSettings *>(
        MVObjectManager::instance()->commonSettings(MVNameSpace::GeometryAttributesObject));
    auto *histograms = dynamic_cast<MVHistogramPageController *>(
        MVObjectWidgetController::commonController(MVNameSpace::GeometryAttributesObject));
    ASSERT_TRUE(histograms);
    // Comes after the calculation, so that the ranges can be taken from the calculated values.
    histograms->updateRanges();
    MVObjectManager::instance()->activateObject(grid->id());
    MVObjectManager::instance()->view()->setViewRect(QRectF(700, 700, 1500, 1300),
                                                     Qt::KeepAspectRatio, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-grid-fold"));

    // A bare stack on the test's own stack frame, in which the controller shows its page so it can
    // be grabbed without the window. The page has to be taken out again before the test ends.
    QStackedWidget gridStack;
    gridStack.resize(300, 420);
    MVObjectWidgetController::controller(MVNameSpace::GeometryAttributesObject)
        ->showSettings(&gridStack);
    EXPECT_TRUE(TestSupport::grabShot(&gridStack, "mv-grid-page"));
    gridStack.findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    EXPECT_TRUE(TestSupport::grabShot(&gridStack, "mv-grid-page-settings"));

    QStackedWidget commonStack;
    commonStack.resize(340, 330);
    MVObjectWidgetController::commonController(MVNameSpace::GeometryAttributesObject)
        ->showSettings(&commonStack);
    EXPECT_TRUE(TestSupport::grabShot(&commonStack, "mv-grid-colormap-page"));

    const QString rose =
        GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::OffsetRoseWord);
    QComboBox *words = commonStack.findChild<QComboBox *>("comboBoxAttributeName");
    // The word is looked up by the item's data, so neither the shown text nor the position in the
    // list matters; a missing word would give -1 and clear the choice.
    words->setCurrentIndex(words->findData(rose));
    common->setOffsetRoseColor(rose, Qt::darkBlue);
    common->setBinColor(rose, QColor(255, 250, 220));
    MVObjectManager::instance()->updateLayers(MVNameSpace::GeometryAttributesObject,
                                              MVNameSpace::Modify);
    // Zooms in to 300 by 200 m, about six by four cells of 50 m, so that single roses can be made
    // out.
    MVObjectManager::instance()->view()->setViewRect(QRectF(1300, 1150, 300, 200),
                                                     Qt::KeepAspectRatio, false);
    QCoreApplication::processEvents();
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-grid-roses"));
    EXPECT_TRUE(TestSupport::grabShot(&commonStack, "mv-grid-rose-page"));

    // Edit mode 7 with Ctrl over the turned grid: the hint in the status bar, the rotate cursor
    // (saved four times enlarged, since a grab leaves the pointer out).
    auto *layer = dynamic_cast<MVGeometryAttributesLayer *>(grid->layer());
    // The grid's rectangle is in the layer's own coordinates, and the transform takes its centre
    // to the map, where the mouse events below need it. The centre stays inside the grid whatever
    // the angle.
    const QPointF middle = layer->transform().map(layer->gridRect().center());
    MVObjectManager::instance()->view()->setViewRect(QRectF(700, 700, 1500, 1300),
                                                     Qt::KeepAspectRatio, false);
    action("Edit Binning Grids")->setChecked(true);
    mouse(QEvent::MouseMove, Qt::NoButton, middle, Qt::ControlModifier);
    // Qt reports this shape for a cursor made from a picture; a standard shape would have no
    // pixmap to draw below.
    EXPECT_EQ(viewport()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-grid-edit-mode"));
    QImage cursor(96, 96, QImage::Format_ARGB32);
    // A new image holds undefined pixels, and the plain ground also shows through where the cursor
    // is transparent.
    cursor.fill(QColor(200, 220, 200));
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&cursor);
        painter.drawPixmap(cursor.rect(), viewport()->cursor().pixmap());
    }
    EXPECT_TRUE(cursor.save(QDir(TestSupport::shotFolder()).filePath("mv-grid-rotate-cursor.png")));
    // The edit mode is switched off before the next mode goes on, so the click below is not taken
    // as an edit of the grid.
    action("Edit Binning Grids")->setChecked(false);

    // A bin in the grid's middle chosen in mode 9: its values, then its rose.
    action("Bin Attributes")->setChecked(true);
    // Press and release at the same point with no move between them, hence a click and not a drag.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, middle);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, middle);
    auto *bins = dynamic_cast<MVBinAttributesWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::BinAttributesObject));
    ASSERT_TRUE(bins);
    bins->dock()->resize(320, 320);
    EXPECT_TRUE(TestSupport::grabShot(bins->dock(), "mv-grid-bin-values"));
    bins->dock()->findChild<QTabWidget *>("tabWidget")->setCurrentIndex(1);
    EXPECT_TRUE(TestSupport::grabShot(bins->dock(), "mv-grid-bin-rose"));
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-grid-bin-outline"));
    action("Bin Attributes")->setChecked(false);

    // Each stack is a local that deletes its children when it goes, while the pages belong to
    // controllers that may show them again. removeWidget takes a page out of the layout but leaves
    // the stack as its parent, so the parent is cleared as well.
    for (QStackedWidget *stack : { &gridStack, &commonStack }) {
        QWidget *page = stack->currentWidget();
        stack->removeWidget(page);
        page->setParent(nullptr);
    }
}
