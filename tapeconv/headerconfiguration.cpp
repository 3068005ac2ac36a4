/*
 * Keeps a single registry of header layouts, created and filled on the first call of instance().
 * It owns the layouts in m_layouts, while m_current only points at one of them, picked by
 * selectInputLayout, and element() answers from that one. Loading again or deleting the instance
 * frees the layouts, so pointers obtained earlier must not be used afterwards.
 */
#include "headerconfiguration.h"

#include "exportconfiguration.h"
#include "parseconfiguration.h"

#include <QDir>

// The resources of a static build are only linked in when something refers to them.
static void initTapeconvResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay outside
    // tapeconv.
    Q_INIT_RESOURCE(tapeconv);
}

namespace tapeconv {

HeaderConfiguration *HeaderConfiguration::s_instance = nullptr;

HeaderConfiguration::HeaderConfiguration()
{
    // Must come before load(), which lists ":/configs/" from these resources.
    initTapeconvResources();
    load();
}

HeaderConfiguration::~HeaderConfiguration()
{
    clearLayouts();
}

HeaderConfiguration *HeaderConfiguration::instance()
{
    if (!s_instance)
        s_instance = new HeaderConfiguration;
    return s_instance;
}

void HeaderConfiguration::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

QString HeaderConfiguration::userLayoutFolder()
{
    return QDir::homePath() + QStringLiteral("/seg_configs/");
}

void HeaderConfiguration::clearLayouts()
{
    m_current = nullptr;
    qDeleteAll(m_layouts);
    m_layouts.clear();
}

void HeaderConfiguration::load()
{
    clearLayouts();
    const QStringList patterns { QStringLiteral("*.segrd"), QStringLiteral("*.segwr") };
    // The user's folder comes second, so a layout there replaces a built-in one of the same name.
    for (const QString &folder : { QStringLiteral(":/configs/"), userLayoutFolder() }) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(patterns, QDir::Files, QDir::Unsorted)) {
            AbstractConfiguration *layout = createConfiguration(dir.filePath(file));
            if (!layout)
                continue;
            // Frees the layout that insert is about to overwrite; for a new name value() gives
            // null and nothing is deleted.
            delete m_layouts.value(layout->name());
            m_layouts.insert(layout->name(), layout);
        }
    }
}

AbstractConfiguration *HeaderConfiguration::createConfiguration(const QString &path)
{
    AbstractConfiguration *layout = nullptr;
    if (isInputLayoutFile(path))
        layout = new ParseConfiguration;
    else if (isOutputLayoutFile(path))
        layout = new ExportConfiguration;
    // A file that fails to read gives null, just as an unknown file type does; otherwise the
    // caller owns the layout.
    if (layout && !layout->read(path)) {
        delete layout;
        layout = nullptr;
    }
    return layout;
}

bool HeaderConfiguration::isInputLayoutFile(const QString &path)
{
    return AbstractConfiguration::fileDirection(path) == QLatin1String("input");
}

bool HeaderConfiguration::isOutputLayoutFile(const QString &path)
{
    return AbstractConfiguration::fileDirection(path) == QLatin1String("output");
}

bool HeaderConfiguration::selectInputLayout(int majorRevision, int minorRevision, int fileType)
{
    // Cleared first, so that when nothing matches, element() returns null instead of answering
    // from the layout chosen before.
    m_current = nullptr;
    for (AbstractConfiguration *layout : qAsConst(m_layouts)) {
        if (layout->direction() == AbstractConfiguration::Input
            && layout->matches(majorRevision, minorRevision, fileType)) {
            m_current = layout;
            return true;
        }
    }
    return false;
}

ConfigurationElement *HeaderConfiguration::element(const QString &id) const
{
    return m_current ? m_current->element(id) : nullptr;
}

AbstractConfiguration *HeaderConfiguration::configuration(const QString &name) const
{
    return m_layouts.value(name);
}

} // namespace tapeconv
