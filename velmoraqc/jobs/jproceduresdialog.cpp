/*
 * Edits a job as two parallel sequences: the procedures in d->job and their names in the list
 * widget, matched by row. The slots that add, remove, clear or move entries change both and then
 * call listWidgetJobCurrentItemChanged(), which works out the button states again. New procedures
 * come from the template tree, whose leaf texts are turned back into kinds. Parameters are edited
 * in a nested dialog and reach the procedure only when that dialog is accepted, whereas Reset
 * changes the procedures at once.
 */
#include "jproceduresdialog.h"

#include "jagcprocedureparameterswidget.h"
#include "jbpfprocedureparameterswidget.h"
#include "jdanprocedureparameterswidget.h"
#include "jprocedure.h"
#include "jprocedureparameters.h"
#include "jprocedureparametersdialog.h"
#include "velmoraresources.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Average normalisation has no case here and gets null, on which buttonParametersClicked() opens
// no dialog.
JProcedureParametersWidget *createEditor(int type)
{
    switch (type) {
    case JProcedure::AgcType:
        return new JAgcProcedureParametersWidget;
    case JProcedure::DanType:
        return new JDanProcedureParametersWidget;
    case JProcedure::BpfType:
        return new JBpfProcedureParametersWidget;
    default:
        return nullptr;
    }
}

QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem *verticalSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

// Row i of list shows the name of job[i]; a change to one without the other would make the buttons
// act on the wrong procedure.
struct JProceduresDialog::Private
{
    JProcedures job;
    QListWidget *list = nullptr;
    QTreeWidget *templates = nullptr;
    QToolButton *parameters = nullptr;
    QToolButton *remove = nullptr;
    QToolButton *clear = nullptr;
    QToolButton *up = nullptr;
    QToolButton *down = nullptr;
    QToolButton *add = nullptr;
    QPushButton *reset = nullptr;
    ParametersDialogRunner runParametersDialog = [](JProcedureParametersDialog *dialog) {
        return dialog->exec();
    };

    // The upper bound matters because slots can run while job and list differ in length, as in
    // buttonClearClicked(), which empties the job first.
    JProcedure *current() const
    {
        const int row = list->currentRow();
        return row >= 0 && row < job.size() ? job.at(row) : nullptr;
    }
};

JProceduresDialog::JProceduresDialog(QWidget *parent)
    : QDialog(parent)
    , d(new Private)
{
    initVelmoraResources();
    // Creates the widgets that buildTemplates() fills and the connections below refer to, so it
    // has to come before both.
    setupForm();
    buildTemplates();

    connect(d->parameters, &QToolButton::clicked, this,
            &JProceduresDialog::buttonParametersClicked);
    connect(d->remove, &QToolButton::clicked, this, &JProceduresDialog::buttonRemoveClicked);
    connect(d->clear, &QToolButton::clicked, this, &JProceduresDialog::buttonClearClicked);
    connect(d->up, &QToolButton::clicked, this, &JProceduresDialog::buttonUpClicked);
    connect(d->down, &QToolButton::clicked, this, &JProceduresDialog::buttonDownClicked);
    connect(d->add, &QToolButton::clicked, this, &JProceduresDialog::buttonAddClicked);
    connect(d->reset, &QPushButton::clicked, this, &JProceduresDialog::buttonResetClicked);
    connect(d->list, &QListWidget::currentRowChanged, this,
            &JProceduresDialog::listWidgetJobCurrentItemChanged);
    // A double click arrives even while the Parameters button is disabled, so the slot checks
    // again that there is something to edit.
    connect(d->list, &QListWidget::itemDoubleClicked, this,
            &JProceduresDialog::buttonParametersClicked);
    connect(d->templates, &QTreeWidget::currentItemChanged, this,
            &JProceduresDialog::treeWidgetTemplatesCurrentItemChanged);
    // Group items can be double-clicked too; buttonAddClicked() ignores them.
    connect(d->templates, &QTreeWidget::itemDoubleClicked, this,
            &JProceduresDialog::buttonAddClicked);
}

JProceduresDialog::~JProceduresDialog()
{
    // Frees the private state only. The procedures still in the job stay alive for the caller who
    // took them with procedures().
    delete d;
}

