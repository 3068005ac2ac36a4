// The map object manager's share of opening a project and of its settings document.
//
// (a) A project of N datasets opened through the project-object manager's signals, as the main
//     window opens it: 4 N map objects, and the view set to the rectangle of all data after each
//     dataset, against creating the same objects directly into the same kind of window.
// (b) Writing and reading the settings document of those objects against building and parsing
//     the same DOM with QDomDocument alone.
//
// The kinds are fakes that answer from memory, so what is measured is the manager's own work.
// Prints times and ratios; exits 1 when a ratio is over its bound (unless --no-check).
#include "benchlocalstore.h"
#include "benchoffscreen.h"
#include "mapviewfakes.h"

#include <hubobject.h>
#include <hubobjectmanager.h>
#include <mvsettingsreader.h>
#include <mvsettingswriter.h>
#include <ssattributesmanager.h>

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

using namespace MVFakes;

namespace {

struct Options
{
    int datasets = 500;
    int rounds = 15;
    bool check = true;
};

Options parse(const QStringList &arguments)
{
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == "--datasets" && i + 1 < arguments.size())
            options.datasets = arguments.at(++i).toInt();
        else if (a == "--rounds" && i + 1 < arguments.size())
            options.rounds = arguments.at(++i).toInt();
        else if (a == "--no-check")
            options.check = false;
    }
    options.datasets = std::max(1, options.datasets);
    options.rounds = std::max(1, options.rounds);
    return options;
}

// A window with its manager and controllers; the objects go with it.
struct MapWindow
{
    MapWindow()
    {
        manager = MVObjectManager::create(&window);
        MVObjectWidgetController::createControllers(&window);
    }
    FakeMapWindow window;
    MVObjectManager *manager = nullptr;
};

// Each dataset's objects get a rectangle of their own, so every view update unites them all.
void spread(MVObjectManager *manager)
{
    for (MVObject *object : manager->objects(MVNameSpace::AllObjectsMask)) {
        const int id = object->id();
        static_cast<FakeObject *>(object)->fakeLayer()->rect =
            QRectF(id % 50 * 100.0, id / 50 * 100.0, 90, 90);
    }
}

// The fastest of the rounds of each work, in milliseconds. The two works take turns, so a
// loaded machine slows both alike; prepare runs before each, untimed.
QPair<double, double> best(int rounds, const std::function<void()> &prepare,
                           const std::function<void()> &work,
                           const std::function<void()> &reference)
{
    double fastest = std::numeric_limits<double>::max();
    double fastestReference = fastest;
    const auto time = [&](const std::function<void()> &call) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        call();
        return timer.nsecsElapsed() / 1e6;
    };
    for (int round = 0; round < rounds; ++round) {
        fastest = std::min(fastest, time(work));
        fastestReference = std::min(fastestReference, time(reference));
    }
    return { fastest, fastestReference };
}

QByteArray writeDocument()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MVSettingsWriter(&buffer).write();
    return buffer.data();
}

void readDocument(const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    MVSettingsReader(&buffer).read();
}

// The same elements and attributes made and saved with the DOM alone.
QByteArray rebuild(const QDomDocument &source)
{
    QDomDocument document;
    std::function<void(const QDomElement &, QDomNode &)> copy = [&](const QDomElement &from,
                                                                    QDomNode &to) {
        QDomElement element = document.createElement(from.tagName());
        const QDomNamedNodeMap attributes = from.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            element.setAttribute(attribute.name(), attribute.value());
        }
        to.appendChild(element);
        for (QDomElement child = from.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            copy(child, element);
    };
    copy(source.documentElement(), document);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    stream.setCodec("UTF-8");
    document.save(stream, 0);
    stream.flush();
    return buffer.data();
}

bool report(const char *what, double measured, double reference, double bound, bool check)
{
    const double ratio = measured / std::max(reference, 1e-6);
    const bool within = ratio <= bound;
    std::printf("%s: %.2f ms against %.2f ms, ratio %.2f (bound %.1f)%s\n", what, measured,
                reference, ratio, bound, check ? (within ? "" : " OVER") : "");
    return within || !check;
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    const Options options = parse(app.arguments());

    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    HubObjectManager::setImplementationFactory(benchLocalStore);
    HubObjectManager *hub = HubObjectManager::instance(dir.path());
    if (!hub->open()) {
        std::fprintf(stderr, "cannot open the project store in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const int project = hub->createObject(DBNameSpace::Project, "P", -1)->objectId();
    hub->setCurrentProjectId(project);
    QList<int> datasets;
    for (int i = 0; i < options.datasets; ++i)
        datasets << hub->createObject(DBNameSpace::Line, QStringLiteral("L%1").arg(i), project)
                        ->objectId();

    bool ok = true;
    {
        FakeFamilies families(false, false);
        std::unique_ptr<MapWindow> window;
        const auto fresh = [&] {
            window.reset();
            window = std::make_unique<MapWindow>();
        };
        const QList<MVNameSpace::ObjectType> kinds = { MVNameSpace::DatasetReceiversObject,
                                                       MVNameSpace::DatasetShotsObject,
                                                       MVNameSpace::DatasetCdpsObject,
                                                       MVNameSpace::AttributesObject };
        const auto [opened, direct] = best(
            options.rounds, fresh,
            [&] {
                for (int id : datasets)
                    emit hub->objectOpened(id);
            },
            [&] {
                for (int id : datasets) {
                    for (MVNameSpace::ObjectType type : kinds)
                        window->manager->createObject(type, id);
                }
            });
        std::printf("%d datasets, %d map objects, %d view updates\n", options.datasets,
                    options.datasets * 4, options.datasets);
        ok &= report("(a) open through the hub's signals vs direct creation", opened, direct, 3.0,
                     options.check);

        spread(window->manager);
        const QByteArray text = writeDocument();
        QDomDocument parsed;
        parsed.setContent(text);
        const auto [document, dom] = best(
            options.rounds, [] {}, [&] { readDocument(writeDocument()); },
            [&] {
                QDomDocument reference;
                reference.setContent(rebuild(parsed));
            });
        std::printf("settings document: %d bytes\n", int(text.size()));
        ok &= report("(b) settings document write and read vs DOM build and parse", document, dom,
                     2.0, options.check);
        window.reset();
    }
    SSAttributesManager::deleteInstance();
    HubObjectManager::deleteInstance();
    HubObjectManager::setImplementationFactory(nullptr);
    return ok ? 0 : 1;
}
