/*
 * Edits the chosen header words and their text colours in a two-column table, and moves words
 * between that table and a list of available ones. The two item views hold the data themselves:
 * filling writes rows, the slots move items, and the getters read the cells back as text. The
 * slots that change the rows end by refreshing the button states, directly or through a selection
 * change, because emptying or extending a view need not change its selection. A word leaves one
 * view as it enters the other, so it is offered only while it is not chosen.
 */
#include "tdactivetracestatusbarsettingswidget.h"

#include "tdactivetracestatusbarsettings.h"

#include <formhelpers.h>
#include <colordelegate.h>
#include <nulldelegate.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using FormHelpers::named;

namespace {

// Buttons start disabled; the two selection slots enable them once there is a row or item to act
// on. An empty icon path leaves the button to show a text or an arrow set in buildForm().
QToolButton *toolButton(const char *name, const QString &icon, const QString &toolTip)
{
    auto *button = named(new QToolButton, name);
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setToolTip(toolTip);
    button->setEnabled(false);
    return button;
}

// The text is what textColorNames() later reads back; the decoration only draws the matching
// swatch. Both come from the same name, so a colour is changed by building a new item rather than
// by setting one of the two.
QTableWidgetItem *colorItem(const QString &colorName)
{
    auto *item = new QTableWidgetItem(colorName);
    item->setData(Qt::DecorationRole, QColor(colorName));
    return item;
}

} // namespace

TDActiveTraceStatusBarSettingsWidget::TDActiveTraceStatusBarSettingsWidget(QWidget *parent)
    : QWidget(parent)
    , m_table(named(new QTableWidget(0, 2), "pTableWidgetHeaderWordNames"))
    , m_available(named(new QListWidget, "pListWidgetAvailableHeaderWordNames"))
    , m_applyToAll(toolButton("pToolButtonApplyToAll", QString(), QString()))
    , m_remove(toolButton("pToolButtonRemove", QStringLiteral(":/removeobject.svg"),
                          tr("Remove Header Word")))
    , m_clear(toolButton("pToolButtonClear", QStringLiteral(":/clearlist.svg"), tr("Clear")))
    , m_up(toolButton("pToolButtonUp", QStringLiteral(":/up.svg"), tr("Move Up Header Word")))
    , m_down(toolButton("pToolButtonDown", QStringLiteral(":/down.svg"),
                        tr("Move Down Header Word")))
    , m_add(toolButton("pToolButtonAdd", QString(), tr("Add Header Word")))
{
    // The member widgets are created without a parent. The layouts made here give them one, and
    // with it an owner.
    buildForm();
    // An item view does not take ownership of its delegates, so they are given this widget as
    // their parent.
    m_table->setItemDelegateForColumn(0, new NullDelegate(this));
    m_table->setItemDelegateForColumn(1, new ColorDelegate(this));
    connect(m_applyToAll, &QToolButton::clicked, this,
            &TDActiveTraceStatusBarSettingsWidget::toolButtonApplyToAllClicked);
    connect(m_remove, &QToolButton::clicked, this,
            &TDActiveTraceStatusBarSettingsWidget::toolButtonRemoveClicked);
    connect(m_clear, &QToolButton::clicked, this,
            &TDActiveTraceStatusBarSettingsWidget::toolButtonClearClicked);
    connect(m_up, &QToolButton::clicked, this,
            &TDActiveTraceStatusBarSettingsWidget::toolButtonUpClicked);
    connect(m_down, &QToolButton::clicked, this,
            &TDActiveTraceStatusBarSettingsWidget::toolButtonDownClicked);
    connect(m_add, &QToolButton::clicked, this,
            &TDActiveTraceStatusBarSettingsWidget::toolButtonAddClicked);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            &TDActiveTraceStatusBarSettingsWidget::tableWidgetHeaderWordNamesItemSelectionChanged);
    connect(m_available, &QListWidget::itemSelectionChanged, this,
            &TDActiveTraceStatusBarSettingsWidget::
                listWidgetAvailableHeaderWordNamesItemSelectionChanged);
    // The slot ignores the signal's item and reads the list's current one. The two agree, because
    // pressing on an item makes it current before the double click is reported.
    connect(m_available, &QListWidget::itemDoubleClicked, this,
            &TDActiveTraceStatusBarSettingsWidget::toolButtonAddClicked);
}

