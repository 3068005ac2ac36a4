// The four windows and their main dialogs over the real files of the shared data folder, as
// FOLDER/real-*.png, for a look by eye at numbers, units, axes and layouts on data written by
// other tools: the SEG-Y files as datasets, the SEG-D field files through the program's
// converter, the SPS line as an SPS object, with their attributes computed. Run under
// xvfb-run with the folder as argument; not a test.
#include "registryfixture.h"
#include "toplevelwindow.h"

#include <dbwindow.h>
#include <hubobject.h>
#include <hubobjectmanagerdialog.h>
#include <hubspsimporter.h>
#include <hubspsnamespace.h>
#include <mvview.h>
#include <shotsupport.h>
#include <spsnamespace.h>
#include <spsssnamespace.h>
#include <spsstable.h>
#include <ssattributesmanager.h>
#include <ssattributesparameterscheckdialog.h>
#include <ssattributestablewidget.h>
#include <sstable.h>
#include <tapeconvfunction.h>
#include <tddisplay.h>
#include <tdtracemanager.h>
#include <tdwidgetsize.h>
#include <testsupport.h>
#include <windowsparameters.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QProgressDialog>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

// The shared data files that are present, as full paths.
QStringList presentFiles(const QStringList &relativePaths)
{
    QStringList files;
    for (const QString &relative : relativePaths) {
        const QString path = TestSupport::sharedDataFile(relative);
        if (path.isEmpty())
            std::printf("absent: %s\n", qPrintable(relative));
        else
            files << path;
    }
    return files;
}

// Revision 1 columns without the line words: the crew writes its line names as text.
AsciiColumnFormat crewColumns(HubSpsNameSpace::Kind kind)
{
    AsciiColumnFormat format = HubSpsNameSpace::defaultFormat(kind, HubSpsNameSpace::Revision1);
    for (const int line : { SpsNameSpace::ReceiverLine, SpsNameSpace::SourceLine })
        format.removeWord(format.index(SpsNameSpace::realWordName(line)));
    return format;
}

QAction *windowAction(QWidget *window, const QString &text)
{
    for (QAction *candidate : window->findChildren<QAction *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Runs the command while the handler gets every modal dialog that comes up, progress dialogs
// aside; the handler answers the dialog and returns true.
void answerModals(const std::function<void()> &command,
                  const std::function<bool(QDialog *)> &handler)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && !qobject_cast<QProgressDialog *>(dialog) && dialog->isVisible())
            handler(dialog);
    });
    poll.start(50);
    command();
}

bool shoot(QDialog *dialog, const QString &name)
{
    std::printf("%s: %s\n", qPrintable(name), qPrintable(dialog->windowTitle()));
    return TestSupport::grabPaintedShot(dialog, name);
}

// Triggers the window's action and shoots the dialog it brings up (modal or not) before
// rejecting it.
bool shootDialog(QWidget *window, const QString &actionText, const QString &name)
{
    QAction *action = windowAction(window, actionText);
    if (!action) {
        std::printf("%s: no action \"%s\"\n", qPrintable(name), qPrintable(actionText));
        return false;
    }
    const QWidgetList before = QApplication::topLevelWidgets();
    bool shot = false;
    const auto shootOnce = [&](QDialog *dialog) {
        if (!dialog || shot)
            return false;
        shot = shoot(dialog, name);
        dialog->reject();
        return true;
    };
    answerModals([action] { action->trigger(); }, shootOnce);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!before.contains(top) && top->isVisible())
            shootOnce(qobject_cast<QDialog *>(top));
    }
    return shot;
}

} // namespace

// The registry's project stays closed; the real files go into a project of their own.
class RealDataWindows : public EnglishWindows
{
protected:
    void SetUp() override
    {
        EnglishWindows::SetUp();
        if (HasFatalFailure())
            return;
        // The screen's own measure, not the fixture's.
        tdSetWidgetSizeFunction({});
        window->closeProject(project);
        realProject = createProject(QStringLiteral("Real"));
        ASSERT_GE(realProject, 0);
    }

