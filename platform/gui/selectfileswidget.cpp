/*
 * Keeps a table with one row per file, and the table itself is the store of both the paths and the
 * object names. Files from the dialog or from a caller go through addFiles, which skips listed
 * paths and takes a unique name from proposedName. Edits in place go through the delegate to
 * setObjectName, which applies the filter, the used names and the other rows' names. These rules
 * are read when a name is proposed or edited and rows already there are not checked again, so set
 * them before adding files.
 */
#include "selectfileswidget.h"

#include "negativelineedit.h"

#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column { ObjectNameColumn = 0, FileNameColumn = 1 };

} // namespace

// Edits an object name with a NegativeLineEdit that refuses names taken by other rows,
// used names and names outside the filter; a refused name is not stored.
class ObjectNameDelegate : public QStyledItemDelegate
{
public:
    explicit ObjectNameDelegate(SelectFilesWidget *owner)
        : QStyledItemDelegate(owner)
        , m_owner(owner)
    { }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override;
    // The text goes through the owner's setObjectName and not straight into the model, so a name
    // that fails the check there leaves the cell as it was.
    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
    {
        auto *edit = static_cast<NegativeLineEdit *>(editor);
        if (!edit->isNegated())
            m_owner->setObjectName(index.row(), edit->text());
    }

    // Read when an editor is created, so a change shows from the next edit on.
    QStringList possibleNames;

private:
    SelectFilesWidget *m_owner;
};

// The table and the delegate are children of the widget and are deleted by it, not by this struct.
struct SelectFilesWidget::Private
{
    QTableWidget *table = nullptr;
    QString fileType;
    QString fileFilter;
    QString nameFilter;
    QStringList usedNames;
    QString defaultDir;
    ObjectNameDelegate *delegate = nullptr;
    // True while setFileNames refills the table; addFiles then leaves the signal to it, so that
    // one replacement gives one contentsChanged.
    bool filling = false;

    QRegularExpression filter() const
    {
        // Anchored so that the whole name must match: with [A-Z]+ the name "AB" passes and "AB1"
        // does not.
        return QRegularExpression(QRegularExpression::anchoredPattern(nameFilter));
    }
    bool matches(const QString &text) const
    {
        return nameFilter.isEmpty() || filter().match(text).hasMatch();
    }
};

QWidget *ObjectNameDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    auto *edit = new NegativeLineEdit(parent);
    QStringList refused = m_owner->usedObjectNames();
    const QStringList names = m_owner->objectNames();
    for (int i = 0; i < names.size(); ++i) {
        // The row's own name is left out, otherwise keeping it unchanged would count as a clash.
        if (i != index.row())
            refused.append(names.at(i));
    }
    edit->setNegative(refused);
    // The validator and the completer are children of the editor and go away with it.
    if (!m_owner->objectNameFilter().isEmpty())
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(m_owner->objectNameFilter()), edit));
    if (!possibleNames.isEmpty())
        edit->setCompleter(new QCompleter(possibleNames, edit));
    return edit;
}

SelectFilesWidget::SelectFilesWidget(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    d->table = new QTableWidget(0, 2, this);
    // This also creates the header items that the two title setters change later.
    d->table->setHorizontalHeaderLabels({ tr("Object Name"), tr("File Name") });
    d->table->horizontalHeader()->setStretchLastSection(true);
    d->table->verticalHeader()->hide();
    d->table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Files of one survey share their folders and differ at their ends: a path too long for its
    // column loses its middle, and its tool tip holds it whole.
    d->table->setTextElideMode(Qt::ElideMiddle);
    // The table does not take ownership of a column delegate; its parent, this widget, does.
    d->delegate = new ObjectNameDelegate(this);
    d->table->setItemDelegateForColumn(ObjectNameColumn, d->delegate);
    d->table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);

    auto *add = new QPushButton(tr("Add..."), this);
    auto *remove = new QPushButton(tr("Remove"), this);
    add->setObjectName(QStringLiteral("addButton"));
    remove->setObjectName(QStringLiteral("removeButton"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->table, 1);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &SelectFilesWidget::addClicked);
    connect(remove, &QPushButton::clicked, this, &SelectFilesWidget::removeClicked);
    // Sends -1 when the selection has become empty.
    connect(d->table, &QTableWidget::itemSelectionChanged, this,
            [this] { emit selectionChanged(selectedRow()); });
    setMultiSelection(true);
}

