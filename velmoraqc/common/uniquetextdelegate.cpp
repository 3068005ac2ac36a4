/*
 * Edits an item's text in place and writes it back only if it is new and not refused. The view
 * calls createEditor, then setEditorData, and setModelData on commit. The refused names are
 * gathered when the editor opens and again at the commit, so a name taken in between is still
 * caught. The model learns the outcome through EditAcceptedRole.
 */
#include "uniquetextdelegate.h"

#include "guinamespace.h"
#include "negativelineedit.h"

#include <QCompleter>
#include <QRegularExpressionValidator>

namespace {

// Display texts of the index's siblings in its column, in row order.
QStringList siblingTexts(const QModelIndex &index)
{
    // Needs a valid index, as an invalid one has no model.
    QStringList texts;
    const QAbstractItemModel *model = index.model();
    const QModelIndex parent = index.parent();
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row)
        texts.append(model->index(row, index.column(), parent).data(Qt::DisplayRole).toString());
    return texts;
}

} // namespace

UniqueTextDelegate::UniqueTextDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_pattern(objectNamePattern)
{ }

UniqueTextDelegate::~UniqueTextDelegate() = default;

void UniqueTextDelegate::setPattern(const QString &pattern)
{
    m_pattern = pattern;
}

QString UniqueTextDelegate::pattern() const
{
    return m_pattern;
}

void UniqueTextDelegate::setRefusedNames(const std::function<QStringList()> &names)
{
    m_refusedNames = names;
}

// The item's own text stays allowed, so an unchanged name commits.
QStringList UniqueTextDelegate::refused(const QModelIndex &index) const
{
    QStringList names = siblingTexts(index);
    if (m_refusedNames)
        names += m_refusedNames();
    // The sibling texts include the item's own row, hence the removal. It drops every equal text,
    // so a name that a sibling shares with this item is not refused either.
    names.removeAll(index.data(Qt::DisplayRole).toString());
    return names;
}

QWidget *UniqueTextDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &index) const
{
    // Without an editor the view does not start editing.
    if (!index.data(EditableRole).toBool())
        return nullptr;
    auto *editor = new NegativeLineEdit(refused(index), parent);
    // The editor is the completer's parent, so the two are deleted together.
    editor->setCompleter(new QCompleter(GuiNameSpace::sortedUsedWords(), editor));
    // Object names have a rule in words to show when a character is refused.
    if (m_pattern == objectNamePattern)
        setObjectNameValidator(editor);
    else
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(m_pattern), editor));
    return editor;
}

void UniqueTextDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::DisplayRole).toString());
}

void UniqueTextDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const QString text = line ? line->text() : QString();
    // The comparison is case-sensitive: "Line" is accepted beside a sibling named "line".
    if (!text.isEmpty() && text != index.data(Qt::DisplayRole).toString()
        && !refused(index).contains(text)) {
        // The text is written before the role, so a model acting on EditAcceptedRole already holds
        // the new name.
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, true, EditAcceptedRole);
        GuiNameSpace::appendUsedWord(text);
        return;
    }
    // An empty, unchanged or refused text ends here, with the item's text left as it was.
    model->setData(index, false, EditAcceptedRole);
}

void UniqueTextDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
