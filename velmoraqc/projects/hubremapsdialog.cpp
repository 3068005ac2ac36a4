/*
 * Edits templates of trace header words, with a SEG-Y file as an optional preview. Each list entry
 * has a DatasetHeader at the same index in the private headers list, and the table shows the entry
 * that is current. Edits live in the table alone until the current entry changes, when they are
 * written back to the header of the entry being left. The preview reads one trace header and
 * decodes it by the positions and codings shown in the table. The store is changed only on OK,
 * which first forces that write-back and then removes, creates and updates bodies.
 */
#include "hubremapsdialog.h"

#include "hubaddremapworddialog.h"
#include "hubbody.h"
#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "hubremapdelegate.h"
#include "hubsegyfunctions.h"

#include <datasetheader.h>
#include <datasetheaderreader.h>
#include <datasetheaderwriter.h>
#include <guinamespace.h>
#include <objectname.h>
#include <prompter.h>
#include <uniquetextdelegate.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>

using namespace DatasetNameSpace;
using Column = HubRemapDelegate::Column;

namespace {

// Set on the name cell of a row; isCustom() reads it to decide whether the row may be removed.
const int customRole = Qt::UserRole + 10;
const int traceHeaderSize = 240;
// The legend swatch in setupUi() spells the same colour as #7FFF00, so the two have to be changed
// together.
const QColor customColor(0x7F, 0xFF, 0x00);
// Settings key for the folder of the last file accepted for preview.
const char *const pathKey = "SEG_YPath";

QToolButton *toolButton(QWidget *parent, const char *name, const QString &toolTip,
                        const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setIcon(QIcon(icon));
    return button;
}

QLabel *swatch(QWidget *parent, const QString &color)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(16, 16);
    label->setFrameShape(QFrame::Box);
    label->setStyleSheet(QStringLiteral("QLabel {background:%1}").arg(color));
    return label;
}

// The value of a word in a big-endian trace header; empty when it does not lie within it.
QString wordValue(const QByteArray &header, int position, DataCoding coding)
{
    // The whole word must fit. In a 240-byte header a 4-byte word at position 236 ends exactly at
    // 240 and is read, while at 237 it would end at 241 and gives an empty text. An empty header
    // refuses every word.
    const int bytes = DatasetNameSpace::size(coding);
    if (bytes == 0 || position < 0 || position + bytes > header.size())
        return QString();
    const uchar *p = reinterpret_cast<const uchar *>(header.constData()) + position;
    double value = 0.0;
    switch (coding) {
    case Integer1Coding:
        // The byte is taken as signed, so 0xFF shows as -1.
        value = qint8(*p);
        break;
    case Integer2Coding:
        // The file's byte order is undone here on any host: the bytes 01 02 give 258.
        value = qFromBigEndian<qint16>(p);
        break;
    case Integer4Coding:
        value = qFromBigEndian<qint32>(p);
        break;
    case IeeeFloatCoding:
        value = qFromBigEndian<float>(p);
        break;
    // The four bytes go to ibmToFloat() in file order, without a swap here. The memcpy calls move
    // bits between types without breaking alignment or aliasing rules, which a pointer cast could
    // do.
    case IbmFloatCoding: {
        int ibm;
        memcpy(&ibm, p, sizeof ibm);
        int bits;
        ibmToFloat(&ibm, &bits);
        float f;
        memcpy(&f, &bits, sizeof f);
        value = f;
        break;
    }
    // Codings without a case of their own leave the cell empty instead of showing a wrong number.
    default:
        return QString();
    }
    // Six decimals are shown for integer codings as well. With an English locale 1500 becomes
    // 1,500.000000.
    return QStringLiteral("%L1").arg(value, 0, 'f', 6);
}

} // namespace

// The dialog's state and its widgets. The widget pointers are unset until setupUi() has run, and
// the widgets belong to the dialog through Qt's parent links, not to this struct.
struct HubRemapsDialogPrivate
{
    // Entry i is the layout of row i in the template list. Whatever adds, removes or reorders one
    // must do the same to the other.
    QList<DatasetHeader> headers;
    // Stays open for as long as a preview is shown; the other methods take isOpen() as the sign
    // that there is one.
    QFile previewFile;
    // Distance in bytes from the start of one trace to the start of the next. It is above zero
    // once a file has been accepted.
    int traceLength = 0;
    qint64 firstTraceOffset = 0;