TDActiveTraceStatusBarSettingsWidget::~TDActiveTraceStatusBarSettingsWidget() = default;

void TDActiveTraceStatusBarSettingsWidget::buildForm()
{
    setWindowTitle(tr("Form"));
    resize(596, 396);
    m_table->setHorizontalHeaderLabels({ tr("Word Name"), tr("Text Color") });
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setCornerButtonEnabled(false);
    m_table->horizontalHeader()->setDefaultSectionSize(130);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_available->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_applyToAll->setText(tr("Apply Color to All Words"));
    // Points from the available words on the right to the chosen words on the left, the way an
    // added word travels.
    m_add->setArrowType(Qt::LeftArrow);

    auto *words = named(new QGroupBox(tr("Words")), "groupBox");
    auto *wordsLayout = new QVBoxLayout(words);
    wordsLayout->addWidget(m_table);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_applyToAll);
    buttons->addStretch();
    buttons->addWidget(m_remove);
    buttons->addWidget(m_clear);
    buttons->addSpacing(20);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    wordsLayout->addLayout(buttons);

    auto *available = named(new QGroupBox(tr("Available words")), "groupBox_2");
    auto *availableLayout = new QVBoxLayout(available);
    availableLayout->addWidget(m_available);

    auto *grid = new QGridLayout(this);
    // Both groups span the three grid rows. In the middle column the expanding spacers in rows 0
    // and 2 keep the Add button in row 1 centred between them.
    grid->addWidget(words, 0, 0, 3, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addWidget(m_add, 1, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->addWidget(available, 0, 2, 3, 1);
}

// Adds the row at the end, so the table's row order is the order of the words. The table owns the
// new items.
void TDActiveTraceStatusBarSettingsWidget::appendRow(const QString &name, const QString &colorName)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(name));
    m_table->setItem(row, 1, colorItem(colorName));
}

// Gives one entry per row, an empty string where a cell has no item. This keeps the name and
// colour lists equally long and matched by row.
QStringList TDActiveTraceStatusBarSettingsWidget::column(int index) const
{
    QStringList texts;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *item = m_table->item(row, index);
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

void TDActiveTraceStatusBarSettingsWidget::setHeaderWords(const QStringList &headerWordNames,
                                                          const QStringList &textColorNames)
{
    m_table->clearContents();
    m_table->setRowCount(0);
    // The names decide the number of rows. With three names and one colour, rows 1 and 2 get the
    // default colour; surplus colours are ignored.
    for (int i = 0; i < headerWordNames.size(); ++i)
        appendRow(headerWordNames.at(i), textColorNames.value(i, TDActiveTraceStatusBarSettings::defaultTextColorName()));
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    // Called directly because an empty word list selects no row, and the buttons must still be
    // switched off then.
    tableWidgetHeaderWordNamesItemSelectionChanged();
}

void TDActiveTraceStatusBarSettingsWidget::setAvailableHeaderWordNames(
    const QStringList &words)
{
    const QStringList chosen = headerWordNames();
    m_available->clear();
    for (const QString &word : words) {
        // The match is exact: a chosen "R_LINE" hides "R_LINE" but not "r_line".
        if (!chosen.contains(word, Qt::CaseSensitive))
            m_available->addItem(word);
    }
    listWidgetAvailableHeaderWordNamesItemSelectionChanged();
}

QStringList TDActiveTraceStatusBarSettingsWidget::headerWordNames() const
{
    return column(0);
}

QStringList TDActiveTraceStatusBarSettingsWidget::textColorNames() const
{
    return column(1);
}

void TDActiveTraceStatusBarSettingsWidget::toolButtonApplyToAllClicked()
{
    // Rows are selected whole, so the current row's colour cell gives the colour.
    const QTableWidgetItem *current = m_table->item(m_table->currentRow(), 1);
    if (!current)
        return;
    // Copied before the loop, since setItem() deletes the item it replaces and `current` is among
    // those replaced. Reading it inside the loop would use a deleted item after its own row.
    const QColor color(current->text());
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->setItem(row, 1, colorItem(color.name()));
}

void TDActiveTraceStatusBarSettingsWidget::toolButtonRemoveClicked()
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    // The word's text must be taken before removeRow() deletes its item. It goes to the end of the
    // available list, not back to its earlier place.
    m_available->addItem(m_table->item(row, 0)->text());
    m_table->removeRow(row);
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
    tableWidgetHeaderWordNamesItemSelectionChanged();
}

