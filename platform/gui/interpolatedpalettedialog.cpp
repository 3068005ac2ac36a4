/*
 * Edits a palette of picks, each a position and a colour, in a table where row i shows pick i.
 * Each edit reads the picks from the palette, checks the row, builds a changed palette and hands
 * it to changePalette; updateEditor then refills the table from it. The table is thus only a view,
 * and a typed position counts once setPickPosition has accepted it. m_filling keeps the refill
 * from being taken for user input in itemChanged.
 */
#include "interpolatedpalettedialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

InterpolatedPaletteDialog::InterpolatedPaletteDialog(QWidget *parent)
    : PaletteDialog(Palette::Interpolated, parent)
    , m_table(new QTableWidget(0, 2, this))
{
    m_table->setHorizontalHeaderLabels({ tr("Position"), tr("Color") });
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    editorLayout()->addWidget(m_table);
    auto *row = new QHBoxLayout;
    auto *add = new QPushButton(tr("Add"), this);
    auto *remove = new QPushButton(tr("Remove"), this);
    row->addWidget(add);
    row->addWidget(remove);
    row->addStretch();
    editorLayout()->addLayout(row);
    connect(add, &QPushButton::clicked, this, [this] { addPick(currentRow()); });
    connect(remove, &QPushButton::clicked, this, [this] { removePick(currentRow()); });
    connect(m_table, &QTableWidget::itemChanged, this, &InterpolatedPaletteDialog::itemChanged);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int r, int column) {
        // A position cell is edited in place; a colour cell opens the picker instead.
        if (column == 1)
            editPickColor(r);
    });
    updateEditor();
}

InterpolatedPaletteDialog::~InterpolatedPaletteDialog() = default;

int InterpolatedPaletteDialog::pickCount() const
{
    return palette().picks().size();
}

int InterpolatedPaletteDialog::currentRow() const
{
    // Without a current row the buttons act on row 0; in an empty table the size checks refuse it.
    return m_table->currentRow() < 0 ? 0 : m_table->currentRow();
}

void InterpolatedPaletteDialog::addPick(int row)
{
    const QVector<Palette::Pick> picks = palette().picks();
    if (picks.isEmpty() || row < 0 || row >= picks.size())
        return;
    // Uses the next row, or the previous one for the last: with picks at 0, 0.4 and 1, row 1 and
    // row 2 both give 0.7. A single pick has no neighbour and gives -1.
    const int other = row + 1 < picks.size() ? row + 1 : row - 1;
    if (other < 0)
        return;
    const double position = (picks.at(row).first + picks.at(other).first) / 2;
    Palette edited = palette();
    // The new pick takes the colour the palette already has there.
    edited.setColorAt(position, edited.colorAt(position));
    changePalette(edited);
    updateEditor();
}

void InterpolatedPaletteDialog::removePick(int row)
{
    QVector<Palette::Pick> picks = palette().picks();
    if (picks.size() <= 2 || row < 0 || row >= picks.size())
        return;
    picks.removeAt(row);
    Palette edited(Palette::Interpolated);
    for (const Palette::Pick &pick : picks)
        edited.setColorAt(pick.first, pick.second);
    changePalette(edited);
    updateEditor();
}

void InterpolatedPaletteDialog::editPickColor(int row)
{
    const QVector<Palette::Pick> picks = palette().picks();
    if (row < 0 || row >= picks.size())
        return;
    const QColor color = chooseColor(picks.at(row).second);
    if (!color.isValid())
        return;
    Palette edited = palette();
    edited.setColorAt(picks.at(row).first, color);
    changePalette(edited);
    updateEditor();
}

// Moves a pick; a position taken by another pick or outside [0, 1] is refused.
void InterpolatedPaletteDialog::setPickPosition(int row, double position)
{
    QVector<Palette::Pick> picks = palette().picks();
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (row < 0 || row >= picks.size() || !(position >= 0.0 && position <= 1.0))
        return;
    for (int i = 0; i < picks.size(); ++i) {
        // qFuzzyCompare is relative and of no use near zero, so both sides are raised by 1; 0 and
        // 1e-13 then count as the same position.
        if (i != row && qFuzzyCompare(1.0 + picks.at(i).first, 1.0 + position))
            return;
    }
    picks[row].first = position;
    Palette edited(Palette::Interpolated);
    for (const Palette::Pick &pick : picks)
        edited.setColorAt(pick.first, pick.second);
    changePalette(edited);
}

void InterpolatedPaletteDialog::updateEditor()
{
    m_filling = true;
    const QVector<Palette::Pick> picks = palette().picks();
    m_table->setRowCount(picks.size());
    for (int i = 0; i < picks.size(); ++i) {
        // Nine digits are for display; edits of other rows take this position from the palette,
        // not from the text.
        auto *position = new QTableWidgetItem(QString::number(picks.at(i).first, 'g', 9));
        auto *color = new QTableWidgetItem(picks.at(i).second.name(QColor::HexArgb));
        color->setFlags(color->flags() & ~Qt::ItemIsEditable);
        color->setBackground(picks.at(i).second);
        m_table->setItem(i, 0, position);
        m_table->setItem(i, 1, color);
    }
    m_filling = false;
}

void InterpolatedPaletteDialog::itemChanged(QTableWidgetItem *item)
{
    if (m_filling || item->column() != 0)
        return;
    bool ok = false;
    const double position = item->text().toDouble(&ok);
    if (ok)
        setPickPosition(item->row(), position);
    // Refilling also puts the old position back after refused or unreadable text. It replaces the
    // table's items, so item must not be used after this.
    updateEditor();
}