    QListWidget *pListWidgetTemplates;
    QToolButton *pToolButtonAddTemplate;
    QToolButton *pToolButtonRemoveTemplate;
    QGroupBox *pGroupBoxWords;
    QLineEdit *pLineEditFileName;
    QPushButton *pPushButtonBrowse;
    QWidget *pWidgetTraceIndex;
    QSpinBox *pSpinBoxTraceIndex;
    QTableWidget *pTableWidget;
    QToolButton *pToolButtonAddWord;
    QToolButton *pToolButtonRemoveWord;
    QToolButton *pToolButtonClearWords;
    QPushButton *pPushButtonOk;
    QPushButton *pPushButtonCancel;

    void setupUi(QDialog *dialog);
};

// Creates the widgets and their starting states. It must run before the constructor makes its
// connections, as those use the pointers set here.
void HubRemapsDialogPrivate::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("HubRemapsDialog"));
    dialog->resize(977, 474);
    auto *top = new QVBoxLayout(dialog);
    auto *groups = new QHBoxLayout;
    top->addLayout(groups);

    auto *templates = new QGroupBox(HubRemapsDialog::tr("Remaps templates"), dialog);
    templates->setObjectName(QStringLiteral("pGroupBoxTemplates"));
    auto *templatesLayout = new QVBoxLayout(templates);
    pListWidgetTemplates = new QListWidget(templates);
    pListWidgetTemplates->setObjectName(QStringLiteral("pListWidgetTemplates"));
    templatesLayout->addWidget(pListWidgetTemplates);
    auto *templateButtons = new QHBoxLayout;
    pToolButtonAddTemplate =
        toolButton(templates, "pToolButtonAddTemplate", HubRemapsDialog::tr("Add Template"),
                   QStringLiteral(":/addobject.svg"));
    pToolButtonRemoveTemplate =
        toolButton(templates, "pToolButtonRemoveTemplate", HubRemapsDialog::tr("Remove Template"),
                   QStringLiteral(":/removeobject.svg"));
    // Stays disabled until a template is current; listWidgetTemplatesCurrentItemChanged() switches
    // it together with the words group.
    pToolButtonRemoveTemplate->setEnabled(false);
    templateButtons->addStretch();
    templateButtons->addWidget(pToolButtonAddTemplate);
    templateButtons->addWidget(pToolButtonRemoveTemplate);
    templatesLayout->addLayout(templateButtons);
    groups->addWidget(templates, 1);

    pGroupBoxWords = new QGroupBox(HubRemapsDialog::tr("Header words"), dialog);
    pGroupBoxWords->setObjectName(QStringLiteral("pGroupBoxWords"));
    pGroupBoxWords->setEnabled(false);
    auto *words = new QVBoxLayout(pGroupBoxWords);
    auto *fileRow = new QHBoxLayout;
    auto *fileLabel =
        new QLabel(HubRemapsDialog::tr("Select SEG-Y file (to view trace header):"), pGroupBoxWords);
    // The long Russian prompt takes a second line rather than the file name's room.
    fileLabel->setWordWrap(true);
    fileRow->addWidget(fileLabel);
    pLineEditFileName = new QLineEdit(pGroupBoxWords);
    pLineEditFileName->setObjectName(QStringLiteral("pLineEditFileName"));
    pLineEditFileName->setMinimumWidth(20 * pLineEditFileName->fontMetrics().averageCharWidth());
    pLineEditFileName->setReadOnly(true);
    pLineEditFileName->setFocusPolicy(Qt::NoFocus);
    fileRow->addWidget(pLineEditFileName, 1);
    pPushButtonBrowse = new QPushButton(HubRemapsDialog::tr("Browse..."), pGroupBoxWords);
    pPushButtonBrowse->setObjectName(QStringLiteral("pPushButtonBrowse"));
    fileRow->addWidget(pPushButtonBrowse);
    words->addLayout(fileRow);

    pWidgetTraceIndex = new QWidget(pGroupBoxWords);
    pWidgetTraceIndex->setObjectName(QStringLiteral("pWidgetTraceIndex"));
    // The index means nothing without a file, so the row is enabled only after one has been
    // parsed.
    pWidgetTraceIndex->setEnabled(false);
    auto *traceRow = new QHBoxLayout(pWidgetTraceIndex);
    traceRow->setContentsMargins(0, 0, 0, 0);
    traceRow->addWidget(new QLabel(HubRemapsDialog::tr("Trace index:"), pWidgetTraceIndex));
    pSpinBoxTraceIndex = new QSpinBox(pWidgetTraceIndex);
    pSpinBoxTraceIndex->setObjectName(QStringLiteral("pSpinBoxTraceIndex"));
    // No slot is connected yet, so this change of value does not start a preview.
    pSpinBoxTraceIndex->setValue(1);
    traceRow->addWidget(pSpinBoxTraceIndex);
    traceRow->addStretch();
    words->addWidget(pWidgetTraceIndex);

    // The seven columns have to agree with the labels, with the widths below and with
    // HubRemapDelegate::Column, by which the cells are addressed.
    pTableWidget = new QTableWidget(0, 7, pGroupBoxWords);
    pTableWidget->setObjectName(QStringLiteral("pTableWidget"));
    pTableWidget->setHorizontalHeaderLabels(
        { HubRemapsDialog::tr("Word Name"), HubRemapsDialog::tr("Position"),
          HubRemapsDialog::tr("Coding"), HubRemapsDialog::tr("Scalar"),
          HubRemapsDialog::tr("Scalar Name"), HubRemapsDialog::tr("Comment"),
          HubRemapsDialog::tr("Trace Header") });
    // Nothing can be selected here, so removing a word goes by the current cell.
    pTableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    pTableWidget->setCornerButtonEnabled(false);
    const int widths[] = { 90, 55, 65, 45, 80, 170, 100 };
    for (int c = 0; c < 7; ++c)
        GuiNameSpace::setSectionSizeForTitle(pTableWidget->horizontalHeader(), c, widths[c]);
    pTableWidget->horizontalHeader()->setStretchLastSection(true);
    pTableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pTableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pTableWidget->verticalHeader()->setDefaultSectionSize(20);
    words->addWidget(pTableWidget, 1);

    auto *legend = new QHBoxLayout;
    legend->addWidget(new QLabel(HubRemapsDialog::tr("Rows color:"), pGroupBoxWords));
    legend->addWidget(swatch(pGroupBoxWords, QColor(Qt::white).name()));
    legend->addWidget(new QLabel(HubRemapsDialog::tr("- standard words"), pGroupBoxWords));
    legend->addWidget(swatch(pGroupBoxWords, QStringLiteral("#7FFF00")));
    legend->addWidget(new QLabel(HubRemapsDialog::tr("- custom words."), pGroupBoxWords));
    legend->addStretch();
    pToolButtonAddWord =
        toolButton(pGroupBoxWords, "pToolButtonAddWord", HubRemapsDialog::tr("Add Word"),
                   QStringLiteral(":/addobject.svg"));
    pToolButtonRemoveWord =
        toolButton(pGroupBoxWords, "pToolButtonRemoveWord", HubRemapsDialog::tr("Remove Word"),
                   QStringLiteral(":/removeobject.svg"));
    pToolButtonRemoveWord->setEnabled(false);
    pToolButtonClearWords =
        toolButton(pGroupBoxWords, "pToolButtonClearWords",
                   HubRemapsDialog::tr("Clear Custom Words"), QStringLiteral(":/clearlist.svg"));
    pToolButtonClearWords->setText(QStringLiteral("..."));
    pToolButtonClearWords->setEnabled(false);
    legend->addWidget(pToolButtonAddWord);
    legend->addWidget(pToolButtonRemoveWord);
    legend->addWidget(pToolButtonClearWords);
    words->addLayout(legend);
    groups->addWidget(pGroupBoxWords, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    pPushButtonOk = new QPushButton(HubRemapsDialog::tr("OK"), dialog);
    pPushButtonOk->setObjectName(QStringLiteral("pPushButtonOk"));
    pPushButtonCancel = new QPushButton(HubRemapsDialog::tr("Cancel"), dialog);
    pPushButtonCancel->setObjectName(QStringLiteral("pPushButtonCancel"));
    buttons->addWidget(pPushButtonOk);
    buttons->addWidget(pPushButtonCancel);
    top->addLayout(buttons);
    // Cancel needs no undo: the edits are in the table and in the headers list, and neither
    // reaches the store before OK.
    QObject::connect(pPushButtonCancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

HubRemapsDialog::HubRemapsDialog(QWidget *parent)
    : QDialog(parent)
    , d(new HubRemapsDialogPrivate)
{
    d->setupUi(this);
    d->pListWidgetTemplates->setItemDelegate(new UniqueTextDelegate(this));
    d->pTableWidget->setItemDelegateForColumn(Column::NameColumn, new UniqueTextDelegate(this));
    // Each of these columns gets a delegate object of its own, parented to the dialog, because the
    // view does not take ownership of a delegate.
    for (int column : { Column::PositionColumn, Column::CodingColumn, Column::ScalarNameColumn })
        d->pTableWidget->setItemDelegateForColumn(column, new HubRemapDelegate(this));
    d->pTableWidget->setItemDelegateForColumn(Column::ScalarColumn,
                                              new HubRemapDelegate(d->pTableWidget->viewport()));

    connect(d->pListWidgetTemplates, &QListWidget::currentItemChanged, this,
            &HubRemapsDialog::listWidgetTemplatesCurrentItemChanged);
    connect(d->pToolButtonAddTemplate, &QToolButton::clicked, this,
            &HubRemapsDialog::toolButtonAddTemplateClicked);
    connect(d->pToolButtonRemoveTemplate, &QToolButton::clicked, this,
            &HubRemapsDialog::toolButtonRemoveTemplateClicked);
    connect(d->pPushButtonBrowse, &QPushButton::clicked, this,
            &HubRemapsDialog::pushButtonBrowseClicked);
    connect(d->pSpinBoxTraceIndex, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &HubRemapsDialog::spinBoxTraceIndexValueChanged);
    connect(d->pTableWidget, &QTableWidget::currentItemChanged, this,
            &HubRemapsDialog::tableWidgetCurrentItemChanged);
    connect(d->pToolButtonAddWord, &QToolButton::clicked, this,
            &HubRemapsDialog::toolButtonAddWordClicked);
    connect(d->pToolButtonRemoveWord, &QToolButton::clicked, this,
            &HubRemapsDialog::toolButtonRemoveWordClicked);
    connect(d->pToolButtonClearWords, &QToolButton::clicked, this,
            &HubRemapsDialog::toolButtonClearWordsClicked);
    connect(d->pPushButtonOk, &QPushButton::clicked, this, &HubRemapsDialog::pushButtonOkClicked);
}

HubRemapsDialog::~HubRemapsDialog()
{
    if (d->previewFile.isOpen())
        d->previewFile.close();
    // The widgets outlive this struct for a moment; the QWidget base destructor deletes them as
    // children of the dialog.
    delete d;
}

// Turns the text stored in a body into a layout; headerData() goes the other way.
DatasetHeader HubRemapsDialog::readHeader(const QString &data)
{
    // QBuffer works on this array through a pointer, so the array has to be a local that lives as
    // long as the reader.
    QByteArray bytes = data.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DatasetHeaderReader reader(&buffer);
    reader.setParse(false);
    DatasetHeader header;
    reader.read(header);
    return header;
}

QString HubRemapsDialog::headerData(const DatasetHeader &header)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The writer is a temporary and is gone at the end of this statement, before the buffer's
    // contents are taken.
    DatasetHeaderWriter(&buffer).write(header);
    return QString::fromUtf8(buffer.data());
}

// Fills the list from the store and makes the template with the given id current. A negative id
// picks the last entry, for example row 4 of five. An id that is not found leaves the current
// entry as it was.
void HubRemapsDialog::loadTemplates(int objectId)
{
    const QList<HubObject *> objects =
        HubObjectManager::instance()->objects(DBNameSpace::Body, -1, DBNameSpace::AnyState);
    for (HubObject *object : objects) {
        auto *body = static_cast<HubBody *>(object);
        // Bodies of several kinds share one object type, so the templates have to be picked out by
        // their data type.
        if (body->dataType() != DBNameSpace::RemapTemplateBody)
            continue;
        QListWidgetItem *item =
            addTemplateItem(body->name(), body->objectId(), readHeader(body->data()));
        // The entry is made current only after its header has been appended, because the slot this
        // triggers reads the header at that row.
        if (body->objectId() == objectId)
            d->pListWidgetTemplates->setCurrentItem(item);
    }
    const int count = d->pListWidgetTemplates->count();
    if (objectId < 0 && count > 0)
        d->pListWidgetTemplates->setCurrentRow(count - 1);
}

// Used for stored templates and for new ones; an id of -1 marks an entry that has no body in the
// store yet.
QListWidgetItem *HubRemapsDialog::addTemplateItem(const QString &name, int objectId,
                                                  const DatasetHeader &header)
{
    // The header goes in before the list item, so no row ever exists without its layout. Both are
    // added at the end, which keeps the indexes equal.
    d->headers.append(header);
    auto *item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, objectId);
    item->setData(EditableRole, true);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    d->pListWidgetTemplates->addItem(item);
    return item;
}

