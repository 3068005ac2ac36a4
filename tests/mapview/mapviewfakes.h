#ifndef MAPVIEWFAKES_H
#define MAPVIEWFAKES_H

#include <graphicslayer.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <mveditmode.h>
#include <mvgeometryattributestools.h>
#include <mvmapwindow.h>
#include <mvobject.h>
#include <mvobjectmanager.h>
#include <mvobjectsettings.h>
#include <mvobjectwidgetcontroller.h>
#include <mvsceneeventhandler.h>

#include <QMainWindow>
#include <QStackedWidget>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Fakes of the map view's families of kinds, modes and controllers, and a small window, for the
// tests of the map view core and of the map window.
namespace MVFakes {

// Puts a factory into a registry and the previous one back when it goes.
template<typename Factory> class ScopedRegistration
{
public:
    using Register = Factory (*)(int, Factory);

    ScopedRegistration(Register registerFactory, int key, Factory factory)
        : m_register(registerFactory)
        , m_key(key)
        , m_previous(registerFactory(key, factory))
    { }
    ~ScopedRegistration() { m_register(m_key, m_previous); }

    ScopedRegistration(const ScopedRegistration &) = delete;
    ScopedRegistration &operator=(const ScopedRegistration &) = delete;

private:
    Register m_register;
    int m_key;
    Factory m_previous;
};

// A layer of a settable rectangle that counts rebuilds and bounding-rectangle questions and
// reports its destruction.
class FakeLayer : public GraphicsLayer
{
public:
    explicit FakeLayer(const QRectF &rect = QRectF());
    ~FakeLayer() override;

    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override { }
    void modify() override;

    QRectF rect;
    int modifies = 0;
    mutable int boundingRectCalls = 0;
    std::function<void()> onDelete;
};

// A record of one text attribute, "fake".
class FakeSettings : public MVObjectSettings
{
public:
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    QString value = QStringLiteral("initial");
    int reads = 0;
};

// An object of any kind with a fake layer and record; hasData is settable and counted.
class FakeObject : public MVObject
{
public:
    FakeObject(MVNameSpace::ObjectType type, int id, int parentId, MVObjectSettings *common);
    ~FakeObject() override;

    MVNameSpace::ObjectType type() const override { return m_type; }
    bool hasData() const override;
    // The base's name unless one is set, as a renamed basemap has.
    QString name() const override;

    // Replaces the fake record by a real one, which the object then owns.
    void useSettings(MVObjectSettings *record);

    FakeLayer *fakeLayer() const { return static_cast<FakeLayer *>(layer()); }
    FakeSettings *fakeSettings() const { return static_cast<FakeSettings *>(settings()); }

    bool data = true;
    mutable int hasDataCalls = 0;
    QString ownName;
    MVObjectSettings *common;

private:
    MVNameSpace::ObjectType m_type;
};

// Writes "<name>:<operation>" into a shared log for every virtual call; its page state is the
// attribute "page".
class FakeController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    FakeController(const QString &name, QStringList *log, QObject *parent);

    void showSettings(QStackedWidget *stack) override;
    void install(QMainWindow *window, bool visible) override;
    void setVisible(bool visible) override;
    void setModeActive(bool active) override;
    void readWidgetSettings(const QDomElement &element) override;
    void writeWidgetSettings(QDomElement &element) override;

    QString name;
    QString pageState;
    QWidget *page;

private:
    void record(const QString &operation);
    QStringList *m_log;
};

// A mode with a handler of its own that may report its activation.
class FakeMode : public MVEditMode
{
    Q_OBJECT

public:
    FakeMode(GraphicsScene *scene, bool reports);

public slots:
    void activate(bool on) override;

signals:
    void modeActivated(bool on);

private:
    bool m_reports;
};

// Registrations that are undone in the reverse order when it goes.
class ScopedRegistrations
{
public:
    ScopedRegistrations() = default;
    ~ScopedRegistrations();

    ScopedRegistrations(const ScopedRegistrations &) = delete;
    ScopedRegistrations &operator=(const ScopedRegistrations &) = delete;

    template<typename Factory>
    void add(Factory (*registerFactory)(int, Factory), int key, Factory factory)
    {
        m_registrations.push_back(
            std::make_shared<ScopedRegistration<Factory>>(registerFactory, key, factory));
    }
    // Keeps the key's present entry, to be put back. Registering returns the entry it
    // replaces, so the entry is read by taking it out and putting it back.
    template<typename Factory> void keep(Factory (*registerFactory)(int, Factory), int key)
    {
        const Factory present = registerFactory(key, Factory());
        registerFactory(key, present);
        add(registerFactory, key, present);
    }

private:
    std::vector<std::shared_ptr<void>> m_registrations;
};

// Registers fake objects for the sixteen kinds, fake common records for the eight kinds with
// common settings and, on request, fake controllers and fake modes 2 to 9 (mode 8 reports its
// activation); the previous entries come back when it goes.
class FakeFamilies : private ScopedRegistrations
{
public:
    FakeFamilies(bool controllers, bool modes);

    QStringList log;
};

// The program's own families (mvRegisterFamilies) for its lifetime: every registry they fill,
// the geometry-attribute tools included, is as before when it goes, so that the cases that
// follow in the same process start from the registries they expect.
class ProgramFamilies : private ScopedRegistrations
{
public:
    ProgramFamilies();
    ~ProgramFamilies();

private:
    MVGeometryAttributesTools *m_tools;
};

// A map window of a scene, a view and a settings stack.
class FakeMapWindow : public QMainWindow, public MVMapWindow
{
    Q_OBJECT

public:
    FakeMapWindow();
    ~FakeMapWindow() override;

    GraphicsScene *scene() const override { return m_scene; }
    GraphicsView *graphicsView() const override { return m_view; }
    QRectF viewRect() const override;
    void setViewRect(const QRectF &rect) override;
    QStackedWidget *settingsStack() const override { return m_stack; }

    QList<QRectF> viewRects;

private:
    GraphicsScene *m_scene;
    GraphicsView *m_view;
    QStackedWidget *m_stack;
};

} // namespace MVFakes

#endif // MAPVIEWFAKES_H