SelectFilesWidget::~SelectFilesWidget() = default;

void SelectFilesWidget::setMultiSelection(bool on)
{
    d->table->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                  : QAbstractItemView::SingleSelection);
}

void SelectFilesWidget::setObjectNameColumnTitle(const QString &title)
{
    d->table->horizontalHeaderItem(ObjectNameColumn)->setText(title);
}

void SelectFilesWidget::setFileNameColumnTitle(const QString &title)
{
    d->table->horizontalHeaderItem(FileNameColumn)->setText(title);
}

void SelectFilesWidget::setObjectNameColumnVisible(bool visible)
{
    d->table->setColumnHidden(ObjectNameColumn, !visible);
}

bool SelectFilesWidget::isObjectNameColumnVisible() const
{
    return !d->table->isColumnHidden(ObjectNameColumn);
}

void SelectFilesWidget::setFileType(const QString &type)
{
    d->fileType = type;
}

QString SelectFilesWidget::fileType() const
{
    return d->fileType;
}

void SelectFilesWidget::setFileFilter(const QString &filter)
{
    d->fileFilter = filter;
}

QString SelectFilesWidget::fileFilter() const
{
    return d->fileFilter;
}

void SelectFilesWidget::setObjectNameFilter(const QString &pattern)
{
    d->nameFilter = pattern;
}

QString SelectFilesWidget::objectNameFilter() const
{
    return d->nameFilter;
}

void SelectFilesWidget::setUsedObjectNames(const QStringList &names)
{
    d->usedNames = names;
}

QStringList SelectFilesWidget::usedObjectNames() const
{
    return d->usedNames;
}

void SelectFilesWidget::setPossibleObjectNames(const QStringList &names)
{
    d->delegate->possibleNames = names;
}

void SelectFilesWidget::setDefaultFileDir(const QString &dir)
{
    d->defaultDir = dir;
}

QString SelectFilesWidget::defaultFileDir() const
{
    return d->defaultDir;
}

// Replacing an empty list by nothing emits no signal; clearing a filled one does, even if no file
// is added.
void SelectFilesWidget::setFileNames(const QStringList &fileNames)
{
    const bool had = d->table->rowCount() > 0;
    d->filling = true;
    d->table->setRowCount(0);
    const int added = addFiles(fileNames);
    d->filling = false;
    if (had || added > 0)
        emit contentsChanged();
}

int SelectFilesWidget::addFiles(const QStringList &fileNames)
{
    int added = 0;
    for (const QString &fileName : fileNames) {
        // The list is read again for each file, so a path given twice in one call is added once.
        // Paths are compared as plain strings, and two spellings of one file make two rows.
        if (fileName.isEmpty() || this->fileNames().contains(fileName))
            continue;
        const int row = d->table->rowCount();
        // This must come before insertRow: proposedName reads the name cell of every row, and the
        // new row has none yet.
        const QString name = proposedName(fileName);
        d->table->insertRow(row);
        d->table->setItem(row, ObjectNameColumn, new QTableWidgetItem(name));
        auto *file = new QTableWidgetItem(QDir::toNativeSeparators(fileName));
        file->setToolTip(file->text());
        // The cell shows native separators, while fileNames() returns the path exactly as it was
        // given, from this role.
        file->setData(Qt::UserRole, fileName);
        // Only object names can be edited; a changed path text would no longer agree with the
        // stored one.
        file->setFlags(file->flags() & ~Qt::ItemIsEditable);
        d->table->setItem(row, FileNameColumn, file);
        ++added;
    }
    if (added > 0 && !d->filling)
        emit contentsChanged();
    return added;
}

void SelectFilesWidget::removeRow(int row)
{
    if (row < 0 || row >= d->table->rowCount())
        return;
    d->table->removeRow(row);
    emit contentsChanged();
}