    // The SEG-D field files converted as the monitor converts them, into the scratch folder.
    QStringList convertFieldFiles()
    {
        QStringList converted;
        for (const QString &input : presentFiles({ QStringLiteral("segd/sercel.segd"),
                                                   QStringLiteral("segd/smartsolo-rev21.segd") })) {
            const QString output =
                QDir(folder(QStringLiteral("segd")))
                    .filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".sgy"));
            QString reason;
            const bool done = tapeConv(input, output, &reason);
            EXPECT_TRUE(done) << qPrintable(input + ": " + reason);
            if (done)
                converted << output;
        }
        return converted;
    }

    int importSpsLine()
    {
        const QStringList files =
            presentFiles({ QStringLiteral("sps/Line_001.RPS"), QStringLiteral("sps/Line_001.SPS"),
                           QStringLiteral("sps/Line_001.XPS") });
        if (files.size() != 3)
            return -1;
        HubSpsImporter importer;
        importer.setName(QStringLiteral("Line_001"));
        importer.setParentId(realProject);
        importer.setRFileNames({ files.at(0) });
        importer.setSFileNames({ files.at(1) });
        importer.setXFileNames({ files.at(2) });
        importer.setRFormat(crewColumns(HubSpsNameSpace::RKind));
        importer.setSFormat(crewColumns(HubSpsNameSpace::SKind));
        importer.setXFormat(crewColumns(HubSpsNameSpace::XKind));
        EXPECT_TRUE(importer.execute(nullptr));
        HubObject *sps =
            manager()->object(DBNameSpace::Sps, QStringLiteral("Line_001"), realProject);
        if (!sps)
            return -1;
        manager()->closeObject(sps->objectId());
        return sps->objectId();
    }

    // Every attribute of every record, as "Calculate..." with the check list as it stands.
    void calculate()
    {
        // The check list as it stands; the warning about invalid parameters is shot and
        // accepted, so that the valid ones are computed.
        answerModals([] { action(QStringLiteral("Calculate..."))->trigger(); },
                     [](QDialog *dialog) {
                         if (qobject_cast<SSAttributesParametersCheckDialog *>(dialog))
                             shoot(dialog, QStringLiteral("real-calculation-warning"));
                         dialog->accept();
                         return true;
                     });
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 60000));
    }

    // A quadrangle of the first 300 ms at every offset, measured in by every windowed attribute.
    void storeWindow()
    {
        HubObject *object =
            manager()->createObject(DBNameSpace::Window, QStringLiteral("W1"), realProject);
        ASSERT_TRUE(object);
        auto *record = static_cast<DBWindow *>(object->dbObject());
        record->setWindowType(WindowNameSpace::Quadrangle);
        record->setLimitationType(WindowNameSpace::OffsetLimitation);
        DBWindow::setControlPoints(record,
                                   { { 0, 0 }, { 100000, 0 }, { 100000, 300000 }, { 0, 300000 } });
        manager()->updateObject(record->objectId());
        windowId = record->objectId();
    }

    void measureInWindow()
    {
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        AttributesParameters parameters =
            attributes->parameters(AttributesNameSpace::GeophysicalFormat).clone();
        for (AttributeWordParameters *word : parameters) {
            if (auto *windowed = dynamic_cast<WindowsParameters *>(word))
                windowed->setWindowIds({ windowId });
        }
        ASSERT_TRUE(attributes->setParameters(parameters, AttributesNameSpace::GeophysicalFormat));
    }

    // Walks the table's records as the "next seismogram" command does and shoots the trace
    // display at each dataset's first record.
    void shootEachDataset(TDDisplay *traces)
    {
        SSAttributesManager *attributes = SSAttributesManager::instance(QString());
        TDTraceManager *loaded = TDTraceManager::instance();
        QSet<int> shot;
        attributes->activateFirst();
        for (int record = 0; record < 500; ++record) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !loaded->isLoading() && window->tableWidget()->pendingPages() == 0; },
                20000));
            const int id = loaded->datasetId();
            if (id >= 0 && !shot.contains(id)) {
                shot.insert(id);
                const QString name = manager()->object(id)->name();
                std::printf("traces of %s: %d\n", qPrintable(name), loaded->traceCount());
                EXPECT_TRUE(
                    TestSupport::grabPaintedShot(traces, QStringLiteral("real-traces-") + name));
                // Its amplitude histogram and range.
                shootDialog(traces, QStringLiteral("Settings..."),
                            QStringLiteral("real-traces-settings-") + name);
            }
            if (!attributes->canActivateNext())
                break;
            attributes->activateNext();
        }
    }

    // The objects-managing dialog's information pane of every dataset, SPS set and window of
    // the project, each chosen in the tree as a click chooses it.
    void shootObjectPanes()
    {
        HubObjectManagerDialog dialog(window);
        dialog.resize(1000, 700);
        dialog.setCurrentObject(realProject);
        dialog.show();
        auto *tree = dialog.findChild<QTreeWidget *>();
        ASSERT_TRUE(tree);
        for (const int type :
             { DBNameSpace::Line, DBNameSpace::Survey, DBNameSpace::Sps, DBNameSpace::Window }) {
            for (HubObject *object : manager()->objects(type, realProject, DBNameSpace::AnyState)) {
                const QList<QTreeWidgetItem *> items =
                    tree->findItems(object->name(), Qt::MatchExactly | Qt::MatchRecursive);
                if (items.isEmpty())
                    continue;
                tree->setCurrentItem(items.first());
                EXPECT_TRUE(TestSupport::grabPaintedShot(
                    &dialog, QStringLiteral("real-object-") + object->name()));
            }
        }
    }

    // The module window that the main window's toggle shows, at a laptop screen's size and shot
    // when a name is given.
    template<typename Module> static Module *showModule(const char *toggle, const char *shot)
    {
        action(QLatin1String(toggle))->setChecked(true);
        Module *module = topLevelWindow<Module>();
        if (!module)
            return nullptr;
        module->resize(1280, 800);
        if (shot)
            EXPECT_TRUE(TestSupport::grabPaintedShot(module, QLatin1String(shot)));
        return module;
    }

    // The stored records as text, to set beside the table's picture.
    static void printRecords()
    {
        QSqlQuery query(SSAttributesManager::instance(QString())->database());
        if (!query.exec(QStringLiteral("SELECT * FROM Attributes")))
            return;
        const QSqlRecord names = query.record();
        QStringList header;
        for (int i = 0; i < names.count(); ++i)
            header << names.fieldName(i);
        std::printf("%s\n", qPrintable(header.join(QLatin1Char('|'))));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < names.count(); ++i)
                values << query.value(i).toString();
            std::printf("%s\n", qPrintable(values.join(QLatin1Char('|'))));
        }
    }

    int realProject = -1;
    int windowId = -1;
};

