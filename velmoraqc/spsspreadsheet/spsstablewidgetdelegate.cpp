#include "spsstablewidgetdelegate.h"

#include <geonamespace.h>
#include <spsnamespace.h>

#include <QAbstractItemView>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>

namespace {

const int Decimals = 2;

} // namespace

SpsSSTableWidgetDelegate::SpsSSTableWidgetDelegate(QObject *parent)
    : QItemDelegate(parent)
{
    // Made before the view's own connection, so the command comes before the cell changes.
    connect(this, &QItemDelegate::commitData, this, &SpsSSTableWidgetDelegate::onCommitData);
}

SpsSSTableWidgetDelegate::~SpsSSTableWidgetDelegate() = default;

void SpsSSTableWidgetDelegate::setFormat(const GeoFormat &format)
{
    m_format = format;
}

bool SpsSSTableWidgetDelegate::isText(const QModelIndex &index) const
{
    return m_format.value(index.column()).dataCoding() == GeoNameSpace::TextCoding;
}

QWidget *SpsSSTableWidgetDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    const QString name = m_format.value(index.column()).name();
    QWidget *editor = nullptr;
    if (SpsNameSpace::word(name) == SpsNameSpace::RecordIdentification) {
        editor = nullptr;
    } else if (isText(index)) {
        editor = QItemDelegate::createEditor(parent, option, index);
    } else {
        auto *spinBox = new QDoubleSpinBox(parent);
        spinBox->setRange(-1e12, 1e12);
        spinBox->setDecimals(Decimals);
        editor = spinBox;
    }
    m_openEditor = editor;
    return editor;
}

void SpsSSTableWidgetDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor))
        spinBox->setValue(index.data(Qt::UserRole).toDouble());
    else
        QItemDelegate::setEditorData(editor, index);
}

void SpsSSTableWidgetDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    m_openEditor = nullptr;
    if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor)) {
        model->setData(index,
                       QStringLiteral("%L1").arg(spinBox->value(), 0, 'f', spinBox->decimals()));
    } else {
        QItemDelegate::setModelData(editor, model, index);
    }
}

void SpsSSTableWidgetDelegate::closeEditor()
{
    if (m_openEditor)
        m_openEditor->close();
}

void SpsSSTableWidgetDelegate::onCommitData(QWidget *editor)
{
    auto *view = qobject_cast<QAbstractItemView *>(parent());
    if (!view)
        return;
    QVariant value;
    if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor))
        value = spinBox->value();
    else if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        value = lineEdit->text();
    else
        return;
    emit dataChanged(view->currentIndex(), value);
}
