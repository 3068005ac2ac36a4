#include "mvactivepatternsettings.h"

#include <attributesnamespace.h>
#include <datasetnamespace.h>
#include <ssattributesmanager.h>

#include <QDomElement>

namespace {

QString text(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name));
}

} // namespace

MVActivePatternSettings::MVActivePatternSettings() = default;

void MVActivePatternSettings::read(const QDomElement &element)
{
    m_shotImageType = text(element, "shotImageType").toInt();
    m_shotColor = QColor(text(element, "shotColor"));
    m_shotPointSize = text(element, "shotPointSize").toDouble();
    m_receiverImageType = text(element, "receiverImageType").toInt();
    m_receiverColor = QColor(text(element, "receiverColor"));
    m_receiverPointSize = text(element, "receiverPointSize").toDouble();
    m_showLabel = text(element, "showLabel").toInt() != 0;
    m_labelColor = QColor(text(element, "labelColor"));
    m_labelAttributeNames = text(element, "labelAttributeNames").split(QLatin1Char(','));
    m_positionOnCenter = text(element, "positionOnCenter").toInt() != 0;
}

void MVActivePatternSettings::write(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("shotImageType"), m_shotImageType);
    element.setAttribute(QStringLiteral("shotColor"), m_shotColor.name());
    element.setAttribute(QStringLiteral("shotPointSize"), m_shotPointSize);
    element.setAttribute(QStringLiteral("receiverImageType"), m_receiverImageType);
    element.setAttribute(QStringLiteral("receiverColor"), m_receiverColor.name());
    element.setAttribute(QStringLiteral("receiverPointSize"), m_receiverPointSize);
    element.setAttribute(QStringLiteral("showLabel"), m_showLabel ? 1 : 0);
    element.setAttribute(QStringLiteral("labelColor"), m_labelColor.name());
    element.setAttribute(QStringLiteral("labelAttributeNames"),
                         m_labelAttributeNames.join(QLatin1Char(',')));
    element.setAttribute(QStringLiteral("positionOnCenter"), m_positionOnCenter ? 1 : 0);
}

void MVActivePatternSettings::reset()
{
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
    for (HeaderWord word : words)
        names << AttributesNameSpace::realAttributeName(AttributesNameSpace::HeaderWordAttribute,
                                                        int(word));
    return names;
}
