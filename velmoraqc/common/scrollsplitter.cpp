/*
 * Shows a window of neighbouring panes out of a longer row in a splitter and lets buttons move,
 * widen or narrow it. The panes' hidden flags tell where the window lies, visibleCount holds its
 * length, and the enabled state of the scroll buttons tells Add and Remove which side has hidden
 * panes. The owner adds the panes first and then calls setVisibleCount() or restoreState() to
 * bring these into agreement. Scrolling swaps one pane for another and keeps the count.
 */
#include "scrollsplitter.h"

#include "velmoraresources.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <cmath>

struct ScrollSplitter::Private
{
    // Length of the window; scrolling leaves it alone, since one pane comes for each that goes.
    int visibleCount = 0;
    QToolButton *scrollLeft = nullptr;
    QSplitter *splitter = nullptr;
    QToolButton *add = nullptr;
    QToolButton *remove = nullptr;
    QToolButton *reset = nullptr;
    QToolButton *scrollRight = nullptr;
};

namespace {

QToolButton *makeButton(QWidget *parent, const QString &toolTip, int side)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(side, side));
    return button;
}

QToolButton *makeArrow(QWidget *parent, Qt::ArrowType arrow, const QString &toolTip, int side)
{
    QToolButton *button = makeButton(parent, toolTip, side);
    button->setArrowType(arrow);
    // Holding an arrow down goes on scrolling, one step every 300 ms after the initial delay.
    button->setAutoRepeat(true);
    button->setAutoRepeatInterval(300);
    return button;
}

QToolButton *makeIconButton(QWidget *parent, const QString &icon, const QString &toolTip, int side)
{
    QToolButton *button = makeButton(parent, toolTip, side);
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

ScrollSplitter::ScrollSplitter(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    initVelmoraResources();
    const int side = fontMetrics().height();
    d->scrollLeft = makeArrow(this, Qt::LeftArrow, tr("Scroll Left"), side);
    d->splitter = new QSplitter(Qt::Horizontal, this);
    // A pane dragged to zero width would look hidden while isShown() still counted it.
    d->splitter->setChildrenCollapsible(false);
    d->add = makeIconButton(this, QStringLiteral(":/addobject.svg"), tr("Add"), side);
    d->remove = makeIconButton(this, QStringLiteral(":/removeobject.svg"), tr("Remove"), side);
    d->reset = makeIconButton(this, QStringLiteral(":/reset.svg"), tr("Reset Sizes"), side);
    d->scrollRight = makeArrow(this, Qt::RightArrow, tr("Scroll Right"), side);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->scrollLeft);
    layout->addWidget(d->splitter);
    layout->addWidget(d->add);
    layout->addWidget(d->remove);
    layout->addWidget(d->reset);
    layout->addWidget(d->scrollRight);

    connect(d->scrollLeft, &QToolButton::clicked, this,
            &ScrollSplitter::toolButtonScrollLeftClicked);
    connect(d->add, &QToolButton::clicked, this, &ScrollSplitter::toolButtonAddClicked);
    connect(d->remove, &QToolButton::clicked, this, &ScrollSplitter::toolButtonRemoveClicked);
    connect(d->reset, &QToolButton::clicked, this, &ScrollSplitter::toolButtonResetClicked);
    connect(d->scrollRight, &QToolButton::clicked, this,
            &ScrollSplitter::toolButtonScrollRightClicked);
}

ScrollSplitter::~ScrollSplitter()
{
    delete d;
}

int ScrollSplitter::addWidget(QWidget *widget)
{
    // Neither visibleCount nor the buttons follow, so setVisibleCount() has to be called once the
    // panes are in.
    d->splitter->addWidget(widget);
    return d->splitter->indexOf(widget);
}

QWidget *ScrollSplitter::widget(int index) const
{
    return d->splitter->widget(index);
}

int ScrollSplitter::count() const
{
    return d->splitter->count();
}

void ScrollSplitter::clear()
{
    while (count() > 0) {
        // Reparenting takes the pane out of the splitter, so the next one moves to index 0 and the
        // loop ends. The panes are not deleted; without a parent they are left to the caller.
        QWidget *pane = widget(0);
        pane->hide();
        pane->setParent(nullptr);
    }
    d->visibleCount = 0;
}

