#include "showntexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolBox>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QWizardPage>

namespace {

QString describe(const QObject *object)
{
    const QString name = object->objectName();
    return QString::fromLatin1(object->metaObject()->className())
           + (name.isEmpty() ? QString() : QLatin1Char('#') + name);
}

class Collector
{
public:
    void add(const QObject *object, const char *property, const QString &text)
    {
        if (!text.trimmed().isEmpty())
            texts.append({ describe(object) + QLatin1Char(' ') + QLatin1String(property), text });
    }

    void addAction(const QAction *action)
    {
        if (action->isSeparator())
            return;
        add(action, "text", action->text());
        add(action, "toolTip", action->toolTip());
        add(action, "statusTip", action->statusTip());
    }

    void addHeader(const QAbstractItemView *view, const QHeaderView *header,
                   Qt::Orientation orientation)
    {
        if (!header || header->isHidden() || !view->model())
            return;
        const int count = orientation == Qt::Horizontal ? view->model()->columnCount()
                                                        : view->model()->rowCount();
        for (int section = 0; section < count; ++section) {
            if (!header->isSectionHidden(section))
                add(view, "header",
                    view->model()->headerData(section, orientation, Qt::DisplayRole).toString());
        }
    }

    void addWidget(const QWidget *widget)
    {
        if (widget->isWindow())
            add(widget, "windowTitle", widget->windowTitle());
        add(widget, "toolTip", widget->toolTip());
        for (const QAction *action : widget->actions())
            addAction(action);
        if (auto *label = qobject_cast<const QLabel *>(widget))
            add(label, "text", label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            add(button, "text", button->text());
        else if (auto *group = qobject_cast<const QGroupBox *>(widget))
            add(group, "title", group->title());
        else if (auto *page = qobject_cast<const QWizardPage *>(widget)) {
            add(page, "title", page->title());
            add(page, "subTitle", page->subTitle());
        } else if (auto *menu = qobject_cast<const QMenu *>(widget))
            add(menu, "title", menu->title());
        else if (auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, "tabText", tabs->tabText(i));
                add(tabs, "tabToolTip", tabs->tabToolTip(i));
            }
        } else if (auto *toolBox = qobject_cast<const QToolBox *>(widget)) {
            for (int i = 0; i < toolBox->count(); ++i)
                add(toolBox, "itemText", toolBox->itemText(i));
        } else if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
            if (!combo->isEditable()) {
                for (int i = 0; i < combo->count(); ++i)
                    add(combo, "item", combo->itemText(i));
            }
        } else if (auto *edit = qobject_cast<const QLineEdit *>(widget))
            add(edit, "placeholderText", edit->placeholderText());
        else if (auto *spin = qobject_cast<const QSpinBox *>(widget)) {
            add(spin, "prefix", spin->prefix());
            add(spin, "suffix", spin->suffix());
        } else if (auto *spin = qobject_cast<const QDoubleSpinBox *>(widget)) {
            add(spin, "prefix", spin->prefix());
            add(spin, "suffix", spin->suffix());
        }
        if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            add(spin, "specialValueText", spin->specialValueText());
        if (auto *tree = qobject_cast<const QTreeView *>(widget))
            addHeader(tree, tree->header(), Qt::Horizontal);
        else if (auto *table = qobject_cast<const QTableView *>(widget))
            addHeader(table, table->horizontalHeader(), Qt::Horizontal);
    }

    QVector<ShownText> texts;
};

} // namespace

// False for a widget hidden inside the window for good (a designer's place holder, a part the
// window leaves out); a page a stack or a wizard keeps behind its current one still counts.
bool shownSomeTime(const QWidget *widget, const QWidget *window)
{
    for (; widget && widget != window; widget = widget->parentWidget()) {
        const QWidget *parent = widget->parentWidget();
        const bool stackPage = qobject_cast<const QWizardPage *>(widget)
                               || (parent && qobject_cast<QStackedLayout *>(parent->layout()));
        if (widget->isHidden() && !stackPage)
            return false;
    }
    return true;
}

QVector<ShownText> shownTexts(QWidget *window)
{
    Collector collector;
    collector.addWidget(window);
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (shownSomeTime(widget, window))
            collector.addWidget(widget);
    }
    // Actions of the window that no widget shows (a context menu's, a shortcut's).
    for (const QAction *action : window->findChildren<QAction *>()) {
        if (action->associatedWidgets().isEmpty())
            collector.addAction(action);
    }
    return collector.texts;
}

