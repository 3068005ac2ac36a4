/*
 * Gives field tape readers their shared file handling and field lookup. An id is resolved to an
 * element of the current layout, and the element's header kind then sends the request to m_header
 * or m_trace. Both pointers start null and must be set before a field of their kind is asked for;
 * this class deletes them.
 */
#include "abstractfile.h"

#include "abstractheader.h"
#include "abstracttrace.h"
#include "configurationelement.h"
#include "headerconfiguration.h"

namespace tapeconv {

namespace {

const QFileDevice::Permissions OwnerReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

AbstractFile::AbstractFile() = default;

// close() must not be called from here: it calls reset(), which has no body left once the derived
// part is destroyed.
AbstractFile::~AbstractFile()
{
    delete m_header;
    delete m_trace;
}

void AbstractFile::close()
{
    // Runs before the file is closed, so an override can still work on the open file.
    reset(false);
    if (m_file.isOpen())
        m_file.close();
}

bool AbstractFile::reopen()
{
    if (m_file.isOpen())
        return true;
    return m_file.exists() && m_file.open(QIODevice::ReadOnly);
}

void AbstractFile::pause()
{
    if (m_file.isOpen())
        m_file.close();
}

void AbstractFile::indexFile(bool) { }

QVariant AbstractFile::field(const ConfigurationElement *element, int headerNumber,
                             bool useExtensions) const
{
    // The range test relies on the file-level kinds lying between GeneralHeader1 and
    // ExternalHeader in the enumeration.
    if (element && element->header() >= GeneralHeader1 && element->header() <= ExternalHeader)
        return m_header->value(element, headerNumber, useExtensions);
    if (element && (element->header() == TraceHeader || element->header() == TraceHeaderExtension))
        return m_trace->value(element, headerNumber, useExtensions);
    return QVariant(QStringLiteral("error"));
}

double AbstractFile::number(const ConfigurationElement *element, int headerNumber,
                            bool useExtensions) const
{
    if (element && (element->header() == TraceHeader || element->header() == TraceHeaderExtension))
        return m_trace->number(element, headerNumber, useExtensions);
    // The text "error" converts to 0 here.
    return field(element, headerNumber, useExtensions).toDouble();
}

QVariant AbstractFile::field(const QString &id, int headerNumber, bool useExtensions) const
{
    const ConfigurationElement *element = HeaderConfiguration::instance()->element(id);
    if (!element)
        return QVariant(QStringLiteral("error"));
    return field(element, headerNumber, useExtensions);
}

bool AbstractFile::isOpen() const
{
    return m_file.isOpen();
}

bool AbstractFile::isWritable() const
{
    // The static query: an open QFile answers from metadata cached when it was opened.
    return (QFile::permissions(m_file.fileName()) & OwnerReadWrite) == OwnerReadWrite;
}

// The bits are added to the present ones, so the permissions of group and others stay.
bool AbstractFile::setWritable()
{
    const QString name = m_file.fileName();
    return QFile::setPermissions(name, QFile::permissions(name) | OwnerReadWrite);
}

} // namespace tapeconv