void JProceduresDialog::setupForm()
{
    resize(567, 398);
    auto toolButton = [this](const char *name, const QString &icon, const QString &tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        if (!icon.isEmpty())
            button->setIcon(QIcon(icon));
        button->setToolTip(tip);
        // Tool buttons start disabled, as nothing is selected yet; the two current-item slots
        // enable them.
        button->setEnabled(false);
        return button;
    };
    d->list = new QListWidget(this);
    d->list->setObjectName(QStringLiteral("listWidgetJob"));
    d->parameters = toolButton("toolButtonParameters", QStringLiteral(":/settings.svg"),
                               tr("Edit Parameters..."));
    d->remove = toolButton("toolButtonRemove", QStringLiteral(":/removeobject.svg"),
                           tr("Remove Procedure"));
    d->clear = toolButton("toolButtonClear", QStringLiteral(":/clearlist.svg"), tr("Clear Job"));
    d->up = toolButton("toolButtonUp", QStringLiteral(":/up.svg"), tr("Move Up Procedure"));
    d->down = toolButton("toolButtonDown", QStringLiteral(":/down.svg"), tr("Move Down Procedure"));
    d->add = toolButton("toolButtonAdd", QString(), tr("Add Procedure"));
    d->add->setArrowType(Qt::LeftArrow);
    d->templates = new QTreeWidget(this);
    d->templates->setObjectName(QStringLiteral("treeWidgetTemplates"));
    d->templates->setHeaderLabel(tr("Procedures Templates"));
    // Procedure names (the Russian ones above all) run longer than the tree is wide: they are
    // shown whole, with a scroll bar.
    d->templates->header()->setStretchLastSection(false);
    d->templates->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    d->reset = new QPushButton(tr("Reset"), this);
    d->reset->setObjectName(QStringLiteral("pushButtonReset"));
    d->reset->setEnabled(false);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("pushButtonOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *tools = new QHBoxLayout;
    tools->addWidget(d->parameters);
    tools->addItem(horizontalSpacer());
    tools->addWidget(d->remove);
    tools->addWidget(d->clear);
    tools->addItem(horizontalSpacer());
    tools->addWidget(d->up);
    tools->addWidget(d->down);
    auto *jobArea = new QVBoxLayout;
    jobArea->addWidget(d->list);
    jobArea->addLayout(tools);
    auto *addArea = new QVBoxLayout;
    addArea->addItem(verticalSpacer());
    addArea->addWidget(d->add);
    addArea->addItem(verticalSpacer());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(d->reset);
    buttons->addItem(horizontalSpacer());
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QGridLayout(this);
    layout->addLayout(jobArea, 0, 0);
    layout->addLayout(addArea, 0, 1);
    layout->addWidget(d->templates, 0, 2);
    layout->addLayout(buttons, 1, 0, 1, 3);
}

void JProceduresDialog::buildTemplates()
{
    auto *top = new QTreeWidgetItem(d->templates, { tr("Single-channel procedures") });
    auto *amplitudes = new QTreeWidgetItem(top, { tr("Amplitudes control") });
    // The item's text is its only link to the kind: buttonAddClicked() passes it to
    // typeFromName(), so it must be exactly what typeName() returns.
    for (int type : { JProcedure::AgcType, JProcedure::DanType, JProcedure::AanType })
        new QTreeWidgetItem(amplitudes, { JProcedure::typeName(type) });
    auto *filtering = new QTreeWidgetItem(top, { tr("Filtering") });
    new QTreeWidgetItem(filtering, { JProcedure::typeName(JProcedure::BpfType) });
    // Has to precede the width measurement below, since items inside collapsed groups have no rows
    // to measure.
    d->templates->expandAll();
    // Every procedure name (the Russian ones run long) shows whole in both lists at the dialog's
    // first size, beside a vertical scroll bar when the lists need one.
    const int scrollBar = d->templates->verticalScrollBar()->sizeHint().width();
    // sizeHintForColumn() is public in QAbstractItemView but protected in QTreeView, hence the
    // call through a base pointer.
    const QAbstractItemView *templates = d->templates;
    d->templates->setMinimumWidth(templates->sizeHintForColumn(0)
                                  + 2 * d->templates->frameWidth() + scrollBar);
    // The job list is still empty here, so its width comes from the names of all kinds rather than
    // from its items.
    int widest = 0;
    for (int type = JProcedure::AgcType; type <= JProcedure::BpfType; ++type)
        widest = qMax(widest, d->list->fontMetrics().horizontalAdvance(JProcedure::typeName(type)));
    // The item's own margins, as the style pads a list's text.
    const int margins = 2 * (d->list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    d->list->setMinimumWidth(widest + margins + 2 * d->list->frameWidth() + scrollBar);
}

void JProceduresDialog::setProcedures(const JProcedures &procedures)
{
    // Deletes the procedures held so far, so the new list must not contain any of them.
    buttonClearClicked();
    d->job = procedures;
    for (const JProcedure *procedure : procedures)
        d->list->addItem(JProcedure::typeName(procedure->type()));
    if (!d->job.isEmpty())
        d->list->setCurrentRow(0);
    // Needed for an empty job, where no row becomes current and no signal updates the buttons.
    listWidgetJobCurrentItemChanged();
}

JProcedures JProceduresDialog::procedures() const
{
    return d->job;
}

void JProceduresDialog::setParametersDialogRunner(const ParametersDialogRunner &runner)
{
    d->runParametersDialog = runner;
}

void JProceduresDialog::listWidgetJobCurrentItemChanged()
{
    const int row = d->list->currentRow();
    const int size = d->job.size();
    const JProcedure *current = d->current();
    d->parameters->setEnabled(row >= 0 && size > 0 && current && current->parameters());
    d->remove->setEnabled(row >= 0);
    d->clear->setEnabled(size > 0);
    // With three procedures, row 0 enables only Down, row 1 both, and row 2 only Up.
    d->up->setEnabled(row >= 1);
    d->down->setEnabled(row >= 0 && row < size - 1);
    d->reset->setEnabled(size > 0);
}

void JProceduresDialog::treeWidgetTemplatesCurrentItemChanged()
{
    const QTreeWidgetItem *item = d->templates->currentItem();
    // Only leaves stand for procedures; items with children are group headings.
    d->add->setEnabled(item && item->childCount() == 0);
}

void JProceduresDialog::buttonAddClicked()
{
    const QTreeWidgetItem *item = d->templates->currentItem();
    if (!item || item->childCount() > 0)
        return;
    // A text that matches no kind gives type 0, then a null procedure, and nothing is added.
    JProcedure *procedure = JProcedure::create(JProcedure::typeFromName(item->text(0)));
    if (!procedure)
        return;
    d->job.append(procedure);
    d->list->addItem(JProcedure::typeName(procedure->type()));
    // The first procedure added becomes current; later additions leave the current row where it
    // is.
    if (d->list->currentRow() < 0)
        d->list->setCurrentRow(0);
    // Appending behind the current row emits no row change, yet the buttons may differ: going from
    // one procedure to two with row 0 current enables Down.
    listWidgetJobCurrentItemChanged();
}

void JProceduresDialog::buttonRemoveClicked()
{
    const int row = d->list->currentRow();
    if (row < 0 || row >= d->job.size())
        return;
    // takeAt() and takeItem() only detach the entry, so the procedure and the list item are both
    // deleted here.
    delete d->job.takeAt(row);
    delete d->list->takeItem(row);
    reselectRow(row);
}

void JProceduresDialog::buttonClearClicked()
{
    const int row = d->list->currentRow();
    qDeleteAll(d->job);
    // The job is emptied before the list because clearing the list can change the current row and
    // run the state slot, which must not reach deleted procedures.
    d->job.clear();
    d->list->clear();
    reselectRow(row);
}

// The entry now standing at that place becomes current, or none.
void JProceduresDialog::reselectRow(int row)
{
    d->list->clearSelection();
    // Removing row 1 of three leaves two entries and 1 < 2, so the former third becomes current.
    // Removing row 2 fails 2 < 2 and leaves none current.
    d->list->setCurrentRow(row < d->list->count() ? row : -1);
    // Called directly because the row number may be unchanged, giving no signal, although the
    // job's size has changed.
    listWidgetJobCurrentItemChanged();
}

void JProceduresDialog::buttonUpClicked()
{
    swapWithNeighbour(-1);
}

void JProceduresDialog::buttonDownClicked()
{
    swapWithNeighbour(1);
}

void JProceduresDialog::swapWithNeighbour(int offset)
{
    const int row = d->list->currentRow();
    const int other = row + offset;
    // Stops a move past either end: row 0 with offset -1 gives -1, and the last row with offset 1
    // gives the job's size.
    if (row < 0 || other < 0 || other >= d->job.size())
        return;
    std::swap(d->job[row], d->job[other]);
    // For neighbouring rows, taking the item out and inserting it at other equals the swap made in
    // the job. Taking it out shifts the current row, so that is set again to follow the moved
    // procedure.
    QListWidgetItem *item = d->list->takeItem(row);
    d->list->insertItem(other, item);
    d->list->setCurrentRow(other);
    listWidgetJobCurrentItemChanged();
}

void JProceduresDialog::buttonResetClicked()
{
    // Applies to the whole job, not just the current entry. The list needs no refresh, as it shows
    // kinds and not values.
    for (JProcedure *procedure : qAsConst(d->job))
        if (procedure->parameters())
            procedure->parameters()->reset();
}

void JProceduresDialog::buttonParametersClicked()
{
    JProcedure *procedure = d->current();
    if (!procedure || !procedure->parameters())
        return;
    JProcedureParametersWidget *editor = createEditor(procedure->type());
    if (!editor)
        return;
    // The dialog lives on the stack and owns the editor once setWidget() has run, so the values
    // must be read before this function returns.
    JProcedureParametersDialog dialog(this);
    editor->setParameters(procedure->parameters());
    dialog.setWidget(editor);
    dialog.setWindowTitle(tr("%1 Parameters").arg(JProcedure::typeName(procedure->type())));
    // From the constructor's 308 by 150 this gives 616 by 375.
    if (procedure->type() == JProcedure::BpfType)
        dialog.resize(int(dialog.width() * 2.0), int(dialog.height() * 2.5));
    // Any other result leaves the procedure's parameters as they were.
    if (d->runParametersDialog(&dialog) == QDialog::Accepted)
        editor->getParameters(procedure->parameters());
}
