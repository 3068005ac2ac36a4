/*
 * Moves a number between a table cell's localized text and an editor widget. Creating the editor
 * records which cell it belongs to, and loading it connects its change signal to onValueChanged(),
 * which rewrites that cell while the editor is open. Committing cuts the connection and writes the
 * cell once more, this time with the model's signals active. Both writes format the number through
 * valueText(), so live and committed text look alike.
 */
#include "doublevaluedelegate.h"

#include "doublevaluewidget.h"
#include "fuzzycompare.h"

#include <QDoubleSpinBox>
#include <QLocale>
#include <limits>

DoubleValueDelegate::DoubleValueDelegate(QObject *parent)
    : QItemDelegate(parent)
    , m_editorType(0)
    , m_decimals(2)
    , m_minimum(std::numeric_limits<double>::min())
    , m_maximum(std::numeric_limits<double>::max())
{ }

DoubleValueDelegate::~DoubleValueDelegate() = default;

void DoubleValueDelegate::setEditorType(int type)
{
    m_editorType = type;
}

int DoubleValueDelegate::editorType() const
{
    return m_editorType;
}

void DoubleValueDelegate::setDecimals(int decimals)
{
    m_decimals = decimals;
}

int DoubleValueDelegate::decimals() const
{
    return m_decimals;
}

void DoubleValueDelegate::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

QString DoubleValueDelegate::valueText(double value) const
{
    // The L asks for the default locale's separators: 1234.5 with 2 decimals is "1,234.50" in US
    // English. setEditorData() parses with the same default locale, so the text reads back as the
    // same number.
    return QStringLiteral("%L1").arg(value, 0, 'f', m_decimals);
}

QWidget *DoubleValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    // onValueChanged() receives only a value, so the cell is remembered here. A persistent index
    // follows its cell when rows are inserted or moved, and turns invalid when the row is removed.
    m_editedIndex = index;
    if (m_editorType == 0) {
        auto *widget = new DoubleValueWidget(parent);
        widget->setAutoFillBackground(true);
        widget->setRange(m_minimum, m_maximum, 1.0);
        widget->setDecimals(m_decimals);
        return widget;
    }
    if (m_editorType == 1) {
        auto *spin = new QDoubleSpinBox(parent);
        spin->setRange(m_minimum, m_maximum);
        spin->setDecimals(m_decimals);
        return spin;
    }
    // With no widget returned the view opens no editor for the cell.
    return nullptr;
}

// Connected before the value is loaded, so loading may already write the cell live. The
// connection is unique: views call this again for an open editor.
void DoubleValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The override is const, but connecting needs a non-const receiver.
    auto *self = const_cast<DoubleValueDelegate *>(this);
    bool ok = false;
    // Empty or unreadable text starts the editor at 0, which a spin box then clamps into its
    // range.
    double value = QLocale().toDouble(index.data(Qt::DisplayRole).toString(), &ok);
    if (!ok)
        value = 0.0;
    if (auto *widget = qobject_cast<DoubleValueWidget *>(editor)) {
        connect(widget, &DoubleValueWidget::valueChanged, self,
                &DoubleValueDelegate::onValueChanged, Qt::UniqueConnection);
        widget->setValue(value);
    } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), self,
                &DoubleValueDelegate::onValueChanged, Qt::UniqueConnection);
        spin->setValue(value);
    }
}

void DoubleValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    auto *self = const_cast<DoubleValueDelegate *>(this);
    QString text;
    double value = 0.0;
    if (editorValue(editor, &value)) {
        // Cut before the final write, so that a late change of this editor can no longer reach the
        // cell through onValueChanged().
        disconnect(editor, nullptr, self, nullptr);
        text = valueText(value);
    }
    // The model's signals are not blocked here, so the views learn of the committed value, unlike
    // during the live writes.
    model->setData(index, text, Qt::DisplayRole);
}

void DoubleValueDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

// Takes a QObject so that setModelData() can pass its editor and onValueChanged() its sender(). A
// null object or one of another class gives false and leaves the value untouched.
bool DoubleValueDelegate::editorValue(QObject *editor, double *value) const
{
    if (auto *widget = qobject_cast<DoubleValueWidget *>(editor)) {
        *value = widget->value();
        return true;
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
        *value = spin->value();
        return true;
    }
    return false;
}

void DoubleValueDelegate::onValueChanged(double value)
{
    // The ends of the range are not written live; the commit writes them.
    if (!fuzzyMore(value, m_minimum, 1e-20) || !fuzzyLess(value, m_maximum, 1e-20))
        return;
    double current = 0.0;
    const QString text = editorValue(sender(), &current) ? valueText(current) : QString();
    // If the row was removed while the editor was open there is no cell to write, and just the
    // signal goes out.
    if (m_editedIndex.isValid()) {
        auto *model = const_cast<QAbstractItemModel *>(m_editedIndex.model());
        // A dataChanged from the model would make the view load the cell into the open editor
        // again, while the user is still changing it.
        const QSignalBlocker blocker(model);
        model->setData(m_editedIndex, text, Qt::DisplayRole);
    }
    emit valueChanged(value);
}