QStringList SelectFilesWidget::fileNames() const
{
    QStringList names;
    // The item is used without a null test, which relies on addFiles filling both cells of each
    // row it inserts.
    for (int row = 0; row < d->table->rowCount(); ++row)
        names.append(d->table->item(row, FileNameColumn)->data(Qt::UserRole).toString());
    return names;
}

QStringList SelectFilesWidget::objectNames() const
{
    return namesTaken(-1);
}

// No row has the index -1, so passing it gives the names of all rows.
QStringList SelectFilesWidget::namesTaken(int exceptRow) const
{
    QStringList names;
    for (int row = 0; row < d->table->rowCount(); ++row) {
        if (row != exceptRow)
            names.append(d->table->item(row, ObjectNameColumn)->text());
    }
    return names;
}

// The row itself is not compared, so its present name stays acceptable if it meets the other
// rules.
bool SelectFilesWidget::isObjectNameAcceptable(int row, const QString &name) const
{
    return !name.isEmpty() && d->matches(name) && !d->usedNames.contains(name)
        && !namesTaken(row).contains(name);
}

bool SelectFilesWidget::setObjectName(int row, const QString &name)
{
    if (row < 0 || row >= d->table->rowCount() || !isObjectNameAcceptable(row, name))
        return false;
    d->table->item(row, ObjectNameColumn)->setText(name);
    return true;
}

// With several separate ranges selected this is the top of the first range the table reports, not
// necessarily the uppermost selected row.
int SelectFilesWidget::selectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = d->table->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

QTableWidget *SelectFilesWidget::tableWidget() const
{
    return d->table;
}

void SelectFilesWidget::addClicked()
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        this, tr("Select %1 Files").arg(d->fileType), d->defaultDir, d->fileFilter);
    // A cancelled dialog gives an empty list, and the start folder then stays as it was.
    if (chosen.isEmpty())
        return;
    // The next dialog opens in the folder of the files just chosen.
    d->defaultDir = QFileInfo(chosen.first()).absolutePath();
    addFiles(chosen);
}

void SelectFilesWidget::removeClicked()
{
    QList<int> rows;
    for (const QTableWidgetSelectionRange &range : d->table->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row)
            rows.append(row);
    }
    // Rows go from the bottom up, because each removal shifts the rows below it. With rows 1 and 3
    // selected, removing 1 first would turn row 3 into row 2, and the wrong file would go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        d->table->removeRow(row);
    if (!rows.isEmpty())
        emit contentsChanged();
}

// The file's base name with every character the filter does not allow replaced by "_"
// (at the ends a character must stand alone), then "_2", "_3" … until no row and no used
// name has it.
QString SelectFilesWidget::proposedName(const QString &fileName) const
{
    // Only the last suffix is cut, so "line.01.sgy" gives "line.01"; a name such as ".sgy" leaves
    // nothing and becomes "_".
    QString name = QFileInfo(fileName).completeBaseName();
    if (name.isEmpty())
        name = QStringLiteral("_");
    if (!d->nameFilter.isEmpty() && !d->matches(name)) {
        // A filter may allow a character only between others, so inner ones are also tried between
        // two copies of a character that passes alone. With the filter \w([\w ]*\w)? the name " a
        // b#1" has the wrapper "a" and becomes "_a b_1": the inner blank stays, the leading one
        // does not.
        QChar wrapper = QLatin1Char('_');
        for (const QChar c : qAsConst(name)) {
            if (d->matches(QString(c))) {
                wrapper = c;
                break;
            }
        }
        for (int i = 0; i < name.size(); ++i) {
            const QString c(name.at(i));
            const bool atEnd = i == 0 || i == name.size() - 1;
            const bool allowed = d->matches(c) || (!atEnd && d->matches(wrapper + c + wrapper));
            if (!allowed)
                name[i] = QLatin1Char('_');
        }
    }
    const QStringList taken = objectNames() + d->usedNames;
    QString unique = name;
    // The number is added to the original name each time, so with "A" and "A_2" taken the result
    // is "A_3" and not "A_2_3".
    for (int n = 2; taken.contains(unique); ++n)
        unique = QStringLiteral("%1_%2").arg(name).arg(n);
    return unique;
}
