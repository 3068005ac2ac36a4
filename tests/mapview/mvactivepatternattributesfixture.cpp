/*
 * Builds a real project for the page's tests: a written SEG-Y file is imported as a survey, its
 * attributes are bound to a window, and a map window opens on it with the pattern mode on. Tests
 * then call activate() to choose a seismogram and look at the result through the accessors, which
 * fetch the controller and object anew at each call. TearDown takes the window down before the
 * managers.
 */
#include "mvactivepatternattributesfixture.h"

#include "computefixtures.h"

#include <mvactivepatternattributesobject.h>
#include <mvactivepatternattributeswidgetcontroller.h>
#include <mvdialogrunner.h>
#include <mvobjectmanager.h>
#include <mvregisterfamilies.h>
#include <mvview.h>
#include <tdtracemanager.h>
#include <textwidget.h>
#include <windowsparameters.h>

#include <QSettings>

using namespace AttributesNameSpace;

void PatternPageTest::SetUp()
{
    ImportTest::SetUp();
    ASSERT_TRUE(settingsFolder.isValid());
    // Must come before the settings are opened, as a new path does not affect existing QSettings
    // objects.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    openStore(keys());
    // A fatal assertion inside openStore ends only that function, so it is checked for here.
    ASSERT_FALSE(HasFatalFailure());
    TraceFixtures::SegyFixture fixture = survey(2, 6, 5, 50);
    fixture.sampleInterval = 2000;
    const QString file = writeSegy(QStringLiteral("s1.sgy"), fixture);
    ASSERT_TRUE(runImport({ file }, { QStringLiteral("S1") }, nullptr));
    surveyId = datasetId(QStringLiteral("S1"));
    TDObjectManager::createInstance();
    // The lower edge is the last sample: 49 steps of 2000 make 98000.
    ComputeFixtures::rectangle(1, -1e6, 1e6, 0, 98000);
    AttributesParameters parameters = store->parameters(GeophysicalFormat).clone();
    for (AttributeWordParameters *p : parameters) {
        // Parameters of other types take no window and are left as cloned.
        if (auto *windowed = dynamic_cast<WindowsParameters *>(p))
            windowed->setWindowIds({ 1 });
    }
    ASSERT_TRUE(store->setParameters(parameters, GeophysicalFormat));

    mvRegisterFamilies();
    window = std::make_unique<MVView>();
    window->resize(900, 700);
    window->show();
    manager->openObject(projectId);
    manager->openObject(surveyId);
    emit store->formatChanged(GeophysicalFormat);
    window->setActivePatternAttributesModeChecked(true);
}

void PatternPageTest::TearDown()
{
    // The window goes first, while the managers made before it still exist.
    window.reset();
    mvSetDialogRunner({});
    TDTraceManager::deleteInstance();
    TDObjectManager::deleteInstance();
    ImportTest::TearDown();
}

void PatternPageTest::activate(double key)
{
    SSKeysData keys(store->keysFormat());
    keys.setValue(0, key);
    // The signal is raised by name first, then the trace manager is told of the same keys.
    QMetaObject::invokeMethod(store, "seismogramActivated", Q_ARG(int, surveyId),
                              Q_ARG(SSKeysData, keys));
    TDTraceManager::instance()->activateSeismogram(surveyId, keys);
}

MVActivePatternAttributesWidgetController *PatternPageTest::controller() const
{
    return static_cast<MVActivePatternAttributesWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::ActivePatternAttributesObject));
}

MVActivePatternAttributesObject *PatternPageTest::object() const
{
    return static_cast<MVActivePatternAttributesObject *>(
        MVObjectManager::instance()->activePatternAttributesObject());
}

MVActivePatternAttributesLayer *PatternPageTest::layer() const
{
    return object()->patternLayer();
}

MVActivePatternAttributesSettings *PatternPageTest::settings() const
{
    return object()->patternSettings();
}

QWidget *PatternPageTest::pageChild(const char *name) const
{
    return controller()->page()->findChild<QWidget *>(QLatin1String(name));
}

QString PatternPageTest::message() const
{
    // Visibility is asked relative to the page, so the answer holds even while the page itself is
    // not on screen.
    auto *text = child<TextWidget>("widgetText");
    return text->isVisibleTo(controller()->page()) ? text->text() : QString();
}
