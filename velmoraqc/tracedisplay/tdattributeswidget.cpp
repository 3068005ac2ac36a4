/*
 * Shows the watched attributes as text rows and lets the user add or remove them. m_attributeNames
 * is the actual content, and the list rows match it index for index. Code that changes the names
 * must therefore change the number of rows too, and do so before update(), which writes each row
 * by its index. Values and formats are fetched from the attributes manager on each update() rather
 * than kept here.
 */
#include "tdattributeswidget.h"

#include "attributesdata.h"
#include "attributesparameters.h"
#include "fuzzycompare.h"
#include "selectitemsdialog.h"
#include "ssattributesmanager.h"

#include <QGridLayout>
#include <QListWidget>
#include <QSpacerItem>
#include <QToolButton>

namespace {

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

} // namespace

TDAttributesWidget::TDAttributesWidget(QWidget *parent)
    : QWidget(parent)
    , m_dialogRunner([](SelectItemsDialog *dialog) { return dialog->exec(); })
{
    createForm();
    connect(m_listWidget, &QListWidget::itemSelectionChanged, this,
            &TDAttributesWidget::listWidgetItemSelectionChanged);
    connect(m_toolButtonAdd, &QToolButton::clicked, this,
            &TDAttributesWidget::toolButtonAddClicked);
    connect(m_toolButtonRemove, &QToolButton::clicked, this,
            &TDAttributesWidget::toolButtonRemoveClicked);
}

TDAttributesWidget::~TDAttributesWidget() = default;