// A row without a name cell, and also row -1, counts as not custom.
bool HubRemapsDialog::isCustom(int row) const
{
    const QTableWidgetItem *item = d->pTableWidget->item(row, Column::NameColumn);
    return item && item->data(customRole).toBool();
}

// Reads a table row back into a word, the reverse of setWord(). It follows the cell items without
// a check, so the row must have been filled by setWord().
DatasetHeaderWord HubRemapsDialog::word(int row) const
{
    const QTableWidget *table = d->pTableWidget;
    const auto text = [table, row](int column) { return table->item(row, column)->text(); };
    DatasetHeaderWord word;
    word.setName(text(Column::NameColumn));
    // Positions are shown from 1 and kept from 0: a displayed 181 becomes 180. Text that is not a
    // number parses as 0 and becomes -1, which wordValue() answers with an empty text.
    word.setPosition(QLocale::system().toInt(text(Column::PositionColumn)) - 1);
    word.setDataCoding(displayedDataCoding(text(Column::CodingColumn)));
    // This column carries its value in the check state; its text is empty.
    word.setScalar(table->item(row, Column::ScalarColumn)->checkState() == Qt::Checked);
    word.setScalarName(text(Column::ScalarNameColumn));
    word.setComment(text(Column::CommentColumn));
    word.setCustom(isCustom(row));
    return word;
}

