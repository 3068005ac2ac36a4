// Pictures of the map window's parts for a look by eye: the histograms, the dialogs, an exported
// map and the first printed page. Writes PNGs into the folder given (default "mvshots").
//   cmake --build build --target mvdialogsshots && xvfb-run -a build/bin/mvdialogsshots [FOLDER]
#include "benchlocalstore.h"
#include "hubfixture.h"
#include "mapviewfakes.h"
#include "mvrolefakes.h"

#include <dbmanager.h>
#include <enternamedialog.h>
#include <geometryattributesnamespace.h>
#include <graphicslayer.h>
#include <hubobjectmanager.h>
#include <mvactivetracesettings.h>
#include <mvattributeshistogramwidget.h>
#include <mvbinattributessettings.h>
#include <mvdialogrunner.h>
#include <mveditrangedialog.h>
#include <mvgeometryattributesmanager.h>
#include <mvmaprenderer.h>
#include <mvoffsetrosesroundhistogramwidget.h>
#include <mvsavecontenteswizard.h>
#include <mvsecondarysettingsdialog.h>
#include <mvselectfiledialog.h>
#include <mvselectprintscaletypedialog.h>
#include <mvspscurrentreceiverpointsettings.h>
#include <mvspscurrentshotpointsettings.h>
#include <mvviewtemplatesdialog.h>
#include <negativelineedit.h>
#include <palette.h>
#include <prompter.h>
#include <rulermarker.h>
#include <tdwidgetsize.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

using namespace MVFakes;
using namespace MVRoleFakes;

namespace {

// Survey lines of shots over a coloured background, north half warmer than the south.
class SurveyLayer : public GraphicsLayer
{
public:
    // The renderer takes its area from this rectangle, while main() repeats the same numbers in
    // setViewRect(), so the two have to change together.
    QRectF boundingRect() const override { return QRectF(0, 0, 5000, 4000); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->fillRect(QRectF(0, 2000, 5000, 2000), QColor(255, 220, 200));
        painter->fillRect(QRectF(0, 0, 5000, 2000), QColor(200, 220, 255));
        // A pen of width 0 is cosmetic: the outline stays one pixel wide at any scale, on the map
        // as in the export.
        painter->setPen(QPen(Qt::darkBlue, 0));
        painter->setBrush(Qt::red);
        // Centres run from (200, 300) to 200 + 19 * 240 = 4760 and 300 + 7 * 480 = 3660. With the
        // radius of 40 the outermost circles end at 4800 and 3700, inside the 5000 by 4000 bounds.
        for (int line = 0; line < 8; ++line)
            for (int shot = 0; shot < 20; ++shot)
                painter->drawEllipse(QPointF(200 + shot * 240, 300 + line * 480), 40, 40);
    }
};

// Events are processed between show() and grab() so that pending layout and paint work is done
// before the picture is taken. The widget stays shown afterwards.
bool save(QWidget *widget, const QString &file)
{
    widget->show();
    QApplication::processEvents();
    const bool saved = widget->grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(file));
    return saved;
}

} // namespace

