/*
 * Keeps one column format in memory and shows it twice, as a table of words and line settings and
 * as a highlighted text preview. The format held in the private struct is the master: user input
 * goes through methods that check it, store it there and redraw the widgets from it. Word edits
 * end in changed(), while the line settings redraw themselves; both then emit formatChanged.
 * Redrawing blocks the widgets' signals so that filling them is not taken for user input. Loading
 * and saving go through the format reader and writer, with a failure's text kept for lastError().
 */
#include "asciicolumnformatdefinitionwidget.h"

#include "asciicolumnformatreader.h"
#include "asciicolumnformatwriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// The numbers are the table's column indexes, in the order of the header labels set in the
// constructor.
enum Column { NameColumn = 0, FirstColumn = 1, LastColumn = 2 };
// Line n of the file is block n + 2 of the preview. This must stay equal to the number of strings
// columnRuler returns, or highlights land on the wrong lines.
const int rulerLines = 2;
// Largest end column that addWord and setWordColumns accept.
const int maximumColumn = 100000;

// Two ruler lines over columns counted from 1: the tens digit every ten columns, then the units
// digit of each column.
QStringList columnRuler(int width)
{
    // For width 12 the tens line is nine spaces, "1" and two spaces, and the units line is
    // "123456789012". Column 100 shows 0 in the tens line, since 100 / 10 % 10 is 0.
    QString tens, units;
    for (int column = 1; column <= width; ++column) {
        tens += column % 10 == 0 ? QString::number(column / 10 % 10) : QStringLiteral(" ");
        units += QString::number(column % 10);
    }
    return { tens, units };
}

// The block's characters from first up to last, as far as the block holds them.
bool selectColumns(const QTextBlock &block, int first, int last, const QTextCharFormat &format,
                   QTextEdit::ExtraSelection *selection)
{
    // A block's length counts its closing separator, so length() - 1 is the number of characters.
    // For columns 10 to 20 a line of 15 characters gives 10 to 15; one of 5 characters gives 5 to
    // 5, which is empty and refused.
    const int from = qMin(first, block.length() - 1);
    const int to = qMin(last, block.length() - 1);
    if (to <= from)
        return false;
    selection->format = format;
    selection->cursor = QTextCursor(block);
    // The first call sets anchor and position together; the second moves the position alone, which
    // makes the selection. Both are document positions, hence the block's own position is added.
    selection->cursor.setPosition(block.position() + from);
    selection->cursor.setPosition(block.position() + to, QTextCursor::KeepAnchor);
    return true;
}

// Enough for the preview's lines; a file of one endless line shows its start.
const qint64 previewBytes = 1 << 20;

// The file's first lines, ended by LF, CR LF or a lone CR, without a UTF-8 byte-order mark.
QStringList firstLines(QIODevice *device, int count)
{
    // One bounded read keeps a huge file from being loaded whole for the sake of a few lines.
    QByteArray bytes = device->read(previewBytes);
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    QStringList lines;
    // An empty line gives an empty string, so the list index stays the file's line number. A line
    // end at the very end of the data adds no further line, because start has then reached the
    // size.
    for (int start = 0; start < bytes.size() && lines.size() < count;) {
        int end = start;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        lines << QString::fromUtf8(bytes.constData() + start, end - start);
        // A CR LF pair is skipped as one line end; stepping over the CR alone would make the LF
        // count as an extra empty line.
        const bool crLf = bytes.mid(end, 2) == "\r\n";
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

} // namespace

// Offers the word's own name and the free fields.
class WordNameDelegate : public QStyledItemDelegate
{
public:
    // The owner is also the QObject parent and so deletes the delegate; the table does not take
    // ownership of it.
    explicit WordNameDelegate(AsciiColumnFormatDefinitionWidget *owner)
        : QStyledItemDelegate(owner)
        , m_owner(owner)
    { }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        // The present name goes in first and is therefore the preselected entry. It has to be
        // added separately because freeFields() leaves out names in use.
        auto *box = new QComboBox(parent);
        box->addItem(index.data().toString());
        box->addItems(m_owner->freeFields());
        return box;
    }
    // Empty on purpose: createEditor has already filled the box and selected the present name.
    void setEditorData(QWidget *, const QModelIndex &) const override { }
    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
    {
        // The name goes to the owner and not into the table's model, so it passes the same check
        // as any other rename. When it is accepted, the owner refills the table; when it is
        // refused, the cell still has its old text.
        m_owner->setWordName(index.row(), static_cast<QComboBox *>(editor)->currentText());
    }

private:
    AsciiColumnFormatDefinitionWidget *m_owner;
};