void ScrollSplitter::setVisibleCount(int n)
{
    // With 5 panes, 7 becomes 5 and -1 becomes 0.
    n = qBound(0, n, count());
    d->visibleCount = n;
    for (int i = 0; i < count(); ++i)
        widget(i)->setVisible(i < n);
    // The window now starts at pane 0, so nothing is hidden to its left.
    d->scrollLeft->setEnabled(false);
    d->add->setEnabled(n < count());
    d->remove->setEnabled(n >= 2);
    d->scrollRight->setEnabled(n < count());
}

int ScrollSplitter::visibleCount() const
{
    return d->visibleCount;
}

bool ScrollSplitter::isShown(int index) const
{
    // Hidden explicitly: the panes' top-level window may itself not be shown yet.
    return !widget(index)->isHidden();
}

int ScrollSplitter::firstShown() const
{
    for (int i = 0; i < count(); ++i) {
        if (isShown(i))
            return i;
    }
    return -1;
}

int ScrollSplitter::lastShown() const
{
    for (int i = count() - 1; i >= 0; --i) {
        if (isShown(i))
            return i;
    }
    return -1;
}

void ScrollSplitter::updateScrollButtons()
{
    // Testing the two end panes is enough because the shown panes form one unbroken run.
    d->scrollLeft->setEnabled(count() > 0 && !isShown(0));
    d->scrollRight->setEnabled(count() > 0 && !isShown(count() - 1));
}

void ScrollSplitter::toolButtonAddClicked()
{
    // Hidden panes after the window take precedence over those before it.
    const int index = d->scrollRight->isEnabled() ? lastShown() + 1 : firstShown() - 1;
    // With no pane shown lastShown() is -1, so Add opens pane 0. With all of them shown the index
    // is -1 and nothing happens.
    if (index < 0 || index >= count())
        return;
    widget(index)->show();
    updateScrollButtons();
    // Needs the arrows just updated: Add stays enabled while either side still has a hidden pane.
    d->add->setEnabled(d->scrollLeft->isEnabled() || d->scrollRight->isEnabled());
    d->remove->setEnabled(true);
    ++d->visibleCount;
}

void ScrollSplitter::toolButtonRemoveClicked()
{
    // Takes the pane from the left end while others are hidden there. Of 5 panes with 1 to 3
    // shown, pane 1 goes; with 0 to 2 shown, pane 2 goes.
    const int index = d->scrollLeft->isEnabled() ? firstShown() : lastShown();
    if (index < 0)
        return;
    --d->visibleCount;
    widget(index)->hide();
    updateScrollButtons();
    d->add->setEnabled(true);
    d->remove->setEnabled(d->visibleCount >= 2);
}

void ScrollSplitter::toolButtonScrollLeftClicked()
{
    const int last = lastShown();
    if (count() == 0 || isShown(0) || last < 0)
        return;
    // The sizes and the width are read before hide(), since the splitter reports 0 for a hidden
    // pane.
    QList<int> sizes = d->splitter->sizes();
    const int width = widget(last)->geometry().width();
    widget(last)->hide();
    // Walks left over the shown run to the hidden pane before it. With 2 to 4 shown, 4 is hidden,
    // 3 and 2 are skipped and 1 comes in.
    int incoming = last - 1;
    while (incoming >= 0 && isShown(incoming))
        --incoming;
    if (incoming >= 0) {
        // The newcomer takes over the width of the pane that left, so the sum stays the same and
        // the others keep their widths.
        sizes[incoming] = width;
        sizes[last] = 0;
        widget(incoming)->show();
        d->splitter->setSizes(sizes);
    }
    updateScrollButtons();
}

