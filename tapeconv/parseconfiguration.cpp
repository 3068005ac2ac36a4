/*
 * Reads an input layout from XML, looks up explanatory texts and writes the layout's elements
 * back. Reading first builds and stores the elements in file order, then turns each extensionOf id
 * into a link held by the element being extended, cuts loops in those links, and last takes in the
 * interpretations that may follow. The links thus run opposite to the file's attribute, and
 * writing searches them backwards to recover it. The inherited m_elements is the state these steps
 * share.
 */
#include "parseconfiguration.h"

#include "bcdelement.h"
#include "binelement.h"
#include "ieeeelement.h"

#include <QFile>
#include <QSet>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tapeconv {

namespace {

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// An element as read, with the id it extends.
struct ReadElement
{
    QString id;
    ConfigurationElement *element;
    QString extensionOf;
};

} // namespace

ParseConfiguration::ParseConfiguration(const QString &path)
    : AbstractConfiguration(Input)
{
    if (!path.isEmpty())
        read(path);
}

bool ParseConfiguration::acceptsKind(int type) const
{
    return type == BCD || type == BIN || type == IEEE;
}

QString ParseConfiguration::interpretation(const QString &id, int value) const
{
    // A text for any value is stored under the bare id and wins: for id 12 and value 3, "12" is
    // tried before "12-3", and the result is empty text when both are missing.
    const auto any = m_interpretations.constFind(id);
    if (any != m_interpretations.constEnd())
        return any.value();
    return m_interpretations.value(id + QLatin1Char('-') + QString::number(value));
}

// Returns a new element without a link, or null for an unsupported type, which read() then skips.
ConfigurationElement *ParseConfiguration::readElement(const QXmlStreamAttributes &a) const
{
    ConfigurationElement *element = nullptr;
    switch (intAttribute(a, QStringLiteral("type"))) {
    case BCD: {
        auto *bcd = new BCDElement;
        bcd->setAligned(flagAttribute(a, QStringLiteral("aligned")));
        bcd->setLengthInBits(intAttribute(a, QStringLiteral("lengthInBits")));
        element = bcd;
        break;
    }
    case BIN: {
        auto *bin = new BINElement;
        bin->setSigned(flagAttribute(a, QStringLiteral("signed")));
        bin->setMaximumPower(intAttribute(a, QStringLiteral("maximumPower")));
        bin->setLengthInBits(intAttribute(a, QStringLiteral("lengthInBits")));
        element = bin;
        break;
    }
    case IEEE:
        element = new IEEEElement;
        break;
    default:
        return nullptr;
    }
    element->setLabel(a.value(QStringLiteral("label")).toString());
    element->setHeader(intAttribute(a, QStringLiteral("header")));
    element->setHeaderNumber(intAttribute(a, QStringLiteral("headerNumber")));
    element->setStartByte(intAttribute(a, QStringLiteral("startByte")));
    element->setPower(flagAttribute(a, QStringLiteral("isPower")));
    // The link has to wait until the elements are all read, since the extending one may come later
    // in the file.
    element->setLink(nullptr, flagAttribute(a, QStringLiteral("hasContinuation")));
    return element;
}

bool ParseConfiguration::read(const QString &path)
{
    QFile file(path);
    QXmlStreamReader reader;
    if (!openRoot(file, reader))
        return false;

    QVector<ReadElement> readElements;
    QHash<QString, int> latest; // id -> index of its element in readElements
    bool endedAtOtherChild = false;
    // Stops on the start tag of the first child that is not an element and leaves the reader there
    // for readInterpretations(); elements after that child are not read.
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("element")) {
            endedAtOtherChild = true;
            break;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (ConfigurationElement *element = readElement(attributes)) {
            const QString id = attributes.value(QStringLiteral("id")).toString();
            storeElement(id, element);
            latest.insert(id, readElements.size());
            readElements.append(
                { id, element, attributes.value(QStringLiteral("extensionOf")).toString() });
        }
        // Moves past this element's end tag; otherwise readNextStartElement() would meet that tag,
        // return false and end the loop after one element.
        reader.skipCurrentElement();
    }
    if (m_elements.isEmpty())
        return false;

    // The element that extends an id, the later in the file winning; discarded elements
    // (replaced by a later one of the same id) extend nothing.
    QHash<QString, ConfigurationElement *> extenders;
    // Say B at index 1 extends A, and a second B at index 2 extends C: latest holds 2 for B, so
    // only C gets an extender.
    for (int k = 0; k < readElements.size(); ++k) {
        const ReadElement &r = readElements.at(k);
        if (!r.extensionOf.isEmpty() && latest.value(r.id) == k)
            extenders.insert(r.extensionOf, r.element);
    }
    for (auto it = m_elements.begin(); it != m_elements.end(); ++it)
        it.value()->setLink(extenders.value(it.key()), it.value()->hasContinuation());
    breakLinkCycles();

    if (endedAtOtherChild && reader.name() == QLatin1String("interpretations"))
        readInterpretations(reader);
    finishRead(path);
    return true;
}