// State and child widgets of the editor. The widgets are children of the editor and are deleted by
// Qt, so the plain pointers here own nothing.
struct AsciiColumnFormatDefinitionWidget::Private
{
    AsciiColumnFormat format;
    QStringList fields;
    QString fileName;
    QStringList lines;
    QString error;
    // Index of the current word in the format, or -1 for none. Methods that add, remove or move
    // words must set it before calling changed(), which selects and highlights that word.
    int current = -1;
    // The failure mark: a file line counted from 0 and its columns, all three -1 when there is no
    // mark.
    int markedLine = -1;
    int markedFirst = -1;
    int markedLast = -1;
    bool loadSave = true;
    // True while refreshTable rebuilds the cells; setCurrentWord and cellEdited then return at
    // once, so half-filled rows are not read back into the format.
    bool filling = false;

    QTableWidget *table = nullptr;
    QSpinBox *firstLine = nullptr;
    QCheckBox *applyCount = nullptr;
    QSpinBox *lineCount = nullptr;
    QPlainTextEdit *preview = nullptr;
    QPushButton *load = nullptr;
    QPushButton *save = nullptr;

    // A row may keep its own name, which is why exceptRow is passed when renaming. New words pass
    // -1, which matches no row. An empty name is refused in both cases.
    bool isNameFree(const QString &name, int exceptRow) const
    {
        const int at = format.index(name);
        return !name.isEmpty() && (at < 0 || at == exceptRow);
    }
};

// Builds the widgets and lays them out first and connects the editing signals afterwards, so that
// setting ranges and defaults does not call the editing methods. The two refreshes at the end show
// the empty format and a bare ruler.
AsciiColumnFormatDefinitionWidget::AsciiColumnFormatDefinitionWidget(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    d->table = new QTableWidget(0, 3, this);
    d->table->setHorizontalHeaderLabels({ tr("Word"), tr("First"), tr("Last") });
    d->table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    d->table->verticalHeader()->hide();
    d->table->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->table->setSelectionMode(QAbstractItemView::SingleSelection);
    d->table->setItemDelegateForColumn(NameColumn, new WordNameDelegate(this));

    d->firstLine = new QSpinBox(this);
    // Both boxes stop at 1000000000, so the sum of first line and count entered here is at most
    // 2000000000 and fits an int when refreshPreview adds them.
    d->firstLine->setRange(0, 1000000000);
    d->applyCount = new QCheckBox(tr("Line count:"), this);
    d->lineCount = new QSpinBox(this);
    d->lineCount->setRange(0, 1000000000);
    d->lineCount->setEnabled(false);
    auto *lines = new QHBoxLayout;
    lines->addWidget(new QLabel(tr("First line:"), this));
    lines->addWidget(d->firstLine);
    lines->addSpacing(12);
    lines->addWidget(d->applyCount);
    lines->addWidget(d->lineCount);
    lines->addStretch();

    auto *buttons = new QVBoxLayout;
    // Pairs each label with its slot, so another button in this column needs just one more entry.
    const QList<QPair<QString, void (AsciiColumnFormatDefinitionWidget::*)()>> actions = {
        { tr("Add"), &AsciiColumnFormatDefinitionWidget::addClicked },
        { tr("Remove"), &AsciiColumnFormatDefinitionWidget::removeClicked },
        { tr("Up"), &AsciiColumnFormatDefinitionWidget::upClicked },
        { tr("Down"), &AsciiColumnFormatDefinitionWidget::downClicked },
    };
    for (const auto &action : actions) {
        auto *button = new QPushButton(action.first, this);
        connect(button, &QPushButton::clicked, this, action.second);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    d->load = new QPushButton(tr("Load..."), this);
    d->save = new QPushButton(tr("Save..."), this);
    connect(d->load, &QPushButton::clicked, this, &AsciiColumnFormatDefinitionWidget::loadClicked);
    connect(d->save, &QPushButton::clicked, this, &AsciiColumnFormatDefinitionWidget::saveClicked);
    buttons->addWidget(d->load);
    buttons->addWidget(d->save);

    auto *words = new QHBoxLayout;
    words->addWidget(d->table, 1);
    words->addLayout(buttons);

    d->preview = new QPlainTextEdit(this);
    d->preview->setReadOnly(true);
    d->preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Columns line up with the ruler only in a fixed-pitch font, and wrapping is off for the same
    // reason.
    d->preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(lines);
    // A format has a dozen words or so; the preview needs only a few lines to place them.
    layout->addLayout(words, 3);
    layout->addWidget(d->preview, 2);

    connect(d->table, &QTableWidget::cellChanged, this,
            &AsciiColumnFormatDefinitionWidget::cellEdited);
    connect(d->table, &QTableWidget::currentCellChanged, this,
            [this](int row) { setCurrentWord(row); });
    connect(d->firstLine, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int line) { setFirstLine(line); });
    // Either control passes both values on, since setLineCount stores the switch and the number
    // together.
    connect(d->applyCount, &QCheckBox::toggled, this,
            [this](bool on) { setLineCount(on, d->lineCount->value()); });
    connect(d->lineCount, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int count) { setLineCount(d->applyCount->isChecked(), count); });
    refreshLines();
    refreshPreview();
}

