#ifndef TAPECONV_HEADERCONFIGURATION_H
#define TAPECONV_HEADERCONFIGURATION_H

#include <QMap>
#include <QObject>
#include <QString>

namespace tapeconv {

class AbstractConfiguration;
class ConfigurationElement;

// The process-wide registry of header layouts: the built-in ones and those of the user's
// folder "~/seg_configs/", keyed by name, with the input layout chosen for the file read last.
class HeaderConfiguration : public QObject
{
public:
    static HeaderConfiguration *instance();
    static void deleteInstance();

    // Deletes the layouts held and loads every layout file again.
    void load();
    // An input or output layout read from path, or null.
    static AbstractConfiguration *createConfiguration(const QString &path);
    static bool isInputLayoutFile(const QString &path);
    static bool isOutputLayoutFile(const QString &path);

    // Makes the first input layout (in name order) of that revision and file type current.
    bool selectInputLayout(int majorRevision, int minorRevision, int fileType);
    // The element of the current input layout, or null.
    ConfigurationElement *element(const QString &id) const;
    AbstractConfiguration *configuration(const QString &name) const;
    AbstractConfiguration *currentInputLayout() const { return m_current; }
    QStringList names() const { return m_layouts.keys(); }

    static QString userLayoutFolder();

private:
    HeaderConfiguration();
    ~HeaderConfiguration() override;
    void clearLayouts();

    QMap<QString, AbstractConfiguration *> m_layouts;
    AbstractConfiguration *m_current = nullptr;

    static HeaderConfiguration *s_instance;
};

} // namespace tapeconv

#endif // TAPECONV_HEADERCONFIGURATION_H
