// Grabs the attribute configuration dialogs into PNGs for a look by eye:
//   xvfb-run -a build/bin/attribute_configuration_screenshots  (folder: VELMORA_SHOTS or /tmp)
#include "attributesstorefixture.h"

#include "attributesstatistics.h"
#include "dbmanager.h"
#include "dbobject.h"
#include "shotsupport.h"
#include "ssaddattributeworddialog.h"
#include "ssattributesparametersdialog.h"
#include "ssattributesparameterswidget.h"
#include "ssindexingkeysdialog.h"
#include "ssqualitycoefficientparametersformwidget.h"
#include "ssattributestablewidget.h"
#include "ssstatisticsdialog.h"
#include "sstablesettingsdialog.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace AttributesNameSpace;

namespace {

// Each picture goes through this one call. The check is not fatal, so one picture that cannot be
// saved still leaves the later ones to be taken.
void grab(QWidget *widget, const QString &name)
{
    EXPECT_TRUE(TestSupport::grabShot(widget, name));
}

} // namespace

// Prepares a store with the field-record key and three windows, so that the dialogs have something
// to show. It differs from the base fixture in that the attributes file is already open when the
// test body starts.
class AttributeConfigurationShots : public AttributesStoreTest
{
protected:
    void SetUp() override
    {
        AttributesStoreTest::SetUp();
        // The keys are written into the file itself, so this has to come before openStore(), which
        // opens that same file.
        useKeys(fieldRecordKeys());
        ASSERT_TRUE(openStore());
        // The window lists in the parameter pages are filled from the project's Window objects;
        // without these three the lists would be empty in the pictures.
        for (const char *name : { "First breaks", "Signal", "Noise" })
            hub->dbManager()->createObject(DBNameSpace::Window, QLatin1String(name), projectId);
    }
    void TearDown() override
    {
        // The attributes file is closed here, before the base class deletes the manager and checks
        // that no connection to an attributes file is left.
        manager->close(true);
        AttributesStoreTest::TearDown();
    }
};

// Walks through the dialogs one after another in a single test, since they share the same opened
// store. The widgets are found by their object names, so renaming one in a form breaks the lookup
// here and not the build.
TEST_F(AttributeConfigurationShots, Dialogs)
{
    SSAttributesParametersDialog configuration;
    configuration.setWindowTitle(QStringLiteral("Attributes Configuration"));
    // The dialog holds both formats side by side, so each is loaded under its own type. It is
    // handed a clone of the parameters, not the manager's own list.
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        configuration.setFormat(manager->format(type), type);
        configuration.setParameters(manager->parameters(type).clone(), type);
    }
    QWidget *geophysical =
        configuration.findChild<QWidget *>(QStringLiteral("geophysicalAttrWidget"));
    // The search is limited to direct children of the splitter because the windows form in a
    // parameter page also has a list named pListWidget, and a recursive search could return that
    // one.
    auto *list =
        geophysical->findChild<QSplitter *>(QStringLiteral("pSplitter"))
            ->findChild<QListWidget *>(QStringLiteral("pListWidget"), Qt::FindDirectChildrenOnly);
    // Selecting a row brings the page of that attribute to the front of the stacked widget. The
    // class name of the page then tells which kind it is, so the loop does not depend on the order
    // of the attributes. Several rows of one kind write to the same picture name.
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        const QString kind =
            geophysical->findChild<QStackedWidget *>(QStringLiteral("pStackedWidget"))
                ->currentWidget()
                ->metaObject()
                ->className();
        if (kind.contains(QLatin1String("Spectrum")))
            grab(&configuration, QStringLiteral("configuration-spectrum"));
        if (kind.contains(QLatin1String("QualityCoefficientCommon"))) {
            grab(&configuration, QStringLiteral("configuration-quality"));
            auto *form = geophysical->findChild<QStackedWidget *>(QStringLiteral("pStackedWidget"))
                             ->currentWidget()
                             ->findChild<SSQualityCoefficientParametersFormWidget *>();
            // The timer is armed before the click, because a modal dialog that runs its own event
            // loop holds click() until it is closed. The callback runs inside that loop, takes the
            // picture and closes the dialog, which lets the test go on.
            QTimer::singleShot(100, [] {
                QWidget *info = QApplication::activeModalWidget();
                grab(info, QStringLiteral("information"));
                info->close();
            });
            form->findChild<QToolButton *>(QStringLiteral("pToolButtonInformation"))->click();
        }
    }
    configuration.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    grab(&configuration, QStringLiteral("configuration-technical"));

    SSAddAttributeWordDialog add;
    add.setWindowTitle(QStringLiteral("Add Attribute"));
    grab(&add, QStringLiteral("add-attribute"));

    SSIndexingKeysDialog keys;
    keys.setWindowTitle(QStringLiteral("Grouping Keys Editor"));
    keys.setTemplates(-1);
    keys.findChild<QToolButton *>(QStringLiteral("pToolButtonAddTemplate"))->click();
    grab(&keys, QStringLiteral("grouping-keys"));

    SSTableSettingsDialog settings;
    settings.setWindowTitle(QStringLiteral("Attributes Table Configuration"));
    // The row count is the number of words in the format, so the settings get one row per word.
    // Both formats are loaded before the table settings are applied.
    for (FormatType type : { GeophysicalFormat, TechnicalFormat }) {
        settings.setRowCount(manager->format(type).size(), type);
        settings.setFormat(manager->format(type), type);
        settings.setAttributesGeometry(manager->geometry(type), type);
    }
    settings.setTableSettings(SSTableSettings());
    auto *tabs = settings.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    // The tabs are counted from 0 but the pictures from 1, so tab 0 is saved as
    // table-configuration-1.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        grab(&settings, QStringLiteral("table-configuration-%1").arg(i + 1));
    }

    // The records of both formats are joined into one list, and the statistics below get one entry
    // per record under the same name, in the same order.
    const AttributesParameters parameters =
        manager->parameters(GeophysicalFormat) + manager->parameters(TechnicalFormat);
    AttributesStatistics statistics;
    for (const AttributeWordParameters *record : parameters) {
        AttributeWordStatistics entry(record->name());
        entry.setMinimum(1.25);
        // A projected Y of a real survey.
        entry.setMaximum(6074734.8);
        // The figures are fixed samples and are not computed from records, so the picture does not
        // vary with the data.
        entry.setAverage(42.125);
        entry.setRms(57.5);
        statistics.append(entry);
    }
    SSStatisticsDialog statisticsDialog(statistics, manager->tableFormat(GeophysicalFormat),
                                        parameters);
    statisticsDialog.setWindowTitle(QStringLiteral("Attributes Statistics"));
    grab(&statisticsDialog, QStringLiteral("statistics"));

    SSAttributesTableWidget table;
    manager->setTableWidget(&table);
    table.resize(1400, 300);
    manager->updateView(false);
    // Table rows arrive as events, so the queue is run several times before the picture is taken.
    for (int i = 0; i < 50; ++i)
        QApplication::processEvents();
    grab(&table, QStringLiteral("attributes-table"));
    // The table is a local of this test while the manager lives until TearDown, so the manager has
    // to let go of it before it is destroyed.
    manager->setTableWidget(nullptr);
}