// Defined here, where Private is a complete type; QScopedPointer needs that to delete it.
AsciiColumnFormatDefinitionWidget::~AsciiColumnFormatDefinitionWidget() = default;

// Hides or shows the two buttons; loadFormat and saveFormat can be called in either mode.
void AsciiColumnFormatDefinitionWidget::setLoadSaveMode(bool on)
{
    d->loadSave = on;
    d->load->setVisible(on);
    d->save->setVisible(on);
}

// Answers from the stored flag, because a button's isVisible() is also false while the window
// itself is not shown.
bool AsciiColumnFormatDefinitionWidget::isLoadSaveMode() const
{
    return d->loadSave;
}

void AsciiColumnFormatDefinitionWidget::setFields(const QStringList &fields)
{
    d->fields = fields;
}

QStringList AsciiColumnFormatDefinitionWidget::fields() const
{
    return d->fields;
}

// Makes the first word current, or none for an empty format. It does not emit formatChanged, so a
// caller that must announce the change does so itself, as loadFormat does.
void AsciiColumnFormatDefinitionWidget::setFormat(const AsciiColumnFormat &format)
{
    d->format = format;
    d->current = format.count() > 0 ? 0 : -1;
    refreshTable();
    refreshLines();
    refreshPreview();
}

AsciiColumnFormat AsciiColumnFormatDefinitionWidget::format() const
{
    return d->format;
}

// An empty name or a file that cannot be opened leaves no lines, and the preview then shows the
// ruler alone. The name is stored in either case.
void AsciiColumnFormatDefinitionWidget::setFileName(const QString &fileName)
{
    d->fileName = fileName;
    d->lines.clear();
    QFile file(fileName);
    if (!fileName.isEmpty() && file.open(QIODevice::ReadOnly))
        d->lines = firstLines(&file, previewLineCount());
    refreshPreview();
}

QString AsciiColumnFormatDefinitionWidget::fileName() const
{
    return d->fileName;
}

int AsciiColumnFormatDefinitionWidget::previewLineCount()
{
    return 100;
}

QStringList AsciiColumnFormatDefinitionWidget::previewLines() const
{
    return d->lines;
}

QStringList AsciiColumnFormatDefinitionWidget::freeFields() const
{
    QStringList free;
    for (const QString &field : d->fields) {
        if (d->format.index(field) < 0)
            free.append(field);
    }
    return free;
}

