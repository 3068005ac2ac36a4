/*
 * Stores messages and shows those that pass two filters: the kind mask kept by the mapper and the
 * group chosen in the combo box. addMessage formats a message, stores it both in arrival order and
 * by group, and appends it to the view if it passes; a change of mask or group makes refresh
 * rebuild the view from the store. The kind boxes drive the mapper through toggled and the
 * select-all box through stateChanged. setGroup belongs before the first addMessage, since it
 * clears the combo box to add the entry for all groups.
 */
#include "messageviewerwidget.h"

#include "messagemaskmapper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMultiMap>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

namespace {
// Type of the messages that addMessage stores as they come, without time and kind. No box can
// clear its bit in the mapper's mask, so these lines show whatever kinds are checked.
const int PlainLine = 32;
// Places kept for two further kinds that have no box.
const int FurtherKinds = 8 | 16;
} // namespace

struct MessageViewerWidget::Private
{
    // Text of the combo entry for all groups, and also the key under which the buffer-full notice
    // is stored.
    QString allMessages;
    QVector<ExeMessage> messages;
    QMultiMap<QString, ExeMessage> groups;
    MessageMaskMapper mapper;

    QLabel *filteredBy = nullptr;
    QComboBox *group = nullptr;
    QWidget *spacer = nullptr;
    QTextEdit *view = nullptr;
    QCheckBox *selectAll = nullptr;
    QCheckBox *information = nullptr;
    QCheckBox *warnings = nullptr;
    QCheckBox *errors = nullptr;

    QList<QCheckBox *> kindBoxes() const { return { information, warnings, errors }; }
};

MessageViewerWidget::MessageViewerWidget(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    // The form comes first: registering the boxes checks them, and with nothing connected to this
    // widget yet that starts no refresh.
    buildForm();
    connect(&d->mapper, &MessageMaskMapper::filterChanged, this, &MessageViewerWidget::refresh);
    connect(d->group, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { groupChanged(d->group->currentText()); });
    connect(d->selectAll, &QCheckBox::stateChanged, this, &MessageViewerWidget::stateChanged);
    for (QCheckBox *box : d->kindBoxes())
        connect(box, &QCheckBox::stateChanged, this, &MessageViewerWidget::stateChanged);
}

MessageViewerWidget::~MessageViewerWidget()
{
    // Frees the bookkeeping only; the form's widgets are Qt children and go with their parent.
    delete d;
}

void MessageViewerWidget::buildForm()
{
    d->view = new QTextEdit(this);
    d->view->setReadOnly(true);
    d->view->setLineWrapMode(QTextEdit::NoWrap);

    auto *filterBox = new QGroupBox(tr("Message filter"), this);
    filterBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->filteredBy = new QLabel(tr("Filtered by:"), filterBox);
    d->group = new QComboBox(filterBox);
    // A spacer item has no setVisible, so it sits in a widget that setFiltersVisible can hide
    // along with the combo box.
    d->spacer = new QWidget(filterBox);
    auto *spacerLayout = new QVBoxLayout(d->spacer);
    spacerLayout->setContentsMargins(0, 0, 0, 0);
    spacerLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
    d->selectAll = new QCheckBox(tr("Select all"), filterBox);
    d->selectAll->setTristate(true);
    d->selectAll->setCheckState(Qt::Checked);
    auto *line = new QFrame(filterBox);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    d->information = new QCheckBox(tr("Information"), filterBox);
    d->warnings = new QCheckBox(tr("Warnings"), filterBox);
    d->errors = new QCheckBox(tr("Errors"), filterBox);

    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(d->filteredBy);
    groupRow->addWidget(d->group);
    auto *filterLayout = new QVBoxLayout(filterBox);
    filterLayout->addLayout(groupRow);
    filterLayout->addWidget(d->spacer);
    filterLayout->addWidget(d->selectAll);
    filterLayout->addWidget(line);
    filterLayout->addWidget(d->information);
    filterLayout->addWidget(d->warnings);
    filterLayout->addWidget(d->errors);

    auto *column = new QVBoxLayout;
    column->addWidget(filterBox);
    column->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(d->view);
    row->addLayout(column);

    d->mapper.addButton(d->information, ExeMessage::Information);
    d->mapper.addButton(d->warnings, ExeMessage::Warning);
    d->mapper.addButton(d->errors, ExeMessage::Error);
    // Bits without a box stay set. With 1, 2 and 4 for the boxes, the starting mask is 7 + 24 + 32
    // = 63.
    d->mapper.addButton(nullptr, FurtherKinds);
    d->mapper.addButton(nullptr, PlainLine);
}

void MessageViewerWidget::setGroup(const QString &text)
{
    // Set before the combo box changes: clearing and adding move the current index, which runs
    // refresh, and refresh compares the current entry with this text.
    d->allMessages = text;
    d->group->clear();
    d->group->addItem(text);
}

void MessageViewerWidget::setFiltersVisible(bool visible)
{
    d->filteredBy->setVisible(visible);
    d->group->setVisible(visible);
    d->spacer->setVisible(visible);
}

