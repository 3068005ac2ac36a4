#ifndef TDINTERACTIVETOOLSWIDGETCONTENTSCONTROLLER_H
#define TDINTERACTIVETOOLSWIDGETCONTENTSCONTROLLER_H

#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;
class QColor;
class QStackedWidget;
class QTableWidget;
class QWidget;
class QwtPlot;
class QwtPlotCurve;
class QwtPlotItem;
class TDInteractiveToolsAttributesParameters;
class TDInteractiveToolsDataFitter;

// Puts a region's tool results on screen: owns the pages the tools controller shows in its tool
// bar and windows and refills them from the region's data fitter. The base serves the
// Amplitude page, the same for every region. Pages and plots are held through QPointer: a page
// belongs to the stack that took it, and a plot deletes its attached items with it, so the
// controller deletes only what nobody else has, whichever goes first at shutdown.
class TDInteractiveToolsWidgetContentsController : public QObject
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsWidgetContentsController(QObject *parent = nullptr);
    ~TDInteractiveToolsWidgetContentsController() override;

    // Not owned.
    void setDataFitter(TDInteractiveToolsDataFitter *fitter);
    TDInteractiveToolsDataFitter *dataFitter() const { return m_dataFitter; }

    // Selects the entry of the type (none when no entry has it); signals are not blocked.
    void setAmplitudeType(int type);
    void setAmplitudeValue(float value);

    virtual void showAmplitude(QStackedWidget *stack);
    virtual void showSpectrum(QStackedWidget *stack) = 0;
    virtual void showSignalNoise(QStackedWidget *stack) = 0;
    virtual void showHeaderAmplitudes(QStackedWidget *stack);

    QWidget *amplitudePage() const;

public slots:
    virtual void fillContents() = 0;
    void comboBoxAmplitudeTypeCurrentIndexChanged(int index);

protected:
    TDInteractiveToolsAttributesParameters *parameters() const;
    // Adds the page to the stack unless it holds it already, and shows it.
    static void showPage(QStackedWidget *stack, QWidget *page);
    // Deletes a page no stack took.
    static void deleteUnplacedPage(const QPointer<QWidget> &page);
    // Deletes the item only while its plot lives: the plot deletes its attached items itself.
    static void deleteItem(QwtPlotItem *item, const QPointer<QwtPlot> &plot);

    // The tools' shared look: a plot on the page with axis titles, a dashed grey grid and a
    // legend at the bottom; the grid is returned and belongs to the caller.
    static QwtPlot *makePlot(QWidget *page, const QString &leftTitle, const QString &bottomTitle);
    static QwtPlotItem *makeGrid(QwtPlot *plot);
    // An antialiased curve at z 1 attached to the plot, in the legend when listed; with symbols
    // it marks its points with white circles outlined in its colour.
    static QwtPlotCurve *makeCurve(QwtPlot *plot, const QString &title, const QColor &color,
                                   bool symbols, bool listed = true);
    static void styleTable(QTableWidget *table, const QString &headers);
    // A menu bar with "File" and "Edit" holding the given actions.
    static QMenuBar *makeMenuBar(QWidget *page, const QList<QAction *> &fileActions,
                                 const QList<QAction *> &editActions);

    // The value as the tools print it: fixed with the decimals, or "undefined" for the blank
    // value.
    static QString valueText(float value, int decimals);
    static bool isBlank(float value);

private:
    struct Private;
    Private *d;
    TDInteractiveToolsDataFitter *m_dataFitter = nullptr;
};

#endif // TDINTERACTIVETOOLSWIDGETCONTENTSCONTROLLER_H