bool AsciiColumnFormatDefinitionWidget::addWord(const QString &name, int first, int last)
{
    // The word is built before the checks so that isValid() can judge the columns; nothing is
    // stored unless all of them pass.
    const AsciiColumnWord word(name, first, last);
    if (!d->isNameFree(name, -1) || !word.isValid() || last > maximumColumn)
        return false;
    d->format.addWord(word);
    d->current = d->format.count() - 1;
    changed();
    return true;
}

bool AsciiColumnFormatDefinitionWidget::setWordName(int row, const QString &name)
{
    if (row < 0 || row >= d->format.count() || !d->isNameFree(name, row))
        return false;
    AsciiColumnWord word = d->format.word(row);
    word.setName(name);
    d->format.setWord(row, word);
    changed();
    return true;
}

bool AsciiColumnFormatDefinitionWidget::setWordColumns(int row, int first, int last)
{
    const AsciiColumnWord word(d->format.word(row).name(), first, last);
    if (row < 0 || row >= d->format.count() || !word.isValid() || last > maximumColumn)
        return false;
    d->format.setWord(row, word);
    d->current = row;
    changed();
    return true;
}

bool AsciiColumnFormatDefinitionWidget::removeWord(int row)
{
    if (row < 0 || row >= d->format.count())
        return false;
    d->format.removeWord(row);
    // The next word moves up into the removed row and becomes current. After removing the last of
    // three words, row 2, the current word is 1; after removing the sole word it is -1.
    d->current = qMin(row, d->format.count() - 1);
    changed();
    return true;
}

bool AsciiColumnFormatDefinitionWidget::moveWord(int row, int offset)
{
    // The word is taken out first, so target is its index in the finished order: row 0 of three
    // moved by 2 is inserted at index 2, when two words are left. A move past either end is
    // refused.
    const int target = row + offset;
    if (row < 0 || row >= d->format.count() || target < 0 || target >= d->format.count())
        return false;
    const AsciiColumnWord word = d->format.word(row);
    d->format.removeWord(row);
    d->format.insertWord(target, word);
    d->current = target;
    changed();
    return true;
}

void AsciiColumnFormatDefinitionWidget::setFirstLine(int line)
{
    // An unchanged value stops here, so nothing is redrawn and no formatChanged is sent.
    if (line == d->format.firstLine())
        return;
    d->format.setFirstLine(line);
    refreshLines();
    refreshPreview();
    emit formatChanged();
}

void AsciiColumnFormatDefinitionWidget::setLineCount(bool apply, int count)
{
    if (apply == d->format.isApplyLineCount() && count == d->format.lineCount())
        return;
    d->format.setApplyLineCount(apply);
    d->format.setLineCount(count);
    refreshLines();
    refreshPreview();
    emit formatChanged();
}

void AsciiColumnFormatDefinitionWidget::setCurrentWord(int row)
{
    if (d->filling)
        return;
    // A row outside the format, such as the -1 of a table without a current cell, means no current
    // word, and the preview then drops its highlight.
    d->current = row >= 0 && row < d->format.count() ? row : -1;
    refreshPreview();
}

int AsciiColumnFormatDefinitionWidget::currentWord() const
{
    return d->current;
}

QPair<int, int> AsciiColumnFormatDefinitionWidget::highlightedColumns() const
{
    if (d->current < 0)
        return { -1, -1 };
    const AsciiColumnWord word = d->format.word(d->current);
    return { word.first(), word.last() };
}

void AsciiColumnFormatDefinitionWidget::setMarkedColumns(int line, int first, int last)
{
    d->markedLine = line < 0 ? -1 : line;
    d->markedFirst = line < 0 ? -1 : first;
    d->markedLast = line < 0 ? -1 : last;
    refreshPreview();
}

int AsciiColumnFormatDefinitionWidget::markedLine() const
{
    return d->markedLine;
}

QPair<int, int> AsciiColumnFormatDefinitionWidget::markedColumns() const
{
    return { d->markedFirst, d->markedLast };
}

