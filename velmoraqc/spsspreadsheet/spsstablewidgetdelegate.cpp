/*
 * Chooses, fills and reads the cell editors of a table view, and paints plain one-line cells
 * itself. The column leads through m_format to a word, and the word decides the kind of editor and
 * its limits. Once an editor is filled, m_loadedValue keeps what it shows, and a commit counts
 * only if the editor's value differs from that. On commit, onCommitData first emits dataChanged
 * with the new value, then the view calls setModelData, which writes the cell's text. m_emptied
 * carries an erased number through these steps, since a spin box cannot hold "nothing".
 */
#include "spsstablewidgetdelegate.h"

#include <geonamespace.h>
#include <spsnamespace.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyle>

namespace {

// The events on which the view commits an editor's value: the keys that confirm it or move
// on, and the loss of the focus.
bool isConfirmation(const QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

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

QStringList SpsSSTableWidgetDelegate::pointCodes()
{
    // Gives 74 codes: the two fixed ones, then eight letters with the digits 1 to 9 each, from G1
    // to S9.
    QStringList codes { QStringLiteral("PM"), QStringLiteral("KL") };
    for (const QString &letter : QStringLiteral("G,H,R,V,E,A,W,S").split(QLatin1Char(','))) {
        for (int digit = 1; digit <= 9; ++digit)
            codes << QStringLiteral("%1%2").arg(letter).arg(digit);
    }
    return codes;
}

SpsSSTableWidgetDelegate::SpinRange SpsSSTableWidgetDelegate::spinRange(int word)
{
    // Limits and decimals of the number editor. For the first group both ends are ten characters
    // long, -999999.99 and 9999999.99, the sign costing one digit.
    switch (word) {
    case SpsNameSpace::ReceiverLine:
    case SpsNameSpace::SourceLine:
    case SpsNameSpace::PointNumber:
    case SpsNameSpace::FromReceiver:
    case SpsNameSpace::ToReceiver:
        return { -999999.99, 9999999.99, 2 };
    case SpsNameSpace::PointIndex:
    case SpsNameSpace::FieldRecordIncrement:
    case SpsNameSpace::InstrumentCode:
    case SpsNameSpace::ChannelIncrement:
    case SpsNameSpace::ReceiverIndex:
        return { 1, 9, 0 };
    case SpsNameSpace::StaticCorrection:
        return { -999, 999, 0 };
    case SpsNameSpace::PointDepth:
        return { 0, 99.9, 1 };
    case SpsNameSpace::SeismicDatum:
        return { -999, 9999, 0 };
    case SpsNameSpace::UpholeTime:
        return { 0, 99, 0 };
    case SpsNameSpace::WaterDepth:
        return { 0, 9999.9, 1 };
    case SpsNameSpace::Easting:
    case SpsNameSpace::Northing:
        return { -1000000000, 1000000000, 2 };
    case SpsNameSpace::SurfaceElevation:
        return { -999.9, 9999.9, 1 };
    case SpsNameSpace::DayOfYear:
        return { 1, 999, 0 };
    case SpsNameSpace::TimeOfDay:
        return { 0, 235959, 0 };
    case SpsNameSpace::FieldRecordNumber:
        return { 0, 16777216, 0 };
    case SpsNameSpace::FromChannel:
    case SpsNameSpace::ToChannel:
        return { 1, 99999, 0 };
    // A word without a range of its own gets an editor that accepts only 0, so a new numeric word
    // needs a case here.
    default:
        return { 0, 0, 0 };
    }
}

int SpsSSTableWidgetDelegate::word(const QModelIndex &index) const
{
    // Goes by the word's name and not by the column number, so columns may change places as long
    // as setFormat gets the same order.
    return SpsNameSpace::word(m_format.value(index.column()).name());
}

SpsSSTableWidgetDelegate::EditorKind
SpsSSTableWidgetDelegate::editorKind(const QModelIndex &index) const
{
    // The two special words are tested before the coding, so their answer holds whatever coding
    // they have.
    const int cellWord = word(index);
    if (cellWord == SpsNameSpace::RecordIdentification)
        return NoEditor;
    if (cellWord == SpsNameSpace::PointCode)
        return PointCodeEditor;
    if (SpsNameSpace::dataCoding(cellWord) == GeoNameSpace::TextCoding)
        return TextEditor;
    return NumberEditor;
}

QWidget *SpsSSTableWidgetDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    QWidget *editor = nullptr;
    switch (editorKind(index)) {
    // A null editor makes the view open nothing, which keeps this cell read-only.
    case NoEditor:
        break;
    case PointCodeEditor: {
        auto *comboBox = new QComboBox(parent);
        comboBox->addItems(pointCodes());
        editor = comboBox;
        break;
    }
    case TextEditor:
        editor = QItemDelegate::createEditor(parent, option, index);
        break;
    case NumberEditor: {
        const SpinRange range = spinRange(word(index));
        auto *spinBox = new QDoubleSpinBox(parent);
        // setRange rounds its limits to the decimals in force, so these are set first.
        spinBox->setDecimals(range.decimals);
        spinBox->setRange(range.minimum, range.maximum);
        editor = spinBox;
        break;
    }
    }
    // Forgets the state of the previous editor; setEditorData then records the value this one
    // starts from.
    m_openEditor = editor;
    m_loadedValue = QVariant();
    m_emptied = false;
    return editor;
}

void SpsSSTableWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The painting below handles a single line of text only; icons, check boxes, line breaks and
    // cells being edited go to the base class.
    if ((option.state & QStyle::State_Editing) || text.contains(QLatin1Char('\n'))
        || index.data(Qt::DecorationRole).isValid() || index.data(Qt::CheckStateRole).isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    // Brings in the cell's own font, alignment and text colour from the model.
    const QStyleOptionViewItem opt = setOptions(index, option);
    painter->save();
    if (hasClipping())
        painter->setClipRect(opt.rect);
    drawBackground(painter, opt, index);
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    // Disabled wins over inactive: only an enabled cell takes the colours of an inactive window.
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (opt.state & QStyle::State_Selected) {
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
        painter->setPen(opt.palette.color(group, QPalette::HighlightedText));
    } else {
        painter->setPen(opt.palette.color(group, QPalette::Text));
    }
    if (!text.isEmpty()) {
        // The margins QItemDelegate leaves.
        const QWidget *view = qobject_cast<const QWidget *>(parent());
        const QStyle *style = view ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
        // Text that fits is drawn whole, a wider one is shortened: with an area of 100 pixels, 80
        // pixels of text stay as they are and 120 are elided.
        const QFontMetrics metrics(opt.font);
        const int flags = int(QStyle::visualAlignment(opt.direction, opt.displayAlignment))
            | Qt::TextSingleLine;
        painter->setFont(opt.font);
        painter->drawText(area, flags,
                          metrics.horizontalAdvance(text) <= area.width()
                              ? text
                              : metrics.elidedText(text, opt.textElideMode, area.width()));
    }
    drawFocus(painter, opt, opt.rect);
    painter->restore();
}

void SpsSSTableWidgetDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // A code missing from the list gives index -1 and an empty current text. That empty text
    // becomes the loaded value, so closing without a choice leaves the cell's code alone.
    if (auto *comboBox = qobject_cast<QComboBox *>(editor))
        comboBox->setCurrentIndex(comboBox->findText(index.data(Qt::DisplayRole).toString()));
    else if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor))
        // The stored value: the shown text has lost decimals and carries group separators.
        spinBox->setValue(index.data(Qt::UserRole).toDouble());
    else
        QItemDelegate::setEditorData(editor, index);
    // As the editor shows it: a value it rounds counts as unchanged until the user changes it.
    m_emptied = false;
    // Needs m_emptied cleared first, or editorValue would return the empty string. Example: 12.347
    // with two decimals loads as 12.35, and leaving the editor then writes nothing.
    m_loadedValue = editorValue(editor);
}