// The replacements for widget size, prompter and store go in first, because the parts built later
// use these process-wide settings. Each part is then put into a fixed state from code and grabbed,
// so no step waits for a user.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("mvshots"));
    QDir().mkpath(out.path());
    // Holds the database and the grid files. It is declared before the map, so it is destroyed
    // after it and the files outlast the objects that use them.
    QTemporaryDir dir;
    // Reports a size of a quarter of the pixels, whatever the real screen is: the 424 by 340
    // histogram below counts as 106 by 85.
    tdSetWidgetSizeFunction([](const QWidget *w) { return QSizeF(w->width() / 4.0, w->height() / 4.0); });
    ScriptedPrompter prompter;
    // The instance is a pointer to a local object, so it has to be cleared before main() returns.
    Prompter::setInstance(&prompter);

    DBManager *store = DBManager::instance();
    // The implementation and the path are both set before open(), which needs to know what to open
    // and where.
    store->setImplementation(benchLocalStore(store));
    store->setDatabasePath(dir.path());
    store->open();
    HubObjectManager::instance(QString());
    FakeRoleMap map(dir.path());
    FakeMapWindow &window = map.window;
    window.resize(700, 500);
    window.setWindowTitle(QStringLiteral("Map View"));
    MVObjectManager *mv = map.manager;
    // These strings are the keys of the bins, the word lists of the grid and the attribute names
    // of the histograms. All three have to agree for the histograms to find their data.
    const QString fold = GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::FoldWord);
    const QString rose =
        GeometryAttributesNameSpace::toString(GeometryAttributesNameSpace::OffsetRoseWord);

    // A grid whose folds spread over 0..100 and whose traces lie between 30 and 40 degrees.
    QList<FakeBin> bins;
    for (int i = 0; i < 400; ++i) {
        FakeBin bin;
        // The remainder by 97 gives 0 to 96 and the one by 5 adds 0 to 4, which keeps the sum
        // within 100. For i = 12 it is 144 % 97 + 2 = 49.
        bin.values[fold] = float((i * i) % 97 + i % 5);
        // Bin i gets i % 7 traces, so bins 0, 7, 14 and so on have no rose entry. Bin 9 gets two:
        // offset 100 + 279 = 379 at 39 degrees and 100 + 392 = 492 at 30 degrees.
        for (int k = 0; k < i % 7; ++k)
            bin.roses[rose].append({ float(100 + (i * 31 + k * 113) % 900), 30 + (i + k) % 10 });
        bins.append(bin);
    }
    MVObject *gridObject = mv->createObject(MVNameSpace::GeometryAttributesObject, -1);
    // The cast is unchecked and relies on the fake roles giving this object a FakeGridLayer. The
    // write comes before the histograms are built, as they show this data.
    static_cast<FakeGridLayer *>(gridObject->layer())->write(dir.filePath("grid"), { fold }, { rose }, bins);

    MVAttributesHistogramWidget histogram;
    histogram.setSourceType(1);
    histogram.setItems({ fold }, { fold });
    histogram.setAttributeName(fold);
    histogram.setRange(0.0, 100.0);
    // Twenty columns over 0 to 100 are 5 wide each, so the clip limits 15 and 85 fall on column
    // edges.
    histogram.setClipRange(15.0, 85.0);
    histogram.setColumnCount(20);
    histogram.setPalette(Palette::defaultInterpolatedPalette());
    histogram.resize(424, 340);
    save(&histogram, out.filePath("histogram.png"));

    MVOffsetRosesRoundHistogramWidget round;
    round.setAttributeName(rose);
    round.setPalette(Palette::defaultInterpolatedPalette());
    round.setAngleStep(10.0);
    round.setOffsetStep(100.0);
    round.resize(600, 560);
    round.show();
    round.update();
    save(&round, out.filePath("roundhistogram.png"));

    // The map, saved and printed with its bands.
    SurveyLayer *survey = new SurveyLayer;
    window.scene()->addLayer(survey);
    window.show();
    window.setViewRect(QRectF(0, 0, 5000, 4000));
    QApplication::processEvents();
    RulerMarker automatic;
    MVStripMarkers markers;
    // Only the address is stored, so the local marker has to live as long as the markers are in
    // use.
    markers.automatic = &automatic;
    MVMapRenderer renderer(window.graphicsView(), survey->boundingRect(), window.font(), markers);
    renderer.saveImage(out.filePath("export.png"), 2, 500.0, &window);
    std::printf("wrote %s\n", qPrintable(out.filePath("export.png")));
    // 760 / 190 and 1100 / 275 are both 4, so the page has four pixels per unit of the size given
    // to printTiles(), the same ratio as the widget size function above.
    QImage page(760, 1100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the page is filled before anything is painted on it.
    page.fill(Qt::white);
    {
        // The block ends the painter before the page is saved; an image should not be written out
        // while a painter is still active on it.
        QPainter painter(&page);
        renderer.printTiles(&painter, QSizeF(190, 275), 2, 700.0, 0, 0, [] { return true; });
    }
    page.save(out.filePath("printtile.png"));
    std::printf("wrote %s\n", qPrintable(out.filePath("printtile.png")));

    MVSaveContentesWizard wizard;
    wizard.setWindowTitle(QStringLiteral("Save Contents to Image File"));
    // The scripted answer has to be in place before the click, which asks the prompter for a file
    // name at once.
    prompter.saveFile = QStringLiteral("/home/crew/maps/survey-north.png");
    wizard.findChild<QPushButton *>("pushButtonBrowse")->click();
    save(&wizard, out.filePath("exportwizard.png"));
    wizard.next();
    save(&wizard, out.filePath("exportwizard2.png"));

    MVSelectPrintScaleTypeDialog print;
    print.setWindowTitle(QStringLiteral("Select Scale Type"));
    save(&print, out.filePath("printscale.png"));

    // Answers dialogs without showing them: a name request is accepted and all others are
    // rejected. The Save click on the templates dialog below depends on it, since a real modal
    // dialog would block the run.
    mvSetDialogRunner([](QDialog *dialog) {
        if (dynamic_cast<EnterNameDialog *>(dialog))
            return int(QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    MVViewTemplatesDialog templates(&window);
    templates.setView(&window);
    templates.setWindowTitle(QStringLiteral("View Templates Editor"));
    templates.fillList(-1);
    templates.findChild<QToolButton *>("pToolButtonSave")->click();
    save(&templates, out.filePath("templates.png"));

    MVEditRangeDialog range;
    range.setWindowTitle(QStringLiteral("Edit Minimum/Maximum"));
    range.setCustomRange(true);
    range.setDecimals(3);
    range.setRange(12.5, 87.25);
    save(&range, out.filePath("editrange.png"));

    MVSelectFileDialog select;
    select.setWindowTitle(QStringLiteral("Add Basemap"));
    select.setNegative({ "ortho" });
    prompter.openFile = QStringLiteral("/home/crew/maps/area7.site.png");
    select.findChild<QPushButton *>("pushButtonBrowse")->click();
    save(&select, out.filePath("selectfile.png"));

    MVSecondarySettingsDialog settings;
    settings.setWindowTitle(QStringLiteral("Settings"));
    MVActiveTraceSettings trace;
    settings.setActiveTraceSettings(trace);
    settings.setAvailableHeaderWordNames(
        { "FFID", "CHAN", "R_LINE", "R_LOC", "S_LINE", "S_LOC", "OFFSET", "CDP" });
    settings.setBinAttributesSettings(MVBinAttributesSettings());
    settings.setSpsCurrentReceiverPointSettings(MVSpsCurrentReceiverPointSettings());
    settings.setSpsCurrentShotPointSettings(MVSpsCurrentShotPointSettings());
    save(&settings, out.filePath("secondarysettings.png"));

    // Both globals are put back while the prompter still exists, so nothing is left pointing at it
    // during the destructors that follow.
    mvSetDialogRunner(MVDialogRunner());
    Prompter::setInstance(nullptr);
    return 0;
}