bool AsciiColumnFormatDefinitionWidget::loadFormat(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        d->error = tr("Cannot open format file '%1'").arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    // Parsed into a local object, so a file with errors leaves the edited format as it was.
    AsciiColumnFormat loaded;
    int line = 0;
    if (AsciiColumnFormatReader(&file).read(loaded, &line) != AsciiColumnFormatReader::NoError) {
        d->error = tr("Cannot parse format file '%1' (line %2)")
                       .arg(QDir::toNativeSeparators(fileName))
                       .arg(line);
        return false;
    }
    d->error.clear();
    // Refreshes the widgets before the signal goes out, so receivers already find the new format
    // here.
    setFormat(loaded);
    emit formatChanged();
    return true;
}

bool AsciiColumnFormatDefinitionWidget::saveFormat(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(). If opening or
    // writing fails, commit() is not reached and an existing file keeps its content.
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        AsciiColumnFormatWriter writer(&file);
        // The header may be translated, because the reader does not compare its text.
        writer.setHeader(tr("Velmora QC File Format"));
        ok = writer.write(d->format) && file.commit();
    }
    d->error = ok
        ? QString()
        : tr("Cannot open file '%1' to save format").arg(QDir::toNativeSeparators(fileName));
    return ok;
}

QString AsciiColumnFormatDefinitionWidget::lastError() const
{
    return d->error;
}

void AsciiColumnFormatDefinitionWidget::addClicked()
{
    const QStringList free = freeFields();
    if (free.isEmpty())
        return;
    // The new word starts at the greatest end of the existing words and is one column wide. With
    // words 0 to 5 and 10 to 12 it becomes 12 to 13, shown in the table as 13 and 13.
    int first = 0;
    for (const AsciiColumnWord &word : d->format.words())
        first = qMax(first, word.last());
    addWord(free.first(), first, first + 1);
}

void AsciiColumnFormatDefinitionWidget::removeClicked()
{
    // Without a current word the index is -1, which removeWord refuses; the move buttons rely on
    // moveWord in the same way.
    removeWord(d->current);
}

void AsciiColumnFormatDefinitionWidget::upClicked()
{
    moveWord(d->current, -1);
}

void AsciiColumnFormatDefinitionWidget::downClicked()
{
    moveWord(d->current, 1);
}

void AsciiColumnFormatDefinitionWidget::loadClicked()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, tr("Load Format"), QFileInfo(d->fileName).absolutePath(),
                                     tr("Format files (*.sft *.txt);;All files (*)"));
    // A cancelled dialog returns an empty name and is no error.
    if (!fileName.isEmpty() && !loadFormat(fileName))
        QMessageBox::critical(this, tr("Error"), d->error);
}

void AsciiColumnFormatDefinitionWidget::saveClicked()
{
    const QString fileName =
        QFileDialog::getSaveFileName(this, tr("Save Format"), QFileInfo(d->fileName).absolutePath(),
                                     tr("Format files (*.sft *.txt);;All files (*)"));
    if (!fileName.isEmpty() && !saveFormat(fileName))
        QMessageBox::critical(this, tr("Error"), d->error);
}

// Common end of the word edits. It leaves the line settings alone, as no word edit touches them.
void AsciiColumnFormatDefinitionWidget::changed()
{
    refreshTable();
    refreshPreview();
    emit formatChanged();
}

void AsciiColumnFormatDefinitionWidget::refreshTable()
{
    d->filling = true;
    const QSignalBlocker blocker(d->table);
    d->table->setRowCount(d->format.count());
    for (int row = 0; row < d->format.count(); ++row) {
        const AsciiColumnWord word = d->format.word(row);
        d->table->setItem(row, NameColumn, new QTableWidgetItem(word.name()));
        auto *first = new QTableWidgetItem;
        // The start gets 1 added, but the end does not: an excluded end counted from 0 is the same
        // number as an included end counted from 1. Word 0 to 5 shows as 1 and 5. Storing an int
        // under EditRole makes the cell edit as a number.
        first->setData(Qt::EditRole, word.first() + 1);
        d->table->setItem(row, FirstColumn, first);
        auto *last = new QTableWidgetItem;
        last->setData(Qt::EditRole, word.last());
        d->table->setItem(row, LastColumn, last);
    }
    if (d->current >= 0)
        d->table->setCurrentCell(d->current, NameColumn);
    d->filling = false;
}