QVariant SpsSSTableWidgetDelegate::editorValue(QWidget *editor) const
{
    if (auto *comboBox = qobject_cast<QComboBox *>(editor))
        return comboBox->currentText();
    // After erasing, value() would still give a number; the empty string stands for the erased
    // cell and differs from any loaded number.
    if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor))
        return m_emptied ? QVariant(QString()) : QVariant(spinBox->value());
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        return lineEdit->text();
    return QVariant();
}

bool SpsSSTableWidgetDelegate::isChanged(QWidget *editor) const
{
    const QVariant value = editorValue(editor);
    // An editor of another kind yields an invalid value and so never counts as changed.
    return value.isValid() && value != m_loadedValue;
}

void SpsSSTableWidgetDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    m_openEditor = nullptr;
    if (!isChanged(editor))
        return;
    // A second commit of the same value, for instance when the focus leaves after a confirming
    // key, then finds nothing changed.
    m_loadedValue = editorValue(editor);
    // Writes the shown text only: 1234.5 with two decimals becomes 1,234.50 in an English locale.
    // The number under Qt::UserRole, which setEditorData reads, is not touched here.
    if (auto *comboBox = qobject_cast<QComboBox *>(editor))
        model->setData(index, comboBox->currentText());
    else if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor))
        model->setData(
            index,
            m_emptied ? QString()
                      : QStringLiteral("%L1").arg(spinBox->value(), 0, 'f', spinBox->decimals()));
    else
        QItemDelegate::setModelData(editor, model, index);
}

bool SpsSSTableWidgetDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Looks at the text before the base class handles the event, because the spin box may put its
    // previous number back into an empty field before the commit arrives.
    auto *spinBox = qobject_cast<QDoubleSpinBox *>(object);
    if (spinBox && isConfirmation(event))
        m_emptied = spinBox->cleanText().isEmpty();
    return QItemDelegate::eventFilter(object, event);
}

void SpsSSTableWidgetDelegate::closeEditor()
{
    if (m_openEditor)
        m_openEditor->close();
}

void SpsSSTableWidgetDelegate::onCommitData(QWidget *editor)
{
    // The signal brings only the editor, so the cell is taken from the view's current index.
    // m_loadedValue must stay as it is here, or setModelData would see no change and skip the
    // cell.
    auto *view = qobject_cast<QAbstractItemView *>(parent());
    if (!view || !isChanged(editor))
        return;
    emit dataChanged(view->currentIndex(), editorValue(editor));
}
