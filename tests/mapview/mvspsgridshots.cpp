// The SPS markers and the coordinate grid for a look by eye: the map window over an SPS set with
// its active pattern, current receiver and shot points and a custom grid, and the pages of the
// grid and of the SPS active pattern. Saves "mv-sps-pattern.png", "mv-sps-grid.png",
// "mv-grid-page.png" and "mv-sps-pattern-page.png" into the folder VELMORA_SHOTS names. Run it
// under xvfb-run; not a test.
#include "mvspsfixture.h"
#include "spsfixtures.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <graphicsview.h>
#include <hubsps.h>
#include <mvgridwidgetcontroller.h>
#include <mvobjectmanager.h>
#include <mvspsactivepatternwidgetcontroller.h>
#include <mvspscurrentpointwidgetcontroller.h>
#include <shotsupport.h>
#include <spsnamespace.h>

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QStackedWidget>

using SpsFixtures::pointRecord;
using SpsFixtures::relationRecord;

namespace {

// Four receiver lines of twelve points 50 m apart, 100 m between lines; two shot lines between
// them; each shot recorded by six receivers of the two lines beside it.
HubSps *
importSurvey(const std::function<HubSps *(const QList<QByteArray> &, const QList<QByteArray> &,
                                          const QList<QByteArray> &)> &import)
{
    QList<QByteArray> r, s, x;
    for (int line = 1; line <= 4; ++line)
        for (int point = 101; point <= 112; ++point)
            r.append(pointRecord('R', QString::number(line), QString::number(point),
                                 QString::number(1000 + 50 * (point - 101)),
                                 QString::number(1000 + 100 * (line - 1))));
    int record = 1;
    for (int line = 1; line <= 2; ++line)
        for (int point = 201; point <= 206; ++point) {
            const QString sourceLine = QString::number(10 + line);
            const QString sourcePoint = QString::number(point);
            s.append(pointRecord('S', sourceLine, sourcePoint,
                                 QString::number(1025 + 100 * (point - 201)),
                                 QString::number(1050 + 200 * (line - 1))));
            const int first = 101 + 2 * (point - 201);
            for (int receiverLine : { 2 * line - 1, 2 * line })
                x.append(relationRecord(record, sourceLine, sourcePoint, 1, 3,
                                        QString::number(receiverLine), QString::number(first),
                                        QString::number(first + 2)));
            ++record;
        }
    return import(r, s, x);
}

QVector<QVariant> firstRow(GeoDatabaseFile *file, const QString &word, const QVariant &value)
{
    return file->values({ word }, { value }, {}).value(0);
}

} // namespace

class MVSpsGridShots : public MVSpsTest
{ };

TEST_F(MVSpsGridShots, SpsMarkersAndGrid)
{
    HubSps *sps =
        importSurvey([this](const QList<QByteArray> &r, const QList<QByteArray> &s,
                            const QList<QByteArray> &x) { return importSps("Survey", r, s, x); });
    ASSERT_TRUE(sps);
    window()->show();
    QCoreApplication::processEvents();
    // The window keeps the size of its last session; a fresh one is small.
    window()->resize(1200, 800);
    QCoreApplication::processEvents();
    MVObjectManager::instance()->view()->setViewRect(QRectF(900, 850, 750, 500),
                                                     Qt::KeepAspectRatio, false);
    const QString sourceLine = SpsNameSpace::toString(SpsNameSpace::SourceLine);
    const QString point = SpsNameSpace::toString(SpsNameSpace::PointNumber);
    const QVector<QVariant> pattern = firstRow(sps->xFile(), point, 203);
    auto *patternController = qobject_cast<MVSpsActivePatternWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsActivePatternObject));
    patternController->activateActivePattern(sps->objectId(), sps->xFile()->format().names(),
                                             pattern);
    qobject_cast<MVSpsCurrentPointWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsCurrentReceiverPointObject))
        ->activateCurrentPoint(sps->objectId(), sps->rFile()->format().names(),
                               firstRow(sps->rFile(), point, 110));
    qobject_cast<MVSpsCurrentPointWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsCurrentShotPointObject))
        ->activateCurrentPoint(sps->objectId(), sps->sFile()->format().names(),
                               firstRow(sps->sFile(), sourceLine, 12));
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-sps-pattern"));

    QStackedWidget gridStack;
    gridStack.resize(320, 260);
    auto *grid = MVObjectWidgetController::controller(MVNameSpace::GridObject);
    grid->showSettings(&gridStack);
    gridStack.findChild<QRadioButton *>("radioButtonCustom")->setChecked(true);
    gridStack.findChild<QDoubleSpinBox *>("doubleSpinBoxOXAxisStep")->setValue(100);
    gridStack.findChild<QDoubleSpinBox *>("doubleSpinBoxOYAxisStep")->setValue(50);
    EXPECT_TRUE(TestSupport::grabPaintedShot(window(), "mv-sps-grid"));
    EXPECT_TRUE(TestSupport::grabShot(&gridStack, "mv-grid-page"));

    QStackedWidget patternStack;
    patternStack.resize(380, 200);
    patternController->showSettings(&patternStack);
    EXPECT_TRUE(TestSupport::grabShot(&patternStack, "mv-sps-pattern-page"));
    for (QStackedWidget *stack : { &gridStack, &patternStack }) {
        QWidget *page = stack->currentWidget();
        stack->removeWidget(page);
        page->setParent(nullptr);
    }
}