namespace {

QString cut(const QObject *object, const QString &text, int width, int needed)
{
    return QStringLiteral("%1: %2 (%3 < %4)").arg(describe(object), text).arg(width).arg(needed);
}

// Sections of a horizontal header narrower than their title's widest line in the header's font
// with the style's margins, and room for the sort indicator on the section that shows it. (Qt's
// own size hint is wider: it measures a bold title with room for the indicator on every
// section.)
void addCutSections(const QHeaderView *header, QStringList *narrow)
{
    const QAbstractItemModel *model = header->model();
    if (!model || header->orientation() != Qt::Horizontal)
        return;
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        const QString text = model->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty() || header->isSectionHidden(section))
            continue;
        int needed = metrics.size(0, text).width() + 2 * margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            needed += metrics.height() + margin;
        if (header->sectionSize(section) < needed)
            *narrow << cut(header, text, header->sectionSize(section), needed);
    }
}

// Items of a tree (map layers, objects) or a list (attribute names) whose text its column
// cuts; a tree's collapsed branches are left out, as nobody sees them.
void addCutItems(const QAbstractItemView *view, const QModelIndex &parent, QStringList *narrow)
{
    const QAbstractItemModel *model = view->model();
    auto *tree = qobject_cast<const QTreeView *>(view);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.decorationSize = view->iconSize().isValid()
        ? view->iconSize()
        : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize),
                view->style()->pixelMetric(QStyle::PM_SmallIconSize));
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            const QString text = index.data().toString();
            const QRect rect = view->visualRect(index);
            if (text.isEmpty() || !rect.isValid())
                continue;
            const int needed = view->itemDelegate(index)->sizeHint(option, index).width();
            if (rect.width() < needed)
                *narrow << cut(view, text, rect.width(), needed);
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first))
            addCutItems(view, first, narrow);
    }
}

// A field too narrow to read: without room for a dozen characters, or for the text it holds up
// to thirty (enough of a path to tell where it is). Fields of spin boxes and combo boxes are
// theirs.
void addCutField(const QLineEdit *edit, QStringList *narrow)
{
    const QWidget *owner = edit->parentWidget();
    if (qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner))
        return;
    // Qt's size hint is a frame around 17 "x".
    const int x = edit->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    const int frame = edit->sizeHint().width() - 17 * x;
    const int text = edit->fontMetrics().horizontalAdvance(edit->text());
    const int needed = frame + qBound(12 * x, text, 30 * x);
    if (edit->width() < needed)
        *narrow << cut(edit, edit->text(), edit->width(), needed);
}

// A closed combo box shows the chosen item in its edit field, from a pixel in: the ink of each
// item must fit there, as any may be chosen (a popup list wider than the box is no help).
void addCutCombo(const QComboBox *combo, QStringList *narrow)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const int field = combo->style()
                          ->subControlRect(QStyle::CC_ComboBox, &option,
                                           QStyle::SC_ComboBoxEditField, combo)
                          .width();
    const QFontMetrics metrics = combo->fontMetrics();
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        int needed = 1 + metrics.boundingRect(text).right() + 1;
        if (!combo->itemIcon(i).isNull())
            needed += combo->iconSize().width() + 4;
        if (field < needed)
            *narrow << cut(combo, text, field, needed);
    }
}

// Tabs that do not fit their bar must be reachable by its scroll arrows.
void addCutTabs(const QTabBar *tabs, QStringList *narrow)
{
    if (tabs->count() > 0 && tabs->width() < tabs->sizeHint().width() && !tabs->usesScrollButtons())
        *narrow << cut(tabs, tabs->tabText(tabs->count() - 1), tabs->width(),
                       tabs->sizeHint().width());
}

// A widget inside a scroll area's viewport, which shows it in part by design.
bool scrolled(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget())) {
            if (area->viewport() == parent)
                return true;
        }
    }
    return false;
}

} // namespace