// Puts new items into all seven cells of a row that must already exist. The preview cell is left
// empty, so callers refresh the preview afterwards.
void HubRemapsDialog::setWord(int row, const DatasetHeaderWord &word)
{
    QTableWidget *table = d->pTableWidget;
    auto *name = new QTableWidgetItem(word.name());
    name->setData(customRole, word.isCustom());
    // The names of standard words do not get this role; only a custom word is marked as having an
    // editable name.
    if (word.isCustom())
        name->setData(EditableRole, true);
    auto *scalar = new QTableWidgetItem;
    scalar->setFlags(scalar->flags() | Qt::ItemIsUserCheckable);
    scalar->setCheckState(word.isScalar() ? Qt::Checked : Qt::Unchecked);
    auto *value = new QTableWidgetItem;
    // Leaving out the editable flag makes the cell display only; its text comes from the preview
    // file.
    value->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    table->setItem(row, Column::NameColumn, name);
    table->setItem(row, Column::PositionColumn,
                   new QTableWidgetItem(QStringLiteral("%L1").arg(word.position() + 1)));
    table->setItem(row, Column::CodingColumn,
                   new QTableWidgetItem(displayName(word.dataCoding())));
    table->setItem(row, Column::ScalarColumn, scalar);
    table->setItem(row, Column::ScalarNameColumn, new QTableWidgetItem(word.scalarName()));
    table->setItem(row, Column::CommentColumn, new QTableWidgetItem(word.comment()));
    table->setItem(row, Column::TraceHeaderColumn, value);

    // Standard rows take the viewport's own background, so they follow the palette in use.
    const QColor color = word.isCustom()
        ? customColor
        : table->viewport()->palette().color(table->viewport()->backgroundRole());
    // Comes after all the setItem() calls, since it touches an item in every column.
    for (int column = 0; column < table->columnCount(); ++column)
        table->item(row, column)->setBackground(color);
}

