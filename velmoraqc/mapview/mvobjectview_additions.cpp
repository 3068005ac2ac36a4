/*
 * Adds a new basemap or binning grid to the project and shows it at the top of its kind in the
 * tree. Both additions take the same path: a dialog gives the name, a map object is created
 * without a project record, its values are set, and a record is created and given the same values.
 * The record is then opened, bound to the map object through its id and stored. Once the map
 * object exists, a later failure goes through undoAddition, which also restores the cursor, while
 * success ends in putFirst.
 */
#include "mvobjectview.h"

#include "mvdialogrunner.h"
#include "mvnewbasemap.h"
#include "mvnewbinninggrid.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectviewitem.h"
#include "mvobjectviewwindow.h"
#include "mvselectfiledialog.h"

#include <busycursor.h>
#include <dbbasemap.h>
#include <dbbinninggrid.h>
#include <dbmanager.h>
#include <enternamedialog.h>
#include <filesystemnamespace.h>
#include <guinamespace.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubobjectoperations.h>
#include <objectname.h>
#include <prompter.h>
#include <rectfunctions.h>
#include <staysontopguard.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QToolButton>

// Moves the item only when it sits under a group item; a top-level item keeps its place and is
// just made current.
void MVObjectView::putFirst(MVObject *object)
{
    MVObjectViewItem *added = item(object->id(), object->type());
    if (added && added->parent()) {
        // Taking out an item can change the tree's current item. The tree's signals stay blocked
        // until the item is back, and setCurrentObject below then settles the current item on the
        // finished order.
        const QSignalBlocker blocker(m_tree);
        QTreeWidgetItem *parent = added->parent();
        parent->takeChild(parent->indexOfChild(added));
        parent->insertChild(0, added);
    }
    // Tree order is stacking order, so the layers' z values must follow the move.
    updateZValues();
    setCurrentObject(object->id());
}

// Expects exactly one override cursor to be set and removes it, so callers return straight
// afterwards without restoring it. The map object must not be used after this call.
void MVObjectView::undoAddition(MVObject *object, DBNameSpace::ObjectType type,
                                const QString &message)
{
    // Closing a bound record removes its map object too.
    const int id = object->id();
    HubObjectManager *hub = HubObjectManager::instance();
    // A store that failed half way may hold the record all the same.
    if (HubObject *record = hub->object(type, object->name(), hub->currentProjectId())) {
        // The path is read before the removal, because the record may not be there to ask
        // afterwards. The folder is deleted here only if removeObject fails.
        const QString folder = record->internalPath();
        if (!removeObject(record) && !folder.isEmpty() && QFileInfo(folder).isDir())
            FileSystemNameSpace::rmdir(folder);
    }
    // Goes by the id saved at the start, since the object itself may already have gone with its
    // record.
    m_manager->removeObject(id);
    QApplication::restoreOverrideCursor();
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), message, { tr("OK") });
}