QStringList narrowWidgets(QWidget *window)
{
    QStringList narrow;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        else if (widget->inherits("QwtTextLabel"))
            text = widget->property("plainText").toString();
        else if (auto *header = qobject_cast<QHeaderView *>(widget))
            addCutSections(header, &narrow);
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            addCutField(edit, &narrow);
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            addCutTabs(tabs, &narrow);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            addCutCombo(combo, &narrow);
        else if (qobject_cast<QTreeView *>(widget) || qobject_cast<QListView *>(widget)) {
            auto *view = static_cast<QAbstractItemView *>(widget);
            if (view->model())
                addCutItems(view, view->rootIndex(), &narrow);
        }
        // A minimum the widget asks for and its layout could not give (a plot's canvas keeps room
        // for its value labels), or a window too narrow for the minimum of what it holds.
        const int shown = qMin(widget->width(), window->width() - widget->mapTo(window, QPoint()).x());
        if (shown < widget->minimumWidth() && !scrolled(widget, window))
            narrow << cut(widget, text, shown, widget->minimumWidth());
        if (text.isEmpty())
            continue;
        const int hint = widget->minimumSizeHint().width();
        if (widget->width() < hint)
            narrow << cut(widget, text, widget->width(), hint);
    }
    return narrow;
}

void settleLayouts()
{
    for (int round = 0; round < 20; ++round)
        QApplication::processEvents();
}

LatinWords::LatinWords(const QStringList &allowed, const QStringList &dataNames)
    : m_allowed(allowed)
    , m_dataNames(dataNames)
{
    // The longest first, so that "SEG-Y" goes before "SEG" and a name before its parts.
    const auto longestFirst = [](const QString &a, const QString &b) {
        return a.size() > b.size();
    };
    std::sort(m_allowed.begin(), m_allowed.end(), longestFirst);
    std::sort(m_dataNames.begin(), m_dataNames.end(), longestFirst);
}

QString LatinWords::removeWhole(const QStringList &words, const QString &text,
                                const QString &wordCharacters) const
{
    QString rest = text;
    for (const QString &word : words) {
        if (word.isEmpty() || !rest.contains(word))
            continue;
        const QRegularExpression whole(QStringLiteral("(?<![%1])%2(?![%1])")
                                               .arg(wordCharacters, QRegularExpression::escape(word)));
        rest.replace(whole, QStringLiteral(" "));
    }
    return rest;
}

QStringList LatinWords::find(const QString &text) const
{
    QString rest = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                             : text;
    rest = rest.section(QLatin1Char('\t'), 0, 0);
    static const QRegularExpression removed(QStringLiteral(
            "&(?=\\S)"                                        // mnemonics
            "|%L?\\d{1,2}|%n"                                 // placeholders
            "|\\b(?:(?:Ctrl|Shift|Alt|Meta)\\+)+\\S+"         // key combinations
            "|\\*\\.[A-Za-z0-9*]+"                            // file patterns
            "|#[0-9A-Fa-f]{6}\\b"                             // colour codes
            "|(?<![\\w.])~?/[^\\s\"'\u00ab\u00bb()]*"));          // absolute paths
    rest.replace(removed, QStringLiteral(" "));
    // Data names are whole names ("REC_X"); allowed words are whole runs of letters, as the
    // search below cuts words ("log" of "log10").
    rest = removeWhole(m_dataNames, rest, QStringLiteral("A-Za-z0-9_"));
    rest = removeWhole(m_allowed, rest, QStringLiteral("A-Za-z"));
    QStringList words;
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    for (auto match = latin.globalMatch(rest); match.hasNext();)
        words << match.next().captured();
    return words;
}

QStringList LatinWords::readAllowlist(QString *error)
{
    QStringList candidates = { QStringLiteral(VELMORA_SOURCE_DIR
                                              "/translations/latin-allowlist.txt") };
    if (qEnvironmentVariableIsSet("VELMORA_LATIN_ALLOWLIST"))
        candidates.prepend(qEnvironmentVariable("VELMORA_LATIN_ALLOWLIST"));
    for (const QString &fileName : candidates) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QStringList words;
            for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
                if (!line.trimmed().startsWith(QLatin1Char('#')))
                    words << line.split(QRegularExpression(QStringLiteral("\\s+")),
                                        Qt::SkipEmptyParts);
            }
            return words;
        }
    }
    *error = QStringLiteral("no Latin allowlist in ") + candidates.join(QStringLiteral(", "));
    return {};
}
