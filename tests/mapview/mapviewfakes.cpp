/*
 * Fakes of the map view's objects, layers, records, controllers and modes count calls, keep their
 * state in plain fields or write to a shared log, so that a test can see what the core asked of
 * them. FakeFamilies puts factories for them into the registries, while ProgramFamilies notes the
 * present entries and then lets the program's own registration replace them. Both rest on
 * ScopedRegistrations, which puts the earlier entries back on destruction. FakeFamilies has to
 * outlive the controllers it makes, since they write into its log.
 */
#include "mapviewfakes.h"

#include <mvregisterfamilies.h>

#include <QDomElement>
#include <QSplitter>

namespace MVFakes {

FakeLayer::FakeLayer(const QRectF &rect)
    : rect(rect)
{ }

FakeLayer::~FakeLayer()
{
    if (onDelete)
        onDelete();
}

QRectF FakeLayer::boundingRect() const
{
    ++boundingRectCalls;
    return rect;
}

void FakeLayer::modify()
{
    ++modifies;
    GraphicsLayer::modify();
}

void FakeSettings::read(const QDomElement &element)
{
    ++reads;
    // A missing attribute gives an empty string, not "initial", so a test can tell a read of an
    // empty element from a reset.
    value = element.attribute(QStringLiteral("fake"));
}

void FakeSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("fake"), value);
}

void FakeSettings::reset()
{
    value = QStringLiteral("initial");
}

FakeObject::FakeObject(MVNameSpace::ObjectType type, int id, int parentId, MVObjectSettings *common)
    : MVObject(id, parentId)
    , common(common)
    , m_type(type)
{
    setSettings(new FakeSettings);
    setLayer(new FakeLayer(QRectF(0, 0, 10, 10)));
}

FakeObject::~FakeObject()
{
    // Frees whichever record is current, the fake one or one handed to useSettings; the common
    // record is only pointed to and stays.
    delete settings();
}

bool FakeObject::hasData() const
{
    ++hasDataCalls;
    return data;
}

void FakeObject::useSettings(MVObjectSettings *record)
{
    // The old record goes first, so the one passed in must not be the one already held. After a
    // record of another type is set, fakeSettings() must not be used, as its cast is unchecked.
    delete settings();
    setSettings(record);
}

QString FakeObject::name() const
{
    return ownName.isEmpty() ? MVObject::name() : ownName;
}

FakeController::FakeController(const QString &name, QStringList *log, QObject *parent)
    : MVObjectWidgetController(parent)
    , name(name)
    , page(new QWidget)
    , m_log(log)
{
    page->setObjectName(name);
    // The page has no parent at first, so it is tied to the controller's end here. With the page
    // as the receiver, the connection vanishes if a stack deletes the page first, and nothing is
    // deleted twice.
    connect(this, &QObject::destroyed, page, &QObject::deleteLater);
}

void FakeController::showSettings(QStackedWidget *stack)
{
    record(QStringLiteral("show"));
    showPage(stack, page);
}

void FakeController::install(QMainWindow *, bool visible)
{
    // The flag is written as a number: true gives "install1", false "install0".
    record(QStringLiteral("install%1").arg(visible));
}

void FakeController::setVisible(bool visible)
{
    record(QStringLiteral("visible%1").arg(visible));
}

void FakeController::setModeActive(bool active)
{
    record(QStringLiteral("mode%1").arg(active));
}

void FakeController::readWidgetSettings(const QDomElement &element)
{
    record(QStringLiteral("read"));
    pageState = element.attribute(QStringLiteral("page"));
}

void FakeController::writeWidgetSettings(QDomElement &element)
{
    record(QStringLiteral("write"));
    element.setAttribute(QStringLiteral("page"), pageState);
}

void FakeController::record(const QString &operation)
{
    m_log->append(name + QLatin1Char(':') + operation);
}

FakeMode::FakeMode(GraphicsScene *scene, bool reports)
    : MVEditMode(scene)
    , m_reports(reports)
{
    setHandler(new MVSceneEventHandler(scene));
}

