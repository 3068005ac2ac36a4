#ifndef MVPATTERNFIXTURE_H
#define MVPATTERNFIXTURE_H

#include "mainwindowfixture.h"

#include <sskeysformat.h>

#include <QPointF>
#include <QVector>

class GraphicsView;
class MVActivePatternLayer;
class MVActivePatternSettings;
class MVActivePatternWidgetController;
class MVActiveTraceLayer;
class MVActiveTraceMode;
class MVActiveTraceSettings;
class MVActiveTraceWidgetController;
class MVView;
class SSTable;
class TDDisplay;

// The main window, trace display and map view over a project made from a SEG-Y file of the
// test's own geometry. Coordinates are stored ten times larger with the scalar -10, so scaled
// (map) and stored (query) coordinates differ.
class MVPatternTest : public MainWindowTest
{
public:
    struct Shot
    {
        int record;
        QPointF source;
        QVector<QPointF> receivers;
    };

    static MVView *mapView();
    static TDDisplay *traceDisplay();
    static GraphicsView *graphicsView();
    static MVActivePatternLayer *patternLayer();
    static MVActivePatternSettings *patternSettings();
    static MVActivePatternWidgetController *patternController();
    static QWidget *patternPage();
    static MVActiveTraceLayer *traceLayer();
    static MVActiveTraceSettings *traceSettings();
    static MVActiveTraceWidgetController *traceController();
    static MVActiveTraceMode *traceMode();

protected:
    void SetUp() override;

    static SSKeysFormat shotKeys();
    static SSKeysFormat receiverKeys();

    // Receiver points are numbered 100 + x / 100 of the receiver, source points like the record.
    QString writeSurvey(const QString &fileName, const QVector<Shot> &shots) const;
    // A project with those keys and one survey per geometry; the project id.
    int createSurveys(const QString &name, const SSKeysFormat &keys,
                      const QVector<QVector<Shot>> &surveys);
    // Opens it in the shown main window with the map view shown, and waits for the first record.
    void openProject(int project);
    // Activates the record of the table's row and waits for its seismogram.
    void activateRow(int row);
    // The field record, receiver X and source X of each raw trace on display.
    QVector<QVector<double>> shownTraces() const;
    // Shows this rectangle of the map.
    void showMapRect(const QRectF &rect);
    // A click on the map's viewport at the scene point.
    void clickMap(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton);

    SSTable *window = nullptr;
    QList<int> surveyIds;
};

#endif // MVPATTERNFIXTURE_H