// Looks for a first custom row and stops there; with none left there is nothing to clear.
void HubRemapsDialog::updateClearWordsButton()
{
    bool custom = false;
    for (int row = 0; row < d->pTableWidget->rowCount() && !custom; ++row)
        custom = isCustom(row);
    d->pToolButtonClearWords->setEnabled(custom);
}

void HubRemapsDialog::listWidgetTemplatesCurrentItemChanged(QListWidgetItem *current,
                                                            QListWidgetItem *previous)
{
    // Null when no entry was current, or when the caller wants no write-back. The row is checked
    // against the headers before it is used as an index.
    const int previousRow = previous ? d->pListWidgetTemplates->row(previous) : -1;
    if (previousRow >= 0 && previousRow < d->headers.size()) {
        // The layout is rebuilt from the table as a whole, so removed and added words are carried
        // over along with edited cells.
        DatasetHeader edited;
        for (int row = 0; row < d->pTableWidget->rowCount(); ++row)
            edited.append(word(row));
        d->headers[previousRow] = edited;
    }
    d->pToolButtonRemoveTemplate->setEnabled(current);
    d->pGroupBoxWords->setEnabled(current);

    // The old rows may go only now, after the write-back above has read them.
    d->pTableWidget->setRowCount(0);
    if (current) {
        const DatasetHeader &header = d->headers.at(d->pListWidgetTemplates->row(current));
        d->pTableWidget->setRowCount(header.count());
        for (int i = 0; i < header.count(); ++i)
            setWord(i, header.at(i));
        for (int column : { Column::CodingColumn, Column::CommentColumn })
            GuiNameSpace::widenColumnToContents(d->pTableWidget, column);
        // The rows are new and their preview cells empty, so the trace chosen before is decoded
        // again by the new layout.
        if (d->previewFile.isOpen())
            spinBoxTraceIndexValueChanged(d->pSpinBoxTraceIndex->value());
    }
    updateClearWordsButton();
}

