/*
 * Reads an output layout from XML and writes it back. Reading turns the attributes of one element
 * tag at a time into an ExportElement or a DateElement and stores it under its id; writing goes
 * through the stored ids and emits attributes that readElement looks for. The two sides must stay
 * in step, because the attributes present decide which kind of element the next read builds.
 */
#include "exportconfiguration.h"

#include "dateelement.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace tapeconv {

ExportConfiguration::ExportConfiguration(const QString &path)
    : AbstractConfiguration(Output)
{
    // The result is dropped here, so a caller that must know whether the file was usable builds an
    // empty layout and calls read itself.
    if (!path.isEmpty())
        read(path);
}

bool ExportConfiguration::acceptsKind(int type) const
{
    return type == Export || type == Date;
}

QString ExportConfiguration::interpretation(const QString &, int) const
{
    return QString();
}

ExportElement *ExportConfiguration::readElement(const QXmlStreamAttributes &a)
{
    const QString name = a.value(QStringLiteral("name")).toString();
    const int header = intAttribute(a, QStringLiteral("header"));
    const int startByte = intAttribute(a, QStringLiteral("startByte"));
    // A code without a format becomes FormatUnknown: 4 does, and writeElement then stores it as
    // -1.
    const DataFormats format = dataFormatFromSegY(intAttribute(a, QStringLiteral("format")));
    const int headerNumber = intAttribute(a, QStringLiteral("headerNumber"));
    // A value attribute settles the kind first, so inputID, useExt, scalar and isDate are ignored
    // beside it.
    if (a.hasAttribute(QStringLiteral("value"))) {
        const double value = a.value(QStringLiteral("value")).toDouble();
        return ExportElement::constant(header, startByte, format, value, name, headerNumber);
    }
    const QString inputId = a.value(QStringLiteral("inputID")).toString();
    const bool useExt = flagAttribute(a, QStringLiteral("useExt"));
    const float scalar = float(intAttribute(a, QStringLiteral("scalar")));
    // A date drops the format read above: DateElement is fixed to FormatInteger16, which is
    // written as code 3.
    if (flagAttribute(a, QStringLiteral("isDate")))
        return new DateElement(header, startByte, inputId, name, headerNumber, scalar, useExt);
    return ExportElement::linked(header, startByte, format, inputId, name, headerNumber, useExt,
                                 scalar);
}

bool ExportConfiguration::read(const QString &path)
{
    QFile file(path);
    QXmlStreamReader reader;
    if (!openRoot(file, reader))
        return false;
    // The first child with another name ends the loop; elements stored before it are kept.
    while (reader.readNextStartElement() && reader.name() == QLatin1String("element")) {
        const QXmlStreamAttributes attributes = reader.attributes();
        storeElement(attributes.value(QStringLiteral("id")).toString(), readElement(attributes));
        // Moves past the end tag, which would otherwise make readNextStartElement return false and
        // stop the loop after one element.
        reader.skipCurrentElement();
    }
    if (m_elements.isEmpty())
        return false;
    finishRead(path);
    return true;
}

bool ExportConfiguration::write(const QString &path)
{
    QFile file;
    QXmlStreamWriter writer;
    if (!startWrite(file, writer, path, QStringLiteral(".segwr")))
        return false;
    for (const QString &id : elementIds(true))
        writeElement(writer, id);
    writer.writeEndElement();
    writer.writeEndDocument();
    // Closing flushes what is still buffered, so a failure on the last bytes shows in the error
    // tested next.
    file.close();
    return file.error() == QFileDevice::NoError;
}

void ExportConfiguration::writeElement(QXmlStreamWriter &writer, const QString &id) const
{
    // The cast needs each stored element to be an ExportElement, as the Export and Date kinds let
    // in by acceptsKind are.
    const auto *e = static_cast<const ExportElement *>(m_elements.value(id));
    writer.writeEmptyElement(QStringLiteral("element"));
    writer.writeAttribute(QStringLiteral("id"), id);
    writer.writeAttribute(QStringLiteral("name"), e->label());
    writer.writeAttribute(QStringLiteral("header"), QString::number(e->header()));
    writer.writeAttribute(QStringLiteral("startByte"), QString::number(e->startByte()));
    writer.writeAttribute(QStringLiteral("format"), QString::number(dataFormatToSegY(e->format())));
    writer.writeAttribute(QStringLiteral("headerNumber"), QString::number(e->headerNumber()));
    if (e->value() == 0.0) {
        writer.writeAttribute(QStringLiteral("inputID"), e->inputId());
        writer.writeAttribute(QStringLiteral("useExt"),
                              e->useExt() ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        writer.writeAttribute(QStringLiteral("value"), QString::number(e->value(), 'g', 6));
    }
    const int scalar = int(e->scalar());
    if (scalar != 0)
        writer.writeAttribute(QStringLiteral("scalar"), QString::number(scalar));
    if (e->type() == Date)
        writer.writeAttribute(QStringLiteral("isDate"), QStringLiteral("1"));
}

} // namespace tapeconv