void MVObjectView::addBasemap()
{
    // Set before the dialog opens, so a click on the button repeats the kind chosen last even if
    // that dialog was cancelled.
    m_add->setDefaultAction(m_addBasemap);
    const StaysOnTopGuard guard(this);
    HubObjectManager *hub = HubObjectManager::instance();
    const int project = hub->currentProjectId();
    MVSelectFileDialog dialog(this);
    dialog.setCompleterWords(GuiNameSpace::sortedUsedWords());
    dialog.setNegative(hub->objectNames(DBNameSpace::Basemap, project));
    dialog.setPath(m_window ? m_window->basemapPath() : QString());
    dialog.setFilter(tr("Image files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)"));
    dialog.setWindowTitle(tr("Add Basemap"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;

    // From here on each way out has to restore the cursor, either directly or through
    // undoAddition.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QPixmap pixmap(QDir::fromNativeSeparators(dialog.fileName()));
    if (pixmap.isNull()) {
        QApplication::restoreOverrideCursor();
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                     tr("Cannot open image file '%1'").arg(dialog.fileName()),
                                     { tr("OK") });
        return;
    }
    // The parent id -1 stands until the record exists and setParentId binds the two.
    MVObject *object = m_manager->createObject(MVNameSpace::BasemapObject, -1);
    if (!object) {
        QApplication::restoreOverrideCursor();
        return;
    }
    auto *basemap = dynamic_cast<MVNewBasemap *>(object);
    if (basemap)
        basemap->setName(dialog.name());

    // Images beyond 2048 pixels a side are scaled down to fit.
    const double sx = pixmap.width() > 0 ? 2048.0 / pixmap.width() : 0.0;
    const double sy = pixmap.height() > 0 ? 2048.0 / pixmap.height() : 0.0;
    // The smaller factor is used for both sides, which keeps the proportions. A 4096 x 1024 image
    // gives 0.5 and 2.0 and becomes 2048 x 512; a 1024 x 512 image gives 2.0 and 4.0 and stays as
    // it is.
    if (sx < 1.0 || sy < 1.0) {
        const double factor = std::min(sx, sy);
        pixmap = pixmap.scaled(int(pixmap.width() * factor), int(pixmap.height() * factor),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (basemap)
        basemap->setPixmap(pixmap);

    // The image is centred in the view at half its width, with the height following from the
    // image's proportions. For a view at 0, 0 of 1000 x 800 and a 2048 x 512 image, the rectangle
    // is 500 x 125 at 250, 337.5.
    const QRectF view = m_window ? m_window->viewRect() : QRectF();
    const double width = view.width() / 2;
    const double height = pixmap.width() > 0 ? pixmap.height() * width / pixmap.width() : 0.0;
    const QRectF rect(view.x() + view.width() / 4, view.y() + view.height() / 2 - height / 2,
                      width, height);
    const QVector<QPointF> vertexes { rect.topLeft(), rect.topRight(), rect.bottomRight(),
                                      rect.bottomLeft() };
    if (basemap) {
        basemap->setInitRect(rect);
        basemap->setVertexes(vertexes);
    }

    HubObject *record = hub->createObject(DBNameSpace::Basemap, object->name(), project);
    if (!record) {
        undoAddition(object, DBNameSpace::Basemap, hub->dbManager()->lastError());
        return;
    }
    // The cast relies on the record having been created with the Basemap type just above.
    auto *stored = static_cast<DBBasemap *>(record->dbObject());
    stored->setName(object->name());
    stored->setInitRect(rect);
    stored->setVertexes(vertexes);
    const QString imageFile = stored->fileName();
    // The folder must come first, as saving a pixmap does not create directories. What is stored
    // is the scaled image, as PNG whatever the source format.
    if (!QDir().mkpath(record->internalPath()) || !pixmap.save(imageFile, "PNG")) {
        undoAddition(object, DBNameSpace::Basemap, tr("Cannot save image file '%1'").arg(imageFile));
        return;
    }
    record->open();
    object->setParentId(record->objectId());
    if (!hub->updateObject(record->objectId())) {
        undoAddition(object, DBNameSpace::Basemap, hub->dbManager()->lastError());
        return;
    }
    // The name and path are remembered only after the record has been stored, so a failed addition
    // leaves neither behind.
    GuiNameSpace::appendUsedWord(dialog.name());
    if (m_window) {
        m_window->setBasemapPath(dialog.path());
        m_window->setBasemapModeChecked(true);
    }
    putFirst(object);
    QApplication::restoreOverrideCursor();
}

void MVObjectView::addBinningGrid()
{
    m_add->setDefaultAction(m_addBinningGrid);
    const StaysOnTopGuard guard(this);
    HubObjectManager *hub = HubObjectManager::instance();
    const int project = hub->currentProjectId();
    const QStringList names = hub->objectNames(DBNameSpace::BinningGrid, project);
    QString proposed;
    // The empty start value forces a first pass. With "Grid 1" and "Grid 2" taken, the loop stops
    // at "Grid 3".
    for (int n = 1; proposed.isEmpty() || names.contains(proposed, Qt::CaseSensitive); ++n)
        proposed = tr("Grid %L1").arg(n);
    EnterNameDialog dialog(proposed, names, GuiNameSpace::sortedUsedWords(), objectNamePattern,
                           this);
    dialog.setPatternRule(objectNameRule());
    dialog.setWindowTitle(tr("Add Binning Grid"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    // Created before the busy cursor is set, so the return on null has no cursor to restore.
    MVObject *object = m_manager->createObject(MVNameSpace::GeometryAttributesObject, -1);
    if (!object)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto *grid = dynamic_cast<MVNewBinningGrid *>(object);
    if (grid)
        grid->setName(dialog.name());

    const QRectF area = upRect(m_window ? m_window->viewRect() : QRectF(), 0.8, 0.8, 100.0, 100.0);
    QSizeF cell(50.0, 50.0);
    // The division is cut to whole cells: a height of 230 gives 4 rows of 50. A height of 30 would
    // give none, so it becomes a single row 30 high. Columns are worked out likewise and
    // independently.
    int rows = int(area.height() / 50.0);
    if (rows == 0) {
        rows = 1;
        cell.setHeight(area.height());
    }
    int columns = int(area.width() / 50.0);
    if (columns == 0) {
        columns = 1;
        cell.setWidth(area.width());
    }
    if (grid) {
        grid->setRowCount(rows);
        grid->setColumnCount(columns);
        grid->setCellSize(cell);
        grid->setBindingPoint(area.topLeft());
    }

    HubObject *record = hub->createObject(DBNameSpace::BinningGrid, object->name(), project);
    if (!record) {
        undoAddition(object, DBNameSpace::BinningGrid, hub->dbManager()->lastError());
        return;
    }
    // The record gets the same rows, columns, cell size and binding point as the map object, so
    // the two agree once bound.
    auto *stored = static_cast<DBBinningGrid *>(record->dbObject());
    stored->setName(object->name());
    stored->setRowCount(rows);
    stored->setColumnCount(columns);
    stored->setCellSize(cell);
    stored->setBindingPoint(area.topLeft());
    if (!QDir().mkpath(record->internalPath())) {
        undoAddition(object, DBNameSpace::BinningGrid,
                     tr("Cannot create folder '%1'").arg(record->internalPath()));
        return;
    }
    record->open();
    // Replaces the -1 given at creation, and comes before updateObject so that the map object is
    // already bound when the record is stored.
    object->setParentId(record->objectId());
    if (!hub->updateObject(record->objectId())) {
        undoAddition(object, DBNameSpace::BinningGrid, hub->dbManager()->lastError());
        return;
    }
    GuiNameSpace::appendUsedWord(dialog.name());
    if (m_window)
        m_window->setGeometryAttributesModeChecked(true);
    putFirst(object);
    QApplication::restoreOverrideCursor();
}