void HubRemapsDialog::toolButtonAddTemplateClicked()
{
    QString name;
    // Finds the lowest free number: with Remap 1 and Remap 3 in the list, the new entry is named
    // Remap 2.
    for (int n = 1; name.isEmpty(); ++n) {
        const QString candidate = tr("Remap %1").arg(n);
        if (d->pListWidgetTemplates->findItems(candidate, Qt::MatchExactly | Qt::MatchCaseSensitive)
                .isEmpty())
            name = candidate;
    }
    // Making the entry current saves the table into the entry being left and then shows the
    // default words.
    d->pListWidgetTemplates->setCurrentItem(addTemplateItem(name, -1, defaultDatasetHeader()));
    GuiNameSpace::appendUsedWord(name);
}

void HubRemapsDialog::toolButtonRemoveTemplateClicked()
{
    const int row = d->pListWidgetTemplates->currentRow();
    if (row < 0)
        return;
    // The table belongs to the removed entry: the neighbour the list moves to is shown afresh,
    // without writing the table back into any layout.
    {
        QSignalBlocker blocker(d->pListWidgetTemplates);
        // The same row is dropped from both lists to keep them in step. takeItem() hands the item
        // over to the caller, hence the delete.
        d->headers.removeAt(row);
        delete d->pListWidgetTemplates->takeItem(row);
    }
    // The null previous entry is what skips the write-back. If the list is now empty the current
    // entry is null too, and the call clears the table and disables the words group.
    listWidgetTemplatesCurrentItemChanged(d->pListWidgetTemplates->currentItem(), nullptr);
}

// The text must contain %1, which is replaced by the file's path. Closing the file afterwards
// leaves the dialog without a preview.
void HubRemapsDialog::refusePreviewFile(const QString &text)
{
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                 text.arg(QDir::toNativeSeparators(d->previewFile.fileName())),
                                 { tr("OK") });
    d->previewFile.close();
}

