/*
 * Keeps a stack of rulers in three parallel lists, where one index stands for the same ruler's
 * word, widget and marker. A change goes to the marker first and then to the ruler through
 * modify(). The view and the traces are remembered, so a ruler added later starts with the same
 * data as the earlier ones. Adding, showing or hiding a ruler ends in updateHeight().
 */
#include "tddatasetheaderwidget.h"

#include "graphicsview.h"
#include "ruler.h"
#include "tddatasetheaderrulermarker.h"
#include "tdnamespace.h"

#include <QVBoxLayout>

struct TDDatasetHeaderWidget::Private
{
    GraphicsView *view = nullptr;
    TDTraceSet traces;
    QVBoxLayout *layout = nullptr;
    // This list and the two below grow together in addRuler() and must keep the same length and
    // order.
    QStringList headerWordNames;
    QList<Ruler *> rulers;
    QList<TDDatasetHeaderRulerMarker *> markers;
};

TDDatasetHeaderWidget::TDDatasetHeaderWidget(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    d->layout = new QVBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    d->layout->setSpacing(1);
}

// The rulers go before their markers, which they point to.
TDDatasetHeaderWidget::~TDDatasetHeaderWidget()
{
    for (Ruler *ruler : qAsConst(d->rulers)) {
        d->layout->removeWidget(ruler);
        delete ruler;
    }
    qDeleteAll(d->markers);
}

// Every ruler, whenever added, follows the last view set and no earlier one.
void TDDatasetHeaderWidget::setView(GraphicsView *view)
{
    if (d->view) {
        // The null signal and slot drop both connections made by followView() at once.
        for (Ruler *ruler : qAsConst(d->rulers))
            disconnect(d->view, nullptr, ruler, nullptr);
    }
    d->view = view;
    for (Ruler *ruler : qAsConst(d->rulers))
        followView(ruler);
}

void TDDatasetHeaderWidget::followView(Ruler *ruler)
{
    if (!d->view)
        return;
    connect(d->view, &GraphicsView::viewRectChanged, ruler, &Ruler::setRange);
    connect(d->view, &GraphicsView::mouseCursorChanged, ruler,
            qOverload<const QPointF &>(&Ruler::setCursor));
    // The signal reports later changes only, so the current range is handed over here.
    ruler->setRange(d->view->viewRect());
}

void TDDatasetHeaderWidget::addRuler(const QString &headerWordName)
{
    auto *marker = new TDDatasetHeaderRulerMarker(headerWordName);
    marker->setShowDecimals(true);
    marker->setDecimals(2);
    marker->setTraces(d->traces);
    // With origin 0 and a step of one trace spacing, the ticks fall on 100, 200 and so on, the
    // places of the first, second and later traces.
    marker->setOrigin(0.0);
    marker->setStep(TDNameSpace::TraceSpacing);

    auto *ruler = new Ruler(Qt::Horizontal, this);
    ruler->setMarker(marker);
    connect(ruler, &Ruler::doubleClicked, this,
            qOverload<>(&TDDatasetHeaderWidget::rulerDoubleClicked));
    followView(ruler);
    d->layout->addWidget(ruler);
    // This must come before updateHeight(), which skips hidden rulers: a new child widget counts
    // as hidden until it is shown.
    ruler->show();
    d->headerWordNames.append(headerWordName);
    d->rulers.append(ruler);
    d->markers.append(marker);
    updateHeight();
}

int TDDatasetHeaderWidget::count() const
{
    return d->rulers.count();
}

QString TDDatasetHeaderWidget::headerWordName(int index) const
{
    return d->headerWordNames.at(index);
}

void TDDatasetHeaderWidget::setHeaderWordName(int index, const QString &name)
{
    d->headerWordNames[index] = name;
    d->markers.at(index)->setHeaderWordName(name);
    d->rulers.at(index)->modify();
}

void TDDatasetHeaderWidget::setStep(int index, int step)
{
    // The origin stays 0, so a step of 5 puts ticks at 500 and 1000, on the fifth and tenth
    // traces.
    d->markers.at(index)->setStep(step * TDNameSpace::TraceSpacing);
    d->rulers.at(index)->modify();
}

bool TDDatasetHeaderWidget::isRulerVisible(int index) const
{
    // Unlike isVisible(), this gives the ruler's own state even while the window around it is not
    // shown.
    return !d->rulers.at(index)->isHidden();
}

void TDDatasetHeaderWidget::setRulerVisible(int index, bool visible)
{
    d->rulers.at(index)->setVisible(visible);
    updateHeight();
}

void TDDatasetHeaderWidget::setTraces(const TDTraceSet &traces)
{
    d->traces = traces;
    for (int i = 0; i < count(); ++i) {
        d->markers.at(i)->setTraces(traces);
        d->rulers.at(i)->modify();
    }
}

TDDatasetHeaderRulerMarker *TDDatasetHeaderWidget::marker(int index) const
{
    return d->markers.at(index);
}

void TDDatasetHeaderWidget::rulerDoubleClicked()
{
    // sender() is set only when a ruler's signal made the call; in a direct call the index would
    // be -1.
    emit rulerDoubleClicked(d->rulers.indexOf(qobject_cast<Ruler *>(sender())));
}

void TDDatasetHeaderWidget::updateHeight()
{
    int height = 0;
    int visible = 0;
    for (const Ruler *ruler : qAsConst(d->rulers)) {
        if (ruler->isHidden())
            continue;
        height += ruler->minimumHeight();
        ++visible;
    }
    // Three visible rulers of 20 pixels give 60 + 2 * 1 = 62. With none visible, qMax() keeps the
    // height at 0 instead of minus one gap.
    setFixedHeight(height + qMax(0, visible - 1) * d->layout->spacing());
}