void TDActiveTraceStatusBarSettingsWidget::toolButtonClearClicked()
{
    // The words are handed back first, while the table still has the rows to read them from.
    for (const QString &word : headerWordNames())
        m_available->addItem(word);
    m_table->clearContents();
    m_table->setRowCount(0);
    tableWidgetHeaderWordNamesItemSelectionChanged();
}

// Swaps the current row with the one `offset` away and does nothing at the edges. In a table of
// three rows, row 0 with -1 gives -1 and row 2 with 1 gives 3, and both return early.
void TDActiveTraceStatusBarSettingsWidget::moveCurrentRow(int offset)
{
    const int row = m_table->currentRow();
    const int neighbour = row + offset;
    if (row < 0 || neighbour < 0 || neighbour >= m_table->rowCount())
        return;
    const int column = qMax(0, m_table->currentColumn());
    FormHelpers::swapTableRows(m_table, row, neighbour);
    // The current cell follows the moved word, so repeated clicks carry the same word on. The
    // selection change it causes also refreshes the Up and Down buttons.
    m_table->setCurrentCell(neighbour, column);
}

void TDActiveTraceStatusBarSettingsWidget::toolButtonUpClicked()
{
    moveCurrentRow(-1);
}

void TDActiveTraceStatusBarSettingsWidget::toolButtonDownClicked()
{
    moveCurrentRow(1);
}

void TDActiveTraceStatusBarSettingsWidget::toolButtonAddClicked()
{
    QListWidgetItem *current = m_available->currentItem();
    if (!current)
        return;
    appendRow(current->text(), TDActiveTraceStatusBarSettings::defaultTextColorName());
    // A current row further down keeps its selection. With no current row (-1), as after adding to
    // an empty table, the first row is selected so that the row buttons have something to act on.
    if (m_table->currentRow() <= 0)
        m_table->selectRow(0);
    // takeItem() gives up the list's ownership, so the item must be deleted here. Its text has
    // already been copied into the table.
    delete m_available->takeItem(m_available->row(current));
    tableWidgetHeaderWordNamesItemSelectionChanged();
    listWidgetAvailableHeaderWordNamesItemSelectionChanged();
}

// Derives each state from the current row and the row count. With three rows, row 0 allows Down
// but not Up, and row 2 Up but not Down; with no current row only Clear stays enabled.
void TDActiveTraceStatusBarSettingsWidget::tableWidgetHeaderWordNamesItemSelectionChanged()
{
    const int r = m_table->currentRow();
    const int n = m_table->rowCount();
    m_applyToAll->setEnabled(r >= 0);
    m_remove->setEnabled(r >= 0);
    m_clear->setEnabled(n > 0);
    m_up->setEnabled(r > 0);
    m_down->setEnabled(r >= 0 && r < n - 1);
}

void TDActiveTraceStatusBarSettingsWidget::listWidgetAvailableHeaderWordNamesItemSelectionChanged()
{
    // Tests the current item, not the selection, because that is what toolButtonAddClicked()
    // takes.
    m_add->setEnabled(m_available->currentItem() != nullptr);
}