void HubRemapsDialog::pushButtonBrowseClicked()
{
    QSettings settings = GuiNameSpace::programSettings();
    const QString path = Prompter::instance()->openFileName(
        this, tr("Select SEG-Y File"), settings.value(pathKey, QDir::homePath()).toString(),
        QString());
    if (path.isEmpty())
        return;
    // A QFile must be closed before it is given another name.
    if (d->previewFile.isOpen())
        d->previewFile.close();
    d->previewFile.setFileName(path);
    if (!d->previewFile.open(QIODevice::ReadOnly)) {
        refusePreviewFile(tr("Cannot open SEG-Y file '%1'"));
        return;
    }
    HubSegyLayout layout;
    // The trace size is the step between traces, so a file that yields none is refused even when
    // its layout could be read.
    if (!readSegyLayout(&d->previewFile, &layout) || layout.traceSize <= 0) {
        refusePreviewFile(tr("Cannot parse header of SEG-Y file '%1'"));
        return;
    }
    d->traceLength = int(layout.traceSize);
    d->firstTraceOffset = layout.firstTraceOffset;
    d->pLineEditFileName->setText(
        tr("%1 (traces count: %L2)").arg(QDir::toNativeSeparators(path)).arg(layout.traceCount));
    d->pWidgetTraceIndex->setEnabled(true);
    {
        // Both calls can change the value and would each start a preview. They are silenced, and
        // the single refresh below also covers the case where the value was 1 already and no
        // signal would come.
        QSignalBlocker blocker(d->pSpinBoxTraceIndex);
        // The spin box holds an int, so a larger count is cut to INT_MAX. For a count of 0 Qt
        // makes the minimum the only value, leaving index 1.
        d->pSpinBoxTraceIndex->setRange(1, int(qMin<qint64>(layout.traceCount, INT_MAX)));
        d->pSpinBoxTraceIndex->setValue(1);
    }
    spinBoxTraceIndexValueChanged(1);
    // The folder is remembered only for a file that was accepted.
    settings.setValue(pathKey, QFileInfo(path).absolutePath());
}

// Decodes the chosen trace header into the last column. The other methods call it directly after
// they have changed the rows.
void HubRemapsDialog::spinBoxTraceIndexValueChanged(int value)
{
    if (!d->previewFile.isOpen())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The index counts from 1. With a first trace at 3600 and a step of 4240, trace 3 starts at
    // 3600 + 2 * 4240 = 12080. The product is taken in 64 bits, since a million such traces
    // already pass the range of int.
    QByteArray header;
    // A file of no traces has no header to show: every cell stays empty.
    if (d->previewFile.seek(d->firstTraceOffset + qint64(value - 1) * d->traceLength))
        header = d->previewFile.read(traceHeaderSize);
    // A partly read header is treated as none, so no word is decoded from half a record and values
    // left from another trace are wiped.
    if (header.size() != traceHeaderSize)
        header.clear();
    QTableWidget *table = d->pTableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Position and coding come from the cells and not from the headers list, so edits that
        // have not been written back yet are respected.
        const int position =
            QLocale::system().toInt(table->item(row, Column::PositionColumn)->text()) - 1;
        const DataCoding coding =
            displayedDataCoding(table->item(row, Column::CodingColumn)->text());
        table->item(row, Column::TraceHeaderColumn)->setText(wordValue(header, position, coding));
    }
    QApplication::restoreOverrideCursor();
}

void HubRemapsDialog::tableWidgetCurrentItemChanged(QTableWidgetItem *current)
{
    // The current item is null when the table loses its current cell. Standard words cannot be
    // removed, so their rows keep the button off.
    d->pToolButtonRemoveWord->setEnabled(current && isCustom(current->row()));
}

