/*
 * Lets the words of a remap table be edited within limits that depend on one another. The choices
 * in one cell are worked out from the other cells of its row or, for scalar names, from the other
 * rows. An editor is made for the column, filled from the model, laid over the cell and written
 * back, its widget class telling how its value is read. Words refer to their scalar by name, and
 * filling the check-box editor is the step that clears links which no longer hold.
 */
#include "hubremapdelegate.h"

#include "hubaddremapworddialog.h"

#include "datasetnamespace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>

using namespace DatasetNameSpace;

namespace {

const int headerSize = 240;

QString cellText(const QModelIndex &index, int column)
{
    return index.sibling(index.row(), column).data(Qt::EditRole).toString();
}

bool isScalar(const QModelIndex &index)
{
    return index.sibling(index.row(), HubRemapDelegate::ScalarColumn)
               .data(Qt::CheckStateRole)
               .toInt()
        == Qt::Checked;
}

// A Position text that holds no number reads as 0.
int position(const QModelIndex &index)
{
    return QLocale::system().toInt(cellText(index, HubRemapDelegate::PositionColumn));
}

DataCoding coding(const QModelIndex &index)
{
    // The cell keeps the coding as its displayed text, so this must undo the displayName() used to
    // fill the coding list.
    return displayedDataCoding(cellText(index, HubRemapDelegate::CodingColumn));
}

QComboBox *comboBox(QWidget *parent, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

QStringList scalarNames(const QModelIndex &index)
{
    // The list starts with an empty entry, which lets the user leave a word without a scalar.
    QStringList names(QString {});
    const QAbstractItemModel *model = index.model();
    for (int row = 0; row < model->rowCount(index.parent()); ++row) {
        const QModelIndex other = index.sibling(row, HubRemapDelegate::NameColumn);
        if (row != index.row() && isScalar(other))
            names << other.data(Qt::EditRole).toString();
    }
    return names;
}

// Unchecking a word's Scalar box drops it as the scalar of every word that named it; checking
// it drops the word's own scalar name.
void keepScalarLinks(QAbstractItemModel *model, const QModelIndex &index, bool scalar)
{
    // A scalar word gets no editor for its own scalar name, so a name left here could not be
    // cleared by hand.
    if (scalar) {
        model->setData(index.sibling(index.row(), HubRemapDelegate::ScalarNameColumn), QString(),
                       Qt::EditRole);
        return;
    }
    const QString name = cellText(index, HubRemapDelegate::NameColumn);
    // Several words may share one scalar, so the search runs through all rows instead of stopping
    // at the first match.
    for (int row = 0; row < model->rowCount(index.parent()); ++row) {
        const QModelIndex link = index.sibling(row, HubRemapDelegate::ScalarNameColumn);
        if (link.data(Qt::EditRole).toString() == name)
            model->setData(link, QString(), Qt::EditRole);
    }
}

} // namespace

HubRemapDelegate::HubRemapDelegate(QObject *parent)
    : QItemDelegate(parent)
{ }

HubRemapDelegate::~HubRemapDelegate() = default;

QRect HubRemapDelegate::checkBoxRect(const QStyleOptionViewItem &option)
{
    QStyleOptionButton button;
    const QRect indicator =
        QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &button);
    // Only the indicator's size is used, its place coming from the cell: 13 pixels in a cell 100
    // wide start 43 from the left, 43.5 cut down.
    const QRect &cell = option.rect;
    return QRect(QPoint(int(cell.left() + (cell.width() - indicator.width()) * 0.5),
                        int(cell.top() + (cell.height() - indicator.height()) * 0.5)),
                 indicator.size());
}

void HubRemapDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    if (index.column() != ScalarColumn) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    // The base class does not paint this column, so the model's background has to be filled here
    // before the box is drawn over it.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid())
        painter->fillRect(option.rect, background.value<QBrush>());
    QStyleOptionButton button;
    button.rect = checkBoxRect(option);
    button.state = QStyle::State_Enabled | (isScalar(index) ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &button, painter);
}

QWidget *HubRemapDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    switch (index.column()) {
    case PositionColumn: {
        // Positions count from 1, so a four-byte word can start at 237 at the latest and then
        // fills bytes 237 to 240.
        auto *spin = new QSpinBox(parent);
        // An unknown coding is kept to one byte so the word still ends within the header.
        spin->setRange(1, headerSize + 1 - qMax(1, DatasetNameSpace::size(coding(index))));
        return spin;
    }
    case CodingColumn: {
        QStringList texts;
        // The row's position goes into the choice of codings, just as its coding limits the
        // positions above.
        for (DataCoding c : HubAddRemapWordDialog::codings(position(index)))
            texts << displayName(c);
        return comboBox(parent, texts);
    }
    case ScalarColumn:
        return new QCheckBox(parent);
    case ScalarNameColumn:
        // A null editor leaves the cell closed to editing, here because a scalar word takes no
        // scalar itself.
        return isScalar(index) ? nullptr : comboBox(parent, scalarNames(index));
    default:
        return nullptr;
    }
}

void HubRemapDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setValue(QLocale::system().toInt(text));
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A text that is not in the list gives index -1, which leaves the combo box with nothing
        // selected.
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        check->setChecked(isScalar(index));
        // A view fills an open editor again when the model reports its cell changed, so this also
        // runs after a new box state is written and then updates the links to match. The index
        // gives only a const model, hence the cast.
        keepScalarLinks(const_cast<QAbstractItemModel *>(index.model()), index, check->isChecked());
    }
}

void HubRemapDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    // Numbers and choices are stored as text under the edit role, while the box goes under the
    // check-state role, where isScalar() reads it.
    if (auto *spin = qobject_cast<QSpinBox *>(editor))
        model->setData(index, QStringLiteral("%L1").arg(spin->value()), Qt::EditRole);
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto *check = qobject_cast<QCheckBox *>(editor))
        model->setData(index, int(check->checkState()), Qt::CheckStateRole);
}

void HubRemapDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // The check-box editor covers exactly the painted indicator, so the box does not move when
    // editing starts.
    editor->setGeometry(index.column() == ScalarColumn ? checkBoxRect(option) : option.rect);
}

bool HubRemapDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // A single press opens the check-box editor through the view's double-click trigger.
    if (index.column() == ScalarColumn && event->type() == QEvent::MouseButtonPress && parent()) {
        const auto *press = static_cast<QMouseEvent *>(event);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, press->localPos(), press->windowPos(),
                                press->screenPos(), press->button(), press->buttons(),
                                press->modifiers());
        // sendEvent() delivers before it returns, so the event can live on the stack. Being a
        // double click, it does not meet the condition above if it comes back here.
        QCoreApplication::sendEvent(parent(), &doubleClick);
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}