// Follows the links from each listed id and cuts the one that leads back to an element already
// met, so that later walks along them come to an end. With A linked to B, B to C and C to B, the
// walk from A cuts C's link; an element that extends itself loses its link at once.
void ParseConfiguration::breakLinkCycles()
{
    for (const QString &id : elementIds(true)) {
        ConfigurationElement *start = m_elements.value(id);
        QSet<const ConfigurationElement *> seen { start };
        for (ConfigurationElement *e = start; e->link();) {
            auto *next = const_cast<ConfigurationElement *>(e->link());
            if (seen.contains(next)) {
                e->setLink(nullptr, e->hasContinuation());
                break;
            }
            seen.insert(next);
            e = next;
        }
    }
}

void ParseConfiguration::readInterpretations(QXmlStreamReader &reader)
{
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("interpretation")) {
            reader.skipCurrentElement();
            continue;
        }
        const QString id = QString::number(intAttribute(reader.attributes(), QStringLiteral("id")));
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("pair")) {
                const QXmlStreamAttributes a = reader.attributes();
                const QStringRef value = a.value(QStringLiteral("value"));
                // These are the two key forms that interpretation() looks up. Text that is not a
                // number counts as 0, and a later pair with the same key replaces the earlier
                // text.
                const QString key = value == QLatin1String("any")
                    ? id
                    : id + QLatin1Char('-') + QString::number(value.toInt());
                m_interpretations.insert(key, a.value(QStringLiteral("tip")).toString());
            }
            reader.skipCurrentElement();
        }
    }
}

// Scans for the element whose link is the given one, which must not be null: null would match the
// first element without a link.
QString ParseConfiguration::extensionOfId(const ConfigurationElement *element) const
{
    for (auto it = m_elements.constBegin(); it != m_elements.constEnd(); ++it) {
        if (it.value()->link() == element)
            return it.key();
    }
    return QString();
}

bool ParseConfiguration::write(const QString &path)
{
    QFile file;
    QXmlStreamWriter writer;
    if (!startWrite(file, writer, path, QStringLiteral(".segrd")))
        return false;
    for (const QString &id : elementIds(true))
        writeElement(writer, id);
    writer.writeEmptyElement(QStringLiteral("interpretations"));
    writer.writeEndElement();
    writer.writeEndDocument();
    file.close();
    // Checked after close(), which writes out what is still buffered and can itself fail.
    return file.error() == QFileDevice::NoError;
}

void ParseConfiguration::writeElement(QXmlStreamWriter &writer, const QString &id) const
{
    const ConfigurationElement *e = m_elements.value(id);
    writer.writeEmptyElement(QStringLiteral("element"));
    writer.writeAttribute(QStringLiteral("id"), id);
    writer.writeAttribute(QStringLiteral("label"), e->label());
    // The enum's number goes into the file and readElement() compares it with the same enum, so
    // renumbering would break files already written.
    writer.writeAttribute(QStringLiteral("type"), QString::number(e->type()));
    writer.writeAttribute(QStringLiteral("header"), QString::number(e->header()));
    writer.writeAttribute(QStringLiteral("headerNumber"), QString::number(e->headerNumber()));
    writer.writeAttribute(QStringLiteral("startByte"), QString::number(e->startByte()));
    // The type decides the cast, and the attribute names must match those readElement() asks for;
    // an IEEE element gets no length, its class fixing it.
    if (e->type() == BCD) {
        writer.writeAttribute(QStringLiteral("aligned"),
                              flagText(static_cast<const BCDElement *>(e)->aligned()));
        writer.writeAttribute(QStringLiteral("lengthInBits"), QString::number(e->lengthInBits()));
    } else if (e->type() == BIN) {
        const auto *bin = static_cast<const BINElement *>(e);
        writer.writeAttribute(QStringLiteral("signed"), flagText(bin->isSigned()));
        writer.writeAttribute(QStringLiteral("maximumPower"), QString::number(bin->maximumPower()));
        writer.writeAttribute(QStringLiteral("lengthInBits"), QString::number(e->lengthInBits()));
    }
    writer.writeAttribute(QStringLiteral("isPower"), flagText(e->isPower()));
    writer.writeAttribute(QStringLiteral("hasContinuation"), flagText(e->hasContinuation()));
    writer.writeAttribute(QStringLiteral("extensionOf"), extensionOfId(e));
}

} // namespace tapeconv