void HubRemapsDialog::toolButtonAddWordClicked()
{
    // The dialog is given the names already in the table, including those not yet written back to
    // the layout.
    QStringList names;
    for (int row = 0; row < d->pTableWidget->rowCount(); ++row)
        names << d->pTableWidget->item(row, Column::NameColumn)->text();
    HubAddRemapWordDialog dialog(names, this);
    dialog.setWindowTitle(tr("Add Word"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const DatasetHeaderWord word = dialog.word();
    const int row = d->pTableWidget->rowCount();
    // The row must exist before setWord() can place items in it.
    d->pTableWidget->insertRow(row);
    setWord(row, word);
    GuiNameSpace::appendUsedWord(word.name());
    // Fills the preview cell of the new row, which setWord() left empty.
    if (d->previewFile.isOpen())
        spinBoxTraceIndexValueChanged(d->pSpinBoxTraceIndex->value());
    d->pTableWidget->setCurrentCell(row, Column::NameColumn);
    d->pToolButtonClearWords->setEnabled(true);
}

void HubRemapsDialog::toolButtonRemoveWordClicked()
{
    const int row = d->pTableWidget->currentRow();
    if (row >= 0)
        d->pTableWidget->removeRow(row);
    // The removed word may have been the last custom one.
    updateClearWordsButton();
}

void HubRemapsDialog::toolButtonClearWordsClicked()
{
    // The index stays put after a removal because the next row moves up into its place. With
    // custom words at rows 1 and 2, row 1 is removed twice.
    for (int row = 0; row < d->pTableWidget->rowCount();) {
        if (isCustom(row))
            d->pTableWidget->removeRow(row);
        else
            ++row;
    }
    d->pToolButtonClearWords->setEnabled(false);
}

void HubRemapsDialog::showError(const QString &text)
{
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}

// Brings the store in line with the list and stops at the first failure. Steps already done are
// not undone. The headers list must be up to date, so the current entry has to be cleared before
// the call.
bool HubRemapsDialog::saveTemplates()
{
    HubObjectManager *manager = HubObjectManager::instance();
    // Entries that were never saved add -1 here, which simply matches no stored template.
    QList<int> entryIds;
    for (int i = 0; i < d->pListWidgetTemplates->count(); ++i)
        entryIds << d->pListWidgetTemplates->item(i)->data(Qt::UserRole).toInt();

    // Dropped templates go first, so that a kept one may take a dropped one's name.
    for (HubObject *object : manager->objects(DBNameSpace::Body, -1, DBNameSpace::AnyState)) {
        auto *body = static_cast<HubBody *>(object);
        // Bodies of other kinds are left alone; a template goes only if no entry in the list holds
        // its id.
        if (body->dataType() != DBNameSpace::RemapTemplateBody
            || entryIds.contains(body->objectId()))
            continue;
        QString error;
        // Copied before the removal, as the message needs it afterwards.
        const QString name = body->name();
        if (!removeObject(body, &error)) {
            showError(tr("Cannot remove remap template '%1': %2").arg(name, error));
            return false;
        }
    }

    for (int i = 0; i < d->pListWidgetTemplates->count(); ++i) {
        QListWidgetItem *item = d->pListWidgetTemplates->item(i);
        const QString name = item->text();
        // A new entry has no object yet, and an id may by now belong to nothing or to something
        // that is not a body. In each of these cases a new body is created.
        HubObject *object = manager->object(item->data(Qt::UserRole).toInt());
        if (!object || object->typeId() != DBNameSpace::Body)
            object = manager->createObject(DBNameSpace::Body, name, -1);
        if (!object) {
            showError(tr("Cannot save remap template '%1'").arg(name));
            return false;
        }
        // A retry must update this object rather than create another.
        item->setData(Qt::UserRole, object->objectId());
        auto *body = static_cast<HubBody *>(object);
        // The body is changed in place before the store is asked to accept it, so the old values
        // are kept for putting back on a failure.
        const QString oldName = body->name();
        const DBNameSpace::BodyType oldType = body->dataType();
        const QString oldData = body->data();
        body->setName(name);
        body->setDataType(DBNameSpace::RemapTemplateBody);
        // Row i of the list and header i belong together, so the name and the layout written here
        // come from the same template.
        body->setData(headerData(d->headers.at(i)));
        if (!manager->updateObject(object->objectId())) {
            // The cached record keeps what the store holds.
            body->setName(oldName);
            body->setDataType(oldType);
            body->setData(oldData);
            showError(tr("Cannot save remap template '%1'").arg(name));
            return false;
        }
    }
    return true;
}

void HubRemapsDialog::pushButtonOkClicked()
{
    // Remembered because the next step leaves no entry current.
    const int current = d->pListWidgetTemplates->currentRow();
    // Clearing the current entry makes the list report a change, and its slot writes the table
    // into the headers list. Without this the last edits to the template on show would not be
    // saved.
    d->pListWidgetTemplates->setCurrentIndex(QModelIndex());
    // If saving fails the dialog stays open and the former row becomes current again, which
    // refills the table from the headers list with the edits kept.
    if (saveTemplates())
        accept();
    else
        d->pListWidgetTemplates->setCurrentRow(current);
}