QVector<ExeMessage> MessageViewerWidget::messages() const
{
    return d->messages;
}

int MessageViewerWidget::filter() const
{
    return d->mapper.filter();
}

QTextEdit *MessageViewerWidget::textEdit() const
{
    return d->view;
}

QComboBox *MessageViewerWidget::groupBox() const
{
    return d->group;
}

QCheckBox *MessageViewerWidget::selectAllBox() const
{
    return d->selectAll;
}

QCheckBox *MessageViewerWidget::kindBox(int bit) const
{
    switch (bit) {
    case ExeMessage::Information:
        return d->information;
    case ExeMessage::Warning:
        return d->warnings;
    case ExeMessage::Error:
        return d->errors;
    default:
        return nullptr;
    }
}

void MessageViewerWidget::store(const ExeMessage &message, const QString &group)
{
    d->messages.append(message);
    d->groups.insert(group, message);
}

void MessageViewerWidget::appendToView(const ExeMessage &message)
{
    // Appending spares a rebuild of the whole document for each arriving message.
    d->view->append(message.message());
    QScrollBar *bar = d->view->verticalScrollBar();
    bar->setValue(bar->maximum());
}

bool MessageViewerWidget::showsGroup(const QString &group) const
{
    const QString current = d->group->currentText();
    return current == group || current == d->allMessages;
}

void MessageViewerWidget::addMessage(ExeMessage msg, QString group)
{
    if (d->messages.size() >= MaximumMessages)
        return;
    if (d->group->findText(group, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        d->group->addItem(group);

    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // The three-argument arg() replaces in one pass, so a %1 inside the message text stays as it
    // is.
    const ExeMessage stored = msg.type() == PlainLine
        ? msg
        : ExeMessage(msg.type(),
                     QStringLiteral("<b>%1 (%2):</b> %3")
                         .arg(time, ExeMessage::typeNameMarked(msg.type()), msg.message()));
    store(stored, group);
    if ((stored.type() & d->mapper.filter()) && showsGroup(group))
        appendToView(stored);

    // Holds once per filling: message 999 brings the size to 999, the notice makes it 1000, and
    // from then on the check at the top drops messages until clear runs.
    if (d->messages.size() != MaximumMessages)
        return;
    const ExeMessage full(ExeMessage::Warning,
                          QStringLiteral("<b>%1 (%2):</b> <b>%3</b>")
                              .arg(time, ExeMessage::typeNameMarked(ExeMessage::Warning),
                                   tr("Message buffer has been filled.")));
    store(full, d->allMessages);
    if ((d->mapper.filter() & ExeMessage::Warning) && d->group->currentText() == d->allMessages)
        appendToView(full);
}

// Joins the matching messages into one string, so the document is built once. Override cursors
// form a stack: a return added in between would have to restore the cursor too.
void MessageViewerWidget::refresh(int filter)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QVector<ExeMessage> source;
    const QString current = d->group->currentText();
    if (current == d->allMessages) {
        source = d->messages;
    } else {
        // The multi-map yields a key's values newest first.
        const QList<ExeMessage> newestFirst = d->groups.values(current);
        source.reserve(newestFirst.size());
        for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
            source.append(*it);
    }
    QString html;
    for (const ExeMessage &message : qAsConst(source)) {
        if (message.type() & filter)
            html += message.message() + QLatin1String("<br />");
    }
    d->view->setHtml(html);
    QApplication::restoreOverrideCursor();
}

void MessageViewerWidget::clear()
{
    // Emptying the store reopens a full buffer; the combo box keeps its group entries.
    d->view->clear();
    d->messages.clear();
    d->groups.clear();
}

void MessageViewerWidget::stateChanged(int state)
{
    if (sender() == d->selectAll) {
        // A click takes an unchecked tristate box to partially checked first, a state that gives
        // the kind boxes no clear setting, so it moves on to checked.
        if (state == Qt::PartiallyChecked) {
            // Runs this slot again with Checked.
            d->selectAll->setCheckState(Qt::Checked);
            return;
        }
        // Each box that changes runs this slot again for the recount below and, through the
        // mapper, refresh.
        for (QCheckBox *box : d->kindBoxes())
            box->setCheckState(Qt::CheckState(state));
        return;
    }
    int checked = 0;
    const QList<QCheckBox *> boxes = d->kindBoxes();
    for (QCheckBox *box : boxes)
        checked += box->isChecked() ? 1 : 0;
    // Two of three boxes checked give the partial state.
    const Qt::CheckState combined = checked == boxes.size()
        ? Qt::Checked
        : (checked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    // Unblocked, a partial state would enter the first branch and check all the kind boxes again.
    const QSignalBlocker blocker(d->selectAll);
    d->selectAll->setCheckState(combined);
}

void MessageViewerWidget::groupChanged(QString)
{
    // The argument is not needed, as refresh reads the combo box itself.
    refresh(d->mapper.filter());
}
