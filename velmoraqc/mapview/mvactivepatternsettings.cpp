/*
 * Holds how the displayed seismogram is marked, stores it as attributes of an XML element and
 * supplies the defaults. A new record has no label names: reset() fills them from the keys format,
 * and so does the widget controller's settingsLoaded() when it finds the list empty. read()
 * replaces every field and never leaves that list empty. The setters only change fields, so a
 * caller has to update the layer afterwards.
 */
#include "mvactivepatternsettings.h"

#include <attributesnamespace.h>
#include <datasetnamespace.h>
#include <ssattributesmanager.h>

#include <settingsxml.h>

#include <QDomElement>

MVActivePatternSettings::MVActivePatternSettings() = default;

void MVActivePatternSettings::read(const QDomElement &element)
{
    using namespace SettingsXml;
    m_shotImageType = integer(element, QStringLiteral("shotImageType"));
    m_shotColor = color(element, QStringLiteral("shotColor"));
    m_shotPointSize = number(element, QStringLiteral("shotPointSize"));
    m_receiverImageType = integer(element, QStringLiteral("receiverImageType"));
    m_receiverColor = color(element, QStringLiteral("receiverColor"));
    m_receiverPointSize = number(element, QStringLiteral("receiverPointSize"));
    m_showLabel = flag(element, QStringLiteral("showLabel"));
    m_labelColor = color(element, QStringLiteral("labelColor"));
    // A missing attribute reads as one empty name, as an empty one does, so that a stored
    // record never takes the default names.
    m_labelAttributeNames =
        element.attribute(QStringLiteral("labelAttributeNames")).split(QLatin1Char(','));
    m_positionOnCenter = flag(element, QStringLiteral("positionOnCenter"));
}

void MVActivePatternSettings::write(QDomElement &element) const
{
    using namespace SettingsXml;
    // The attribute names have to stay equal to those in read(), where a missing one is not
    // reported but read as an empty default.
    setInteger(element, QStringLiteral("shotImageType"), m_shotImageType);
    setColor(element, QStringLiteral("shotColor"), m_shotColor);
    setNumber(element, QStringLiteral("shotPointSize"), m_shotPointSize);
    setInteger(element, QStringLiteral("receiverImageType"), m_receiverImageType);
    setColor(element, QStringLiteral("receiverColor"), m_receiverColor);
    setNumber(element, QStringLiteral("receiverPointSize"), m_receiverPointSize);
    setFlag(element, QStringLiteral("showLabel"), m_showLabel);
    setColor(element, QStringLiteral("labelColor"), m_labelColor);
    setList(element, QStringLiteral("labelAttributeNames"), m_labelAttributeNames);
    setFlag(element, QStringLiteral("positionOnCenter"), m_positionOnCenter);
}

void MVActivePatternSettings::setReceiverSymbol(int imageType, double pointSize)
{
    // Type and size change together and the colour keeps its value.
    m_receiverImageType = imageType;
    m_receiverPointSize = pointSize;
}

void MVActivePatternSettings::setShotSymbol(int imageType, double pointSize)
{
    m_shotImageType = imageType;
    m_shotPointSize = pointSize;
}

void MVActivePatternSettings::reset()
{
    // These values repeat the member initialisers and have to change with them: the controller's
    // reset button shows a newly constructed record on the page and then calls this on the stored
    // one.
    m_shotImageType = 12;
    m_shotColor = Qt::black;
    m_shotPointSize = 15.0;
    m_receiverImageType = 8;
    m_receiverColor = QColor(0, 255, 0);
    m_receiverPointSize = 15.0;
    m_showLabel = true;
    m_labelColor = Qt::black;
    m_labelAttributeNames = labelAttributeNameList();
    m_positionOnCenter = false;
}

QStringList MVActivePatternSettings::labelAttributeNameList()
{
    using namespace DatasetNameSpace;
    const bool receiverKeys =
        SSAttributesManager::instance(QString())->keysFormat().isReceiverKeys();
    const QList<HeaderWord> words = receiverKeys
        ? QList<HeaderWord> { ReceiverLineWord, ReceiverPointWord }
        : QList<HeaderWord> { FieldRecordWord, SourceLineWord, SourcePointWord };
    QStringList names;
    // The layer matches label names against the real names of the table format, so the header
    // words are turned into real names here.
    for (HeaderWord word : words)
        names << AttributesNameSpace::realAttributeName(AttributesNameSpace::HeaderWordAttribute,
                                                        int(word));
    return names;
}