void ScrollSplitter::toolButtonScrollRightClicked()
{
    const int first = firstShown();
    if (count() == 0 || isShown(count() - 1) || first < 0)
        return;
    QList<int> sizes = d->splitter->sizes();
    const int width = widget(first)->geometry().width();
    widget(first)->hide();
    // The mirror of scrolling left: with 0 to 2 shown, 0 is hidden, 1 and 2 are skipped and 3
    // comes in.
    int incoming = first + 1;
    while (incoming < count() && isShown(incoming))
        ++incoming;
    if (incoming < count()) {
        sizes[incoming] = width;
        sizes[first] = 0;
        widget(incoming)->show();
        d->splitter->setSizes(sizes);
    }
    updateScrollButtons();
}

void ScrollSplitter::toolButtonResetClicked()
{
    if (d->visibleCount <= 0)
        return;
    // The handles are not deducted; setSizes() spreads the difference by weight, so it matters
    // only that the shares are equal.
    const int share = equalShare(d->splitter->width(), d->visibleCount);
    QList<int> sizes = d->splitter->sizes();
    for (int i = 0; i < sizes.size(); ++i) {
        if (isShown(i))
            sizes[i] = share;
    }
    d->splitter->setSizes(sizes);
}

int ScrollSplitter::equalShare(int width, int count)
{
    if (count <= 0)
        return 0;
    // Rounds to the nearest pixel: 800 over 3 gives 267, 1000 over 3 gives 333.
    return int(std::floor(double(width) / count + 0.5));
}

QString ScrollSplitter::saveState() const
{
    // Panes that were never laid out have no widths yet: zeros would be no state of theirs.
    const QList<int> widths = d->splitter->sizes();
    bool laidOut = false;
    for (int i = 0; i < widths.size(); ++i)
        laidOut = laidOut || (isShown(i) && widths.at(i) > 0);
    QStringList sizes;
    for (int size : laidOut ? widths : QList<int>())
        sizes.append(QString::number(size));
    // The fields are the count, the first shown pane and the widths of all panes, hidden ones as
    // 0. Four panes with 1 and 2 shown at 300 and 200 give "2;1;0,300,200,0". With none shown the
    // second field is count(), which restoreState() accepts for a count of 0.
    return QStringLiteral("%1;%2;%3")
        .arg(d->visibleCount)
        .arg(firstShown() < 0 ? count() : firstShown())
        .arg(sizes.join(QLatin1Char(',')));
}

bool ScrollSplitter::restoreState(const QString &state)
{
    const QStringList parts = state.split(QLatin1Char(';'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int n = parts.at(0).toInt(&ok);
    if (!ok)
        return false;
    bool firstOk = false;
    const int first = parts.at(1).toInt(&firstOk);
    // A state from another set of panes must not leave a window that does not exist.
    if (n < 0 || n > count() || (firstOk && (first < 0 || first + n > count())))
        return false;
    // Applied even when the second field is no number: the window then has its length, starting at
    // pane 0, though the result is false.
    setVisibleCount(n);
    if (!firstOk)
        return false;
    // Moves the window from pane 0 to its saved place. Add and Remove depend only on the count
    // here, so just the arrows need an update.
    for (int i = 0; i < count(); ++i)
        widget(i)->setVisible(i >= first && i < first + n);
    updateScrollButtons();

    if (parts.at(2).isEmpty())
        return true;
    QList<int> sizes;
    bool anyWidth = false;
    for (const QString &piece : parts.at(2).split(QLatin1Char(','))) {
        const int size = piece.toInt(&ok);
        // The window is already in place by now; only the widths are given up.
        if (!ok)
            return false;
        sizes.append(size);
        anyWidth = anyWidth || size > 0;
    }
    // Older states wrote zeros for panes without widths: the splitter keeps its own.
    if (anyWidth)
        d->splitter->setSizes(sizes);
    return true;
}

QSplitter *ScrollSplitter::splitter() const
{
    return d->splitter;
}

QToolButton *ScrollSplitter::scrollLeftButton() const
{
    return d->scrollLeft;
}

QToolButton *ScrollSplitter::addButton() const
{
    return d->add;
}

QToolButton *ScrollSplitter::removeButton() const
{
    return d->remove;
}

QToolButton *ScrollSplitter::resetButton() const
{
    return d->reset;
}

QToolButton *ScrollSplitter::scrollRightButton() const
{
    return d->scrollRight;
}