TEST_F(RealDataWindows, Screenshots)
{
    const QList<int> lines = importDatasets(
        realProject, presentFiles({ QStringLiteral("segy/shot-gather.sgy") }) + convertFieldFiles(),
        DBNameSpace::Line);
    importDatasets(realProject,
                   presentFiles({ QStringLiteral("segy/small-ps.sgy"),
                                  QStringLiteral("segy/multiformats/Format1msb.sgy"),
                                  QStringLiteral("segy/multiformats/Format3msb.sgy"),
                                  QStringLiteral("segy/multiformats/Format5msb.sgy"),
                                  QStringLiteral("segy/multiformats/Format8msb.sgy") }));
    const int sps = importSpsLine();
    storeWindow();
    window->openProject(realProject);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 60000));
    context.projectId = realProject;
    context.lineId = lines.value(0, -1);
    context.spsId = sps;
    measureInWindow();
    calculate();

    printRecords();
    window->resize(1280, 800);
    EXPECT_TRUE(TestSupport::grabPaintedShot(window, QStringLiteral("real-table")));
    QTabBar *formats = window->findChild<QTabBar *>();
    ASSERT_TRUE(formats);
    formats->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tableWidget()->pendingPages() == 0; }, 20000));
    EXPECT_TRUE(TestSupport::grabPaintedShot(window, QStringLiteral("real-table-technical")));
    formats->setCurrentIndex(0);
    shootDialog(window, QStringLiteral("Parameters..."), QStringLiteral("real-table-parameters"));
    shootDialog(window, QStringLiteral("Statistics..."), QStringLiteral("real-table-statistics"));
    shootDialog(window, QStringLiteral("Table Configuration..."),
                QStringLiteral("real-table-configuration"));
    shootDialog(window, QStringLiteral("Grouping Keys..."), QStringLiteral("real-table-keys"));
    shootObjectPanes();

    TDDisplay *traces = showModule<TDDisplay>("Trace Display", "real-traces");
    ASSERT_TRUE(traces);
    shootEachDataset(traces);
    shootDialog(traces, QStringLiteral("Parameters..."), QStringLiteral("real-traces-processing"));

    MVView *map = showModule<MVView>("Map View", "real-map");
    ASSERT_TRUE(map);
    // The multiformat cubes' corner and the SPS line, each filling the view.
    map->setViewRect(QRectF(619500, 6073500, 1500, 1500));
    EXPECT_TRUE(TestSupport::grabPaintedShot(map, QStringLiteral("real-map-cubes")));
    map->setViewRect(QRectF(684000, 3834000, 8000, 8000));
    EXPECT_TRUE(TestSupport::grabPaintedShot(map, QStringLiteral("real-map-sps")));
    windowAction(map, QStringLiteral("Attributes"))->setChecked(true);
    auto *attributesDock = map->findChild<QDockWidget *>(QStringLiteral("AttributesToolBar"));
    ASSERT_TRUE(attributesDock);
    EXPECT_TRUE(
        TestSupport::grabPaintedShot(attributesDock, QStringLiteral("real-map-attributes")));
    map->setViewRect(QRectF(619500, 6073500, 1500, 1500));
    EXPECT_TRUE(TestSupport::grabPaintedShot(map, QStringLiteral("real-map-cubes-attributes")));
    shootDialog(map, QStringLiteral("Parameters..."), QStringLiteral("real-map-parameters"));
    shootDialog(map, QStringLiteral("View Templates..."), QStringLiteral("real-map-templates"));

    SpsSSTable *spsTable = showModule<SpsSSTable>("SPS Editor", nullptr);
    ASSERT_TRUE(spsTable);
    const char *tabs[] = { "real-sps-r", "real-sps-s", "real-sps-x" };
    for (int tab : { SpsSSNameSpace::RFile, SpsSSNameSpace::SFile, SpsSSNameSpace::XFile }) {
        spsTable->tabWidget()->setCurrentIndex(tab);
        EXPECT_TRUE(TestSupport::grabPaintedShot(spsTable, QLatin1String(tabs[tab])));
    }
    shootDialog(spsTable, QStringLiteral("Settings..."), QStringLiteral("real-sps-settings"));
    shootDialog(spsTable, QStringLiteral("Geometry Assigment"),
                QStringLiteral("real-sps-assignment"));

    for (const ScriptedPrompter::Box &box : m_environment.prompter.boxes)
        std::printf("box: %s: %s\n", qPrintable(box.title), qPrintable(box.text));
}
