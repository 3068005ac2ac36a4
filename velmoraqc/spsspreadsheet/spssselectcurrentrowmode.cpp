/*
 * Links the tables with the map in both directions. A row activated in a table reaches one of the
 * widget slots, which adds the id of the shown object and emits the matching signal. The other
 * way, an activate call with an object id goes through activatePoint(), which shows that object,
 * loads its file into the table if another is there, and lets the widget find the record. Links
 * from the tables exist only while the mode is on, and calls from outside are ignored while it is
 * off.
 */
#include "spssselectcurrentrowmode.h"

#include "spsstable.h"
#include "spsstablewidget.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <hubobjectmanager.h>
#include <hubsps.h>

#include <QComboBox>
#include <QSignalBlocker>

SpsSSSelectCurrentRowMode::SpsSSSelectCurrentRowMode(SpsSSTable *table)
    : SpsSSEditMode(table)
{ }

void SpsSSSelectCurrentRowMode::activate(bool on)
{
    SpsSSEditMode::activate(on);
    if (!table())
        return;
    using Slot =
        void (SpsSSSelectCurrentRowMode::*)(const QStringList &, const QVector<QVariant> &);
    // Indexed by file type, so the order must stay R, S, X. The same pointers serve connect and
    // disconnect, which must name the same slot to match.
    const Slot receivers[] = { &SpsSSSelectCurrentRowMode::widgetRFileActivated,
                               &SpsSSSelectCurrentRowMode::widgetSFileActivated,
                               &SpsSSSelectCurrentRowMode::widgetXFileActivated };
    // Switching off just cuts the links; selection and edit triggers stay until the next mode sets
    // its own.
    if (!on) {
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
            disconnect(table()->fileWidget(type), &SpsSSTableWidget::activated, this,
                       receivers[type]);
        return;
    }
    // Sorting comes back only if the table allows it; otherwise the widgets keep the state they
    // have.
    if (table()->isSortEnabled()) {
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
            table()->fileWidget(type)->setSortingEnabled(true);
    }
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        table()->fileWidget(type)->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
        table()->fileWidget(type)->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type) {
        // Activating twice without switching off in between would otherwise connect twice, and
        // each activated row would be sent out twice.
        connect(table()->fileWidget(type), &SpsSSTableWidget::activated, this, receivers[type],
                Qt::UniqueConnection);
    }
}

// Finds the object by the name in the combo box, within the current project. The type is checked
// as well, and -1 stands for no such object, which the slots below take as a reason to emit
// nothing.
int SpsSSSelectCurrentRowMode::shownObjectId() const
{
    HubObjectManager *manager = HubObjectManager::instance();
    HubObject *object = manager->object(DBNameSpace::Sps, table()->comboBoxSpsName()->currentText(),
                                        manager->currentProjectId());
    return object && object->typeId() == DBNameSpace::Sps ? object->objectId() : -1;
}

void SpsSSSelectCurrentRowMode::widgetRFileActivated(const QStringList &words,
                                                     const QVector<QVariant> &values)
{
    const int id = shownObjectId();
    if (id >= 0)
        emit receiverPointActivated(id, words, values);
}

void SpsSSSelectCurrentRowMode::widgetSFileActivated(const QStringList &words,
                                                     const QVector<QVariant> &values)
{
    const int id = shownObjectId();
    if (id >= 0)
        emit shotPointActivated(id, words, values);
}

void SpsSSSelectCurrentRowMode::widgetXFileActivated(const QStringList &words,
                                                     const QVector<QVariant> &values)
{
    const int id = shownObjectId();
    if (id >= 0)
        emit activePatternActivated(id, words, values);
}

void SpsSSSelectCurrentRowMode::activateReceiverPoint(int objId, const QStringList &words,
                                                      const QVector<QVariant> &values)
{
    activatePoint(SpsSSNameSpace::RFile, objId, words, values);
}

void SpsSSSelectCurrentRowMode::activateShotPoint(int objId, const QStringList &words,
                                                  const QVector<QVariant> &values)
{
    activatePoint(SpsSSNameSpace::SFile, objId, words, values);
}

void SpsSSSelectCurrentRowMode::activateActivePattern(int objId, const QStringList &words,
                                                      const QVector<QVariant> &values)
{
    activatePoint(SpsSSNameSpace::XFile, objId, words, values);
}

void SpsSSSelectCurrentRowMode::activatePoint(SpsSSNameSpace::FileType fileType, int objId,
                                              const QStringList &words,
                                              const QVector<QVariant> &values)
{
    // While the tables are edited they stay on their object: commands address their rows.
    if (!table() || !isActive())
        return;
    // The id comes from outside and may belong to no object or to one of another type; the cast
    // below is valid only after this check.
    HubObject *object = HubObjectManager::instance()->object(objId);
    if (!object || object->typeId() != DBNameSpace::Sps)
        return;
    auto *sps = static_cast<HubSps *>(object);
    {
        QComboBox *names = table()->comboBoxSpsName();
        // Without the blocker the index change would send the combo box's signals, as if the user
        // had picked another object, while the switch is made here.
        const QSignalBlocker blocker(names);
        // A name missing from the list gives -1, which leaves the combo box with nothing selected.
        names->setCurrentIndex(names->findText(sps->name(), Qt::MatchCaseSensitive));
    }
    // Both branches of a conditional need a common type, hence the casts to the base class; the X
    // file converts by itself.
    GeoDatabaseFile *file = fileType == SpsSSNameSpace::RFile
        ? static_cast<GeoDatabaseFile *>(sps->rFile())
        : fileType == SpsSSNameSpace::SFile ? static_cast<GeoDatabaseFile *>(sps->sFile())
                                            : sps->xFile();
    if (!file)
        return;
    SpsSSTableWidget *widget = table()->fileWidget(fileType);
    // A table already on this database keeps its format and is not updated again. Only the table
    // of the requested type is switched here; the other two are not touched.
    if (widget->database() != file->database()) {
        widget->setDatabase(file->database());
        widget->setFormat(file->format());
        // Counted and paged for this file before its record is looked for.
        widget->update(false);
    }
    widget->activate(words, values);
}