void TDAttributesWidget::createForm()
{
    setObjectName(QStringLiteral("TDAttributesWidget"));
    setWindowTitle(tr("Form"));
    setToolTip(tr("Add Attribute"));
    resize(253, 275);
    auto *layout = new QGridLayout(this);
    m_listWidget = new QListWidget(this);
    m_listWidget->setObjectName(QStringLiteral("pListWidget"));
    // Clicks toggle single rows, so several can be marked and removed at once.
    m_listWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(m_listWidget, 0, 0, 1, 3);
    m_toolButtonAdd = new QToolButton(this);
    m_toolButtonAdd->setObjectName(QStringLiteral("pToolButtonAdd"));
    m_toolButtonAdd->setIcon(QIcon(QStringLiteral(":/addobject.svg")));
    m_toolButtonAdd->setToolTip(tr("Add Attributes"));
    layout->addWidget(m_toolButtonAdd, 1, 0);
    layout->addItem(new QSpacerItem(97, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    m_toolButtonRemove = new QToolButton(this);
    m_toolButtonRemove->setObjectName(QStringLiteral("pToolButtonRemove"));
    m_toolButtonRemove->setIcon(QIcon(QStringLiteral(":/removeobject.svg")));
    m_toolButtonRemove->setToolTip(tr("Remove Attributes"));
    m_toolButtonRemove->setText(QStringLiteral("..."));
    m_toolButtonRemove->setEnabled(false);
    layout->addWidget(m_toolButtonRemove, 1, 2);
}

void TDAttributesWidget::setAttributeNames(const QStringList &names)
{
    m_attributeNames = names;
    m_listWidget->clear();
    // Rows must exist before update(), which sets the text of item(i) without checking for it.
    appendRows(names.count());
    update();
}

QStringList TDAttributesWidget::attributeNames() const
{
    return m_attributeNames;
}

void TDAttributesWidget::setDialogRunner(const DialogRunner &runner)
{
    m_dialogRunner = runner;
}

AttributesFormat TDAttributesWidget::attributesFormat()
{
    const SSAttributesManager *manager = attributesManager();
    return manager->attributeWords(manager->tableFormat(AttributesNameSpace::GeophysicalFormat));
}

// Hides QWidget::update() for callers of this class: it rewrites the row texts instead of just
// scheduling a repaint. With no names it returns before asking the manager for anything.
void TDAttributesWidget::update()
{
    if (m_attributeNames.isEmpty())
        return;
    SSAttributesManager *manager = attributesManager();
    const AttributesFormat format = attributesFormat();
    // Both formats' parameters are joined, since a watched word may belong to either; they supply
    // the number of decimals below.
    const AttributesParameters parameters =
        manager->parameters(AttributesNameSpace::GeophysicalFormat)
        + manager->parameters(AttributesNameSpace::TechnicalFormat);
    const AttributesData data = manager->activatedData(format);
    const double blank = AttributesData::blankValue().toDouble();
    for (int i = 0; i < m_attributeNames.count(); ++i) {
        const QString name = m_attributeNames.at(i);
        const QVariant value = data.value(name);
        const int index = format.index(name);
        // A stored name the format no longer has shows as itself, without a value.
        const AttributeWord word = index >= 0 ? format.at(index) : AttributeWord(name, 0, name);
        QString text;
        // The blank test precedes the choice by coding, so a blank value reads "undefined"
        // whatever its coding.
        if (index < 0 || fuzzyCompare(value.toDouble(), blank, FuzzyTolerance)) {
            text = tr("undefined");
        } else {
            // The coding picks the text form. Whole numbers and decimals use the locale's
            // separators; without parameters a decimal gets three places, so 12.5 shows as
            // "12.500" where the point is the separator. Coding 8 maps any nonzero value to "yes".
            // An unlisted coding leaves the value empty after the colon.
            switch (word.dataCoding()) {
            case 1:
                text = QStringLiteral("%L1").arg(value.toLongLong());
                break;
            case 2:
            case 4: {
                const AttributeWordParameters *p = parameters.value(name);
                text = QStringLiteral("%L1").arg(value.toDouble(), 0, 'f', p ? p->decimals() : 3);
                break;
            }
            case 8:
                text = value.toDouble() != 0.0 ? tr("yes") : tr("no");
                break;
            case 16:
                text = value.toString();
                break;
            default:
                break;
            }
        }
        m_listWidget->item(i)->setText(QStringLiteral("%1: %2").arg(word.realName(), text));
    }
}

void TDAttributesWidget::listWidgetItemSelectionChanged()
{
    m_toolButtonRemove->setEnabled(!m_listWidget->selectedItems().isEmpty());
}

// Each offered entry stands for its own word, also when two words share a display name.
void TDAttributesWidget::toolButtonAddClicked()
{
    QStringList texts;
    QStringList names;
    for (const AttributeWord &word : attributesFormat()) {
        // A watched word is left out of both lists together, so an index chosen in the dialog fits
        // `names`. With words A, B, C and B already watched, `names` is A, C and index 1 means C.
        if (m_attributeNames.contains(word.name()))
            continue;
        texts << word.realName();
        names << word.name();
    }
    SelectItemsDialog dialog(this);
    dialog.setMultiSelection(true);
    dialog.setItems(texts);
    dialog.setWindowTitle(tr("Select Attributes"));
    // Cancelling leaves names and rows untouched.
    if (m_dialogRunner(&dialog) != QDialog::Accepted)
        return;
    const QList<int> selected = dialog.selectedItems();
    for (int index : selected)
        m_attributeNames << names.at(index);
    // One blank row per added name restores the match between rows and names before update() fills
    // them.
    appendRows(selected.count());
    update();
}

void TDAttributesWidget::toolButtonRemoveClicked()
{
    int removed = 0;
    for (int row = 0; row < m_listWidget->count(); ++row) {
        // The names shrink during the loop while the rows stay, so each index is lowered by the
        // removals so far. With rows 1 and 3 selected, removeAt(1) is followed by removeAt(2),
        // which is the former name 3.
        if (m_listWidget->item(row)->isSelected())
            m_attributeNames.removeAt(row - removed++);
    }
    // Deleting an item also takes it out of the list. It waits until the loop is done, because the
    // loop reads the selection by the original row numbers.
    qDeleteAll(m_listWidget->selectedItems());
    listWidgetItemSelectionChanged();
}

// Adds empty rows only; update() gives them their text.
void TDAttributesWidget::appendRows(int count)
{
    for (int i = 0; i < count; ++i)
        m_listWidget->addItem(QString());
}