void FakeMode::activate(bool on)
{
    // The base switches first, so receivers of the signal find the mode already in its new state.
    MVEditMode::activate(on);
    if (m_reports)
        emit modeActivated(on);
}

// Order matters when one key is registered twice: the second entry holds the first factory as its
// predecessor, so undoing the first one last brings back the original. A vector's own destruction
// promises no such order.
ScopedRegistrations::~ScopedRegistrations()
{
    // Back in the reverse order of registration.
    while (!m_registrations.empty())
        m_registrations.pop_back();
}

FakeFamilies::FakeFamilies(bool controllers, bool modes)
{
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        // The factory type is spelled out because it cannot be deduced from a lambda. The kind is
        // captured by value, as the factory runs after the loop has moved on.
        add<MVObjectManager::ObjectFactory>(&MVObjectManager::registerObjectType, type,
                                            [type](int id, int parentId, MVObjectSettings *common) {
                                                return new FakeObject(type, id, parentId, common);
                                            });
        const QString name = QString::number(type);
        if (controllers)
            add<MVObjectWidgetController::Factory>(
                &MVObjectWidgetController::registerController, type,
                [this, name](QObject *window) { return new FakeController(name, &log, window); });
        if (!MVNameSpace::hasCommonSettings(type))
            continue;
        add<MVObjectManager::SettingsFactory>(&MVObjectManager::registerCommonSettings, type,
                                              [] { return new FakeSettings; });
        if (controllers)
            add<MVObjectWidgetController::Factory>(
                &MVObjectWidgetController::registerCommonController, type,
                [this, name](QObject *window) {
                    // The prefix separates the two controllers of a kind in the log: for kind 3,
                    // "3:show" and "c3:show".
                    return new FakeController(QLatin1Char('c') + name, &log, window);
                });
    }
    // Without modes the condition fails at once and the registries of modes stay untouched.
    for (int id = 2; modes && id <= 9; ++id)
        add<MVEditMode::Factory>(&MVEditMode::registerMode, id, [id](GraphicsScene *scene) {
            return new FakeMode(scene, id == 8);
        });
}

ProgramFamilies::ProgramFamilies()
    : m_tools(MVGeometryAttributesTools::instance())
{
    // Entries have to be kept before mvRegisterFamilies runs; kept later, the program's own
    // factories would be what comes back.
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        keep(&MVObjectManager::registerObjectType, type);
        keep(&MVObjectWidgetController::registerController, type);
        if (!MVNameSpace::hasCommonSettings(type))
            continue;
        keep(&MVObjectManager::registerCommonSettings, type);
        keep(&MVObjectWidgetController::registerCommonController, type);
    }
    for (int id = MVEditMode::ZoomMode; id <= 9; ++id)
        keep(&MVEditMode::registerMode, id);
    mvRegisterFamilies();
}

ProgramFamilies::~ProgramFamilies()
{
    // The tools go back first; the base's destructor then restores the registries.
    MVGeometryAttributesTools::registerTools(m_tools);
}

FakeMapWindow::FakeMapWindow()
    : m_scene(new GraphicsScene(this))
    , m_view(new GraphicsView(true))
    , m_stack(new QStackedWidget)
{
    // The view and the stack are made without a parent; the splitter takes them over and the
    // window takes the splitter, so they need no delete. The scene is the window's child from the
    // start.
    auto *splitter = new QSplitter;
    splitter->addWidget(m_view);
    splitter->addWidget(m_stack);
    setCentralWidget(splitter);
    m_view->setScene(m_scene);
    resize(600, 400);
}

FakeMapWindow::~FakeMapWindow() = default;

QRectF FakeMapWindow::viewRect() const
{
    return m_view->viewRect();
}

void FakeMapWindow::setViewRect(const QRectF &rect)
{
    viewRects.append(rect);
    m_view->setViewRect(rect);
    // No zoom mode may exist yet, hence the null check.
    if (MVEditMode *zoom = MVEditMode::mode(MVEditMode::ZoomMode))
        zoom->reset();
}

} // namespace MVFakes