void AsciiColumnFormatDefinitionWidget::refreshLines()
{
    // Without the blockers, ticking the box would call setLineCount with the number still in the
    // spin box. For a format with count 50 and a box at 0, the format's count would become 0
    // before it is shown.
    const QSignalBlocker b1(d->firstLine);
    const QSignalBlocker b2(d->applyCount);
    const QSignalBlocker b3(d->lineCount);
    d->firstLine->setValue(d->format.firstLine());
    d->applyCount->setChecked(d->format.isApplyLineCount());
    d->lineCount->setValue(d->format.lineCount());
    d->lineCount->setEnabled(d->format.isApplyLineCount());
}

// The ruler and the file's lines; the current word's columns are highlighted in the ruler
// and in the lines the format reads, and a marked failure stands out in its line.
void AsciiColumnFormatDefinitionWidget::refreshPreview()
{
    // The ruler spans at least 80 columns and grows to the longest previewed line.
    int width = 80;
    for (const QString &line : qAsConst(d->lines))
        width = qMax(width, line.size());
    QStringList text = columnRuler(width) + d->lines;
    d->preview->setPlainText(text.join(QLatin1Char('\n')));

    QTextDocument *document = d->preview->document();
    const QPair<int, int> columns = highlightedColumns();
    QList<QTextEdit::ExtraSelection> selections;
    if (columns.first >= 0) {
        QTextCharFormat mark;
        mark.setBackground(palette().color(QPalette::Highlight));
        mark.setForeground(palette().color(QPalette::HighlightedText));
        const int firstRead = d->format.firstLine();
        const int endRead =
            d->format.isApplyLineCount() ? firstRead + d->format.lineCount() : d->lines.size();
        for (int i = 0; i < text.size(); ++i) {
            const int fileLine = i - rulerLines;
            const bool read = fileLine >= firstRead && fileLine < endRead;
            // The ruler's blocks have negative file lines and are kept, so the columns show there
            // even when no line is read.
            if (fileLine >= 0 && !read)
                continue;
            QTextEdit::ExtraSelection selection;
            if (selectColumns(document->findBlockByNumber(i), columns.first, columns.second, mark,
                              &selection))
                selections.append(selection);
        }
    }
    // Without a mark this finds a ruler block, hence the test of markedLine below. A marked line
    // beyond the preview gives an invalid block and is not shown.
    const QTextBlock failed = document->findBlockByNumber(d->markedLine + rulerLines);
    QTextEdit::ExtraSelection failure;
    if (d->markedLine >= 0 && failed.isValid()) {
        QTextCharFormat mark;
        mark.setBackground(QColor(Qt::red));
        mark.setForeground(QColor(Qt::white));
        // Columns the line does not reach are marked on the ruler.
        if (selectColumns(failed, d->markedFirst, d->markedLast, mark, &failure)
            || selectColumns(document->findBlockByNumber(rulerLines - 1), d->markedFirst,
                             d->markedLast, mark, &failure))
            selections.append(failure);
        QTextCursor cursor(failed);
        // Puts the cursor at the end of the marked columns, or at the line's end if the line is
        // shorter, and then scrolls there. It has to follow setPlainText, which resets the cursor.
        cursor.setPosition(failed.position() + qMin(d->markedLast, failed.length() - 1));
        d->preview->setTextCursor(cursor);
        d->preview->centerCursor();
    }
    // Replaces the whole earlier set, so an empty list clears old highlights.
    d->preview->setExtraSelections(selections);
}

// Turns the shown numbers back into a word's columns: 3 and 7 become 2 to 7, five characters. 8
// and 7 become 7 to 7, which is refused. Names are skipped here because the delegate hands them to
// setWordName.
void AsciiColumnFormatDefinitionWidget::cellEdited(int row, int column)
{
    if (d->filling || column == NameColumn)
        return;
    const int first = d->table->item(row, FirstColumn)->data(Qt::EditRole).toInt() - 1;
    const int last = d->table->item(row, LastColumn)->data(Qt::EditRole).toInt();
    if (!setWordColumns(row, first, last))
        refreshTable(); // refused: show the format as it is
}
