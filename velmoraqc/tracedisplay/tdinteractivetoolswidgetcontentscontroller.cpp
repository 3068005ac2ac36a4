/*
 * Builds the shared pieces of the tool pages and keeps the Amplitude page in step with the data
 * fitter's parameters. Choosing an amplitude type stores it in those parameters and calls
 * fillContents(), which a subclass supplies. The static helpers give plots, curves, tables and
 * menu bars one look and turn values into text. The fitter has to be set before a type is chosen
 * or a value shown, because parameters() goes through it.
 */
#include "tdinteractivetoolswidgetcontentscontroller.h"

#include "attributesnamespace.h"
#include "fuzzycompare.h"
#include "scaledraw.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsdatafitter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <guinamespace.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

struct TDInteractiveToolsWidgetContentsController::Private
{
    QPointer<QWidget> amplitudePage;
    // This box and the value field are children of the page and are deleted with it, so the plain
    // pointers hold only while amplitudePage is not null.
    QComboBox *typeBox = nullptr;
    QLineEdit *valueEdit = nullptr;
};

TDInteractiveToolsWidgetContentsController::TDInteractiveToolsWidgetContentsController(
    QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->amplitudePage = new QWidget;
    d->typeBox = new QComboBox(d->amplitudePage);
    // The type number goes in as item data, so lookups go by number and do not depend on the
    // translated text or the position.
    for (int type = 1; type <= 3; ++type)
        d->typeBox->addItem(
            QIcon(), AttributesNameSpace::toString(AttributesNameSpace::AmplitudeType(type)), type);
    // Connected after the box is filled: adding the first item already changes the current index,
    // and the slot would then need a fitter and the pure virtual fillContents() during
    // construction.
    connect(d->typeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TDInteractiveToolsWidgetContentsController::comboBoxAmplitudeTypeCurrentIndexChanged);
    d->valueEdit = new QLineEdit(d->amplitudePage);
    d->valueEdit->setReadOnly(true);
    d->valueEdit->setMaximumWidth(150);
    auto *layout = new QHBoxLayout(d->amplitudePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Amplitude type:"), d->amplitudePage));
    layout->addWidget(d->typeBox);
    layout->addWidget(new QLabel(tr("Value:"), d->amplitudePage));
    layout->addWidget(d->valueEdit);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

TDInteractiveToolsWidgetContentsController::~TDInteractiveToolsWidgetContentsController()
{
    deleteUnplacedPage(d->amplitudePage);
    delete d;
}

void TDInteractiveToolsWidgetContentsController::setDataFitter(TDInteractiveToolsDataFitter *fitter)
{
    m_dataFitter = fitter;
}

TDInteractiveToolsAttributesParameters *
TDInteractiveToolsWidgetContentsController::parameters() const
{
    return m_dataFitter->parameters();
}

void TDInteractiveToolsWidgetContentsController::setAmplitudeType(int type)
{
    // A change of index runs the slot below, so the type is stored and the contents are refilled
    // before this returns. Selecting the current entry again emits nothing and refills nothing.
    d->typeBox->setCurrentIndex(d->typeBox->findData(type, Qt::UserRole, Qt::MatchExactly));
}

void TDInteractiveToolsWidgetContentsController::setAmplitudeValue(float value)
{
    // %L1 formats by the default locale: with two decimals, 1234.5 reads 1,234.50 in an English
    // one.
    d->valueEdit->setText(
        QString("%L1").arg(double(value), 0, 'f', parameters()->amplitudeDecimals(), QChar(' ')));
}

void TDInteractiveToolsWidgetContentsController::showAmplitude(QStackedWidget *stack)
{
    showPage(stack, d->amplitudePage);
}

// Empty rather than pure virtual, so a controller without such a page need not override it.
void TDInteractiveToolsWidgetContentsController::showHeaderAmplitudes(QStackedWidget *) { }

QWidget *TDInteractiveToolsWidgetContentsController::amplitudePage() const
{
    return d->amplitudePage;
}

void TDInteractiveToolsWidgetContentsController::comboBoxAmplitudeTypeCurrentIndexChanged(int index)
{
    // Stored before the refill, so that fillContents() finds the new type in the parameters.
    parameters()->setAmplitudeType(d->typeBox->itemData(index, Qt::UserRole).toInt());
    fillContents();
}

void TDInteractiveToolsWidgetContentsController::showPage(QStackedWidget *stack, QWidget *page)
{
    if (!stack || !page)
        return;
    // Adding makes the stack the page's parent and so its owner; the index check keeps repeated
    // calls from adding it again.
    if (stack->indexOf(page) < 0)
        stack->addWidget(page);
    stack->setCurrentWidget(page);
}

void TDInteractiveToolsWidgetContentsController::deleteUnplacedPage(const QPointer<QWidget> &page)
{
    if (page && !page->parent())
        delete page.data();
}

void TDInteractiveToolsWidgetContentsController::deleteItem(QwtPlotItem *item,
                                                            const QPointer<QwtPlot> &plot)
{
    // Once the plot is gone the item pointer may dangle, so the plot is tested and the item left
    // untouched.
    if (plot)
        delete item;
}

QwtPlot *TDInteractiveToolsWidgetContentsController::makePlot(QWidget *page,
                                                              const QString &leftTitle,
                                                              const QString &bottomTitle)
{
    const QFont normal = QApplication::font();
    QFont bold = normal;
    bold.setWeight(75);
    auto *plot = new QwtPlot(page);
    plot->canvas()->setCursor(Qt::ArrowCursor);
    plot->setCanvasBackground(Qt::white);
    const QPair<int, QString> axes[] = { { QwtPlot::yLeft, leftTitle },
                                         { QwtPlot::xBottom, bottomTitle } };
    for (const auto &axis : axes) {
        plot->setAxisFont(axis.first, normal);
        // The plot takes ownership of the scale draw, so each axis needs one of its own.
        plot->setAxisScaleDraw(axis.first, new ScaleDraw);
        QwtText title(axis.second, QwtText::AutoText);
        title.setFont(bold);
        plot->setAxisTitle(axis.first, title);
    }
    plot->setMinimumSize(200, 250);
    plot->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *legend = new QwtLegend;
    legend->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // With a ratio of zero or less Qwt applies its default limit to the legend's size.
    plot->insertLegend(legend, QwtPlot::BottomLegend, -1.0);
    return plot;
}

QwtPlotItem *TDInteractiveToolsWidgetContentsController::makeGrid(QwtPlot *plot)
{
    auto *grid = new QwtPlotGrid;
    grid->setMajorPen(QPen(QBrush(Qt::gray), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    // Below the curves, which makeCurve() puts at 1, so the grid lines never cover them.
    grid->setZ(0);
    grid->attach(plot);
    return grid;
}

QwtPlotCurve *TDInteractiveToolsWidgetContentsController::makeCurve(QwtPlot *plot,
                                                                    const QString &title,
                                                                    const QColor &color,
                                                                    bool symbols, bool listed)
{
    auto *curve = new QwtPlotCurve(title);
    curve->setPen(QPen(color));
    if (symbols)
        curve->setSymbol(new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::white, Qt::SolidPattern),
                                       QPen(color), QSize(5, 5)));
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    curve->setZ(1);
    // Before attaching: the legend takes its entries when the curve is attached.
    curve->setItemAttribute(QwtPlotItem::Legend, listed);
    curve->attach(plot);
    return curve;
}

void TDInteractiveToolsWidgetContentsController::styleTable(QTableWidget *table,
                                                            const QString &headers)
{
    // One string carries all the titles: "Trace;Value" makes two columns. A title, translated or
    // not, therefore cannot contain a semicolon.
    const QStringList labels = headers.split(';');
    // The count comes first, because labels are only applied to columns that exist.
    table->setColumnCount(labels.size());
    table->setHorizontalHeaderLabels(labels);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setCornerButtonEnabled(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    table->horizontalHeader()->setStretchLastSection(true);
    // The default width cuts the longer titles, the translated ones above all.
    GuiNameSpace::fitSectionsToTitles(table->horizontalHeader());
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(20);
}

QMenuBar *TDInteractiveToolsWidgetContentsController::makeMenuBar(
    QWidget *page, const QList<QAction *> &fileActions, const QList<QAction *> &editActions)
{
    auto *bar = new QMenuBar(page);
    // The menus show the actions without owning them, so their creator keeps them alive.
    bar->addMenu(tr("File"))->addActions(fileActions);
    bar->addMenu(tr("Edit"))->addActions(editActions);
    return bar;
}

bool TDInteractiveToolsWidgetContentsController::isBlank(float value)
{
    return fuzzyCompare(value, TDInteractiveToolsDataFitter::blankValue());
}

QString TDInteractiveToolsWidgetContentsController::valueText(float value, int decimals)
{
    // Tested before formatting, so the blank marker never appears as a number.
    if (isBlank(value))
        return tr("undefined");
    return QString("%L1").arg(double(value), 0, 'f', decimals, QChar(' '));
}
