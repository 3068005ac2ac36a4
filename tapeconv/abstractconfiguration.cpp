/*
 * Keeps the elements of a header layout under their ids and handles the root element of the
 * layout's XML file. Elements enter as clones through addElement and replaceElement or are handed
 * over through storeElement, and those still in the hash are deleted with the layout. For reading,
 * openRoot checks the direction and takes over the root attributes, and finishRead derives the
 * name from the path. startWrite builds the file name from that name and writes the same
 * attributes back.
 */
#include "abstractconfiguration.h"

#include "configurationelement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <tuple>

namespace tapeconv {

namespace {

const QString RootName = QStringLiteral("Configuration");

// Any value other than Output counts as input.
QString directionText(int direction)
{
    return direction == AbstractConfiguration::Output ? QStringLiteral("output")
                                                      : QStringLiteral("input");
}

} // namespace

AbstractConfiguration::AbstractConfiguration(Direction direction)
    : m_direction(direction)
{ }

AbstractConfiguration::~AbstractConfiguration()
{
    qDeleteAll(m_elements);
}

bool AbstractConfiguration::addElement(const QString &id, const ConfigurationElement *element)
{
    if (!element || m_elements.contains(id) || !acceptsKind(element->type()))
        return false;
    m_elements.insert(id, element->clone());
    return true;
}

// The old element is returned alive and no longer belongs to the layout, so the caller has to
// delete it.
ConfigurationElement *AbstractConfiguration::replaceElement(const QString &id,
                                                            const ConfigurationElement *element)
{
    if (!element || !acceptsKind(element->type()))
        return nullptr;
    ConfigurationElement *old = m_elements.value(id);
    if (!old) {
        addElement(id, element);
        return nullptr;
    }
    ConfigurationElement *replacement = element->clone();
    m_elements.insert(id, replacement);
    // Links are pointers to elements, so one left on the old element would dangle once the caller
    // deletes it. The continuation flag is passed back unchanged.
    for (ConfigurationElement *other : qAsConst(m_elements)) {
        if (other->link() == old)
            other->setLink(replacement, other->hasContinuation());
    }
    return old;
}

ConfigurationElement *AbstractConfiguration::element(const QString &id) const
{
    return m_elements.value(id);
}

QStringList AbstractConfiguration::elementIds(bool sorted) const
{
    QStringList ids = m_elements.keys();
    if (sorted) {
        // The tuple compares header first, then header number, then start byte: (1, 1, 9) sorts
        // before (1, 2, 3), because the header number decides before the start byte is looked at.
        auto key = [this](const QString &id) {
            const ConfigurationElement *e = m_elements.value(id);
            return std::make_tuple(e->header(), e->headerNumber(), e->startByte());
        };
        // Ties are broken by id so that written files are stable.
        std::sort(ids.begin(), ids.end(), [&key](const QString &a, const QString &b) {
            const auto ka = key(a);
            const auto kb = key(b);
            return ka != kb ? ka < kb : a < b;
        });
    }
    return ids;
}

bool AbstractConfiguration::matches(int majorRevision, int minorRevision, int fileType) const
{
    return majorRevision == m_majorRevision && minorRevision == m_minorRevision
        && fileType == m_fileType;
}

// Reads no further than the root start tag, so the direction can be learnt before a layout object
// of that direction exists. A root without the attribute also gives empty text.
QString AbstractConfiguration::fileDirection(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement() || reader.name() != RootName)
        return QString();
    return reader.attributes().value(QStringLiteral("direction")).toString();
}

// Deleting the null found for a new id does nothing. The element must not be the one already
// stored under id, or the hash would keep a deleted pointer.
void AbstractConfiguration::storeElement(const QString &id, ConfigurationElement *element)
{
    delete m_elements.value(id);
    m_elements.insert(id, element);
}

// The file stays open and the reader stands just inside the root, ready for the elements; file
// must outlive the reader's use of it. The layout's fields are set only after the direction check,
// so a refused file leaves them as they were.
bool AbstractConfiguration::openRoot(QFile &file, QXmlStreamReader &reader)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    reader.setDevice(&file);
    if (!reader.readNextStartElement() || reader.name() != RootName
        || reader.attributes().value(QStringLiteral("direction")) != directionText(m_direction))
        return false;
    const QXmlStreamAttributes root = reader.attributes();
    m_fileType = intAttribute(root, QStringLiteral("fileType"));
    m_majorRevision = intAttribute(root, QStringLiteral("majorRevision"));
    m_minorRevision = intAttribute(root, QStringLiteral("minorRevision"));
    m_readOnly = flagAttribute(root, QStringLiteral("readOnly"));
    return true;
}

// The name ends at the first dot, not the last: "line.v2.xml" gives "line".
void AbstractConfiguration::finishRead(const QString &path)
{
    m_name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

// Only the folder of path counts: "out/x.xml" with the name "line" and the extension ".xml" writes
// "out/line.xml". An existing file of that name is emptied. On success the root element is still
// open, so the caller adds the elements and ends the document.
bool AbstractConfiguration::startWrite(QFile &file, QXmlStreamWriter &writer, const QString &path,
                                       const QString &extension) const
{
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return false;
    file.setFileName(folder + QLatin1Char('/') + m_name + extension);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    writer.setDevice(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(RootName);
    writer.writeAttribute(QStringLiteral("direction"), directionText(m_direction));
    writer.writeAttribute(QStringLiteral("fileType"), QString::number(m_fileType));
    writer.writeAttribute(QStringLiteral("majorRevision"), QString::number(m_majorRevision));
    writer.writeAttribute(QStringLiteral("minorRevision"), QString::number(m_minorRevision));
    writer.writeAttribute(QStringLiteral("readOnly"),
                          m_readOnly ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
}

// A missing attribute or one that is no number gives 0.
int AbstractConfiguration::intAttribute(const QXmlStreamAttributes &attributes, const QString &name)
{
    return attributes.value(name).toInt();
}

// Tests the number, not a word: "1" is true, while "true" converts to 0 and so is false.
bool AbstractConfiguration::flagAttribute(const QXmlStreamAttributes &attributes,
                                          const QString &name)
{
    return intAttribute(attributes, name) != 0;
}

} // namespace tapeconv
