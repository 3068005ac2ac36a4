#ifndef TDWINDOWFIXTURE_H
#define TDWINDOWFIXTURE_H

#include "mainwindowfixture.h"

#include <QPointF>
#include <QVector>

class QAction;
class SSTable;
class TDDisplay;

// The main window with its trace display over a project of one 2D line "L1": three shot
// gathers of 24 channels and 250 samples at 2 ms (a direct wave and a reflection), the
// project not yet open. The screen measure of every widget is 200 x 100 mm.
class TraceDisplayTest : public MainWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the project and waits until the first record's seismogram is shown.
    void openProject();
    // The SEG-Y file of the line; shots of that many channels and samples.
    QString writeShotGathers(const QString &fileName, int shots, int channels, int samples) const;
    // One shot of 24 channels of 1.5 s whose OFFSET is 0 on every trace, as field data converted
    // before its geometry is assigned.
    QString writeOneOffsetShot(const QString &fileName) const;
    // Activates the record of that FFID of the dataset and waits until its shot is shown.
    static void showShot(int datasetId, int ffid);
    // The trace display's action of that text.
    QAction *displayAction(const QString &text) const;
    // Runs SQL on the open attributes database.
    void execAttributesSql(const QString &statement) const;
    // Stores an open quadrangle window of the project, limited by OFFSET, through POINTS
    // (offset in metres, time in microseconds).
    void storeQuadrangleWindow(const QString &name, const QVector<QPointF> &points) const;

    int project = -1;
    int line = -1;
    SSTable *window = nullptr;
    TDDisplay *display = nullptr;
};

#endif // TDWINDOWFIXTURE_H
