/*
 * Flips the user's mark on a clicked record, and with Shift carries the new mark over the run from
 * the last clicked record. activate connects the clicks to currentRowChanged, which asks the
 * manager for the record's present mark and passes the opposite to markRange. m_anchor is a
 * position in the table's order, not a row, so a run may begin on a page no longer shown. Sorting
 * is off while the mode is on, since a new order would put another record at the anchor.
 */
#include "sseditunqualifiedattributesmode.h"

#include "ssattributesmanager.h"
#include "ssattributestablewidget.h"

#include <hubobject.h>
#include <hubobjectmanager.h>
#include <statusbar.h>

#include <QApplication>
#include <QTableWidget>

namespace {

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

QString markName()
{
    return AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);
}

HubObject *datasetOf(int type, const QString &name)
{
    HubObjectManager *objects = HubObjectManager::instance(QString());
    return objects->object(DBNameSpace::ObjectType(type), name, objects->currentProjectId());
}

} // namespace

SSEditUnqualifiedAttributesMode::SSEditUnqualifiedAttributesMode(SSAttributesTableWidget *table,
                                                                 StatusBar *statusBar)
    : SSEditMode(table, statusBar)
{
    connect(attributesManager(), &SSAttributesManager::started, this,
            &SSEditUnqualifiedAttributesMode::projectOpened);
}

SSEditUnqualifiedAttributesMode::~SSEditUnqualifiedAttributesMode() = default;

void SSEditUnqualifiedAttributesMode::activate(bool on)
{
    SSEditMode::activate(on);
    table()->setSortingEnabled(!on);
    if (!on) {
        disconnect(table()->table(), &QTableWidget::itemClicked, this,
                   &SSEditUnqualifiedAttributesMode::currentRowChanged);
        m_anchor = -1;
        return;
    }
    statusBar()->showMessage(tr("Press [Shift+]MB1 to mark/unmark defected records"));
    // Without the unique connection, a second activate(true) would run the slot twice per click
    // and the second run would undo the mark.
    connect(table()->table(), &QTableWidget::itemClicked, this,
            &SSEditUnqualifiedAttributesMode::currentRowChanged, Qt::UniqueConnection);
    // A click still moves the current cell in this mode, and currentRowChanged reads the row from
    // it.
    table()->setSelectionMode(QAbstractItemView::NoSelection);
    table()->selectRow(-1, true);
}

void SSEditUnqualifiedAttributesMode::projectOpened()
{
    // The anchor is a position in the former project's table and means nothing in this one.
    m_anchor = -1;
    table()->selectRow(-1, true);
}

void SSEditUnqualifiedAttributesMode::currentRowChanged()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    statusBar()->showFlashMessage(tr("Please, wait while the query is executed..."));
    // Lets the message and the cursor appear before the work below blocks the event loop.
    QCoreApplication::processEvents();

    SSAttributesManager *manager = attributesManager();
    const AttributesFormat format = table()->format();
    const SSKeysFormat keysFormat = manager->keysFormat();
    const int row = table()->currentRow();
    QTableWidget *cells = table()->table();
    // A missing item, or a word the format lacks, gives an invalid value.
    const auto cell = [&](const QString &word) {
        const QTableWidgetItem *item = cells->item(row, format.index(word));
        return item ? item->data(Qt::UserRole) : QVariant();
    };
    HubObject *dataset = row >= 0
        ? datasetOf(cell(QStringLiteral("TypeId")).toInt(), cell(QStringLiteral("ObjName")).toString())
        : nullptr;
    // Without the clicked record's dataset the new mark is not known: nothing changes.
    if (dataset) {
        SSKeysData keys(keysFormat);
        for (int k = 0; k < keysFormat.count(); ++k)
            keys.setValue(k, cell(keysFormat.at(k).name()));
        // The clicked record alone decides: the whole run gets the opposite of its mark, rather
        // than each record being flipped.
        const bool mark = !manager->value(dataset->objectId(), keys, markName()).toBool();
        const int clicked = table()->topRecord() + row;
        // Shift must be the only modifier; with Ctrl held too, this is a plain click.
        const bool extend = m_anchor >= 0 && QApplication::keyboardModifiers() == Qt::ShiftModifier;
        // With top 40 and row 3 the click is at 43; an anchor at 50 gives the run 43 to 50,
        // whichever end was clicked first.
        const int first = extend ? qMin(m_anchor, clicked) : clicked;
        const int last = extend ? qMax(m_anchor, clicked) : clicked;
        m_anchor = clicked;
        markRange(first, last, mark);
    }
    statusBar()->clearFlashMessage();
    QApplication::restoreOverrideCursor();
}

void SSEditUnqualifiedAttributesMode::markRange(int first, int last, bool mark)
{
    SSAttributesManager *manager = attributesManager();
    manager->beginTransaction();
    // Both ends are included, so 43 to 50 is 8 records and a plain click is 1.
    manager->setRangeValue(first, last - first + 1, markName(), mark ? 1 : 0);
    manager->commitTransaction(false, true);
}
