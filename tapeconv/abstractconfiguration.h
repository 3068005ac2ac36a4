#ifndef TAPECONV_ABSTRACTCONFIGURATION_H
#define TAPECONV_ABSTRACTCONFIGURATION_H

#include <QHash>
#include <QString>
#include <QStringList>

class QFile;
class QXmlStreamAttributes;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace tapeconv {

class ConfigurationElement;

// A named header layout: elements keyed by id. It owns its elements.
class AbstractConfiguration
{
public:
    enum Direction { Input = 0, Output = 1 };

    virtual ~AbstractConfiguration();

    // Explanatory text for a value of an element; empty when there is none.
    virtual QString interpretation(const QString &id, int value) const = 0;
    virtual bool read(const QString &path) = 0;
    // Writes the layout into the folder of path as its name and extension.
    virtual bool write(const QString &path) = 0;
    // Stores a clone of element under a new id; false for a known id or a refused kind.
    virtual bool addElement(const QString &id, const ConfigurationElement *element);
    // Stores a clone under id and re-links the elements that linked to the old one, which
    // is returned to the caller; null when the id was new or the kind is refused.
    virtual ConfigurationElement *replaceElement(const QString &id,
                                                 const ConfigurationElement *element);

    ConfigurationElement *element(const QString &id) const;
    // Unsorted in hash order, or by header, header number and start byte.
    QStringList elementIds(bool sorted) const;
    bool matches(int majorRevision, int minorRevision, int fileType) const;

    int direction() const { return m_direction; }
    int majorRevision() const { return m_majorRevision; }
    int minorRevision() const { return m_minorRevision; }
    int fileType() const { return m_fileType; }
    QString name() const { return m_name; }
    bool readOnly() const { return m_readOnly; }

    // The root attribute "direction" of a layout file, or empty text.
    static QString fileDirection(const QString &path);

protected:
    explicit AbstractConfiguration(Direction direction);

    virtual bool acceptsKind(int type) const = 0;
    // Stores an element (taking it), discarding one stored under the same id.
    void storeElement(const QString &id, ConfigurationElement *element);
    // Opens path and checks the root "Configuration" with this layout's direction; reads the
    // root attributes.
    bool openRoot(QFile &file, QXmlStreamReader &reader);
    void finishRead(const QString &path);
    // Opens the file named after the layout in the folder of path and writes the root start.
    bool startWrite(QFile &file, QXmlStreamWriter &writer, const QString &path,
                    const QString &extension) const;

    static int intAttribute(const QXmlStreamAttributes &attributes, const QString &name);
    static bool flagAttribute(const QXmlStreamAttributes &attributes, const QString &name);

    QHash<QString, ConfigurationElement *> m_elements;

private:
    AbstractConfiguration(const AbstractConfiguration &) = delete;
    AbstractConfiguration &operator=(const AbstractConfiguration &) = delete;

    int m_direction;
    int m_majorRevision = 0;
    int m_minorRevision = 0;
    int m_fileType = 0;
    QString m_name;
    bool m_readOnly = false;
};

} // namespace tapeconv

#endif // TAPECONV_ABSTRACTCONFIGURATION_H
