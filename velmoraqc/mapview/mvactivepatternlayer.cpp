/*
 * Draws a set of points and a centre on the map, with a text label at the centre. The points and
 * the shown flag are set first and modify() runs after them: it fetches the attribute values,
 * builds the text and places the label, while paint() uses just the stored points and the symbol
 * settings. The static helpers choose the position words by the keys format and compose the text
 * for the activated record.
 */
#include "mvactivepatternlayer.h"

#include "mvactivepatternsettings.h"
#include "mvpointsymbol.h"

#include <attributesdata.h>
#include <attributesnamespace.h>
#include <datasetnamespace.h>
#include <dbnamespace.h>
#include <fuzzycompare.h>
#include <hubobjectmanager.h>
#include <labellayer.h>
#include <ssattributesmanager.h>

#include <QPainter>
#include <QPolygonF>

namespace {

// Room in the layer's own coordinates for the symbols, which reach beyond the points they mark.
const double boundingMargin = 1000.0;

// The first word of the table format of each name that has one, in name order.
AttributesFormat labelWords(const AttributesFormat &table, const QStringList &names)
{
    AttributesFormat words;
    for (const QString &name : names) {
        for (const AttributeWord &word : table) {
            if (word.realName() == name) {
                words << word;
                break;
            }
        }
    }
    return words;
}

QString valueText(const AttributeWord &word, const QVariant &value)
{
    // A TypeId is turned into a type name first and never reaches the blank test.
    if (word.name() == QLatin1String("TypeId"))
        return HubObjectManager::instance()->typeName(DBNameSpace::ObjectType(value.toInt()),
                                                      RussianNameSpace::Nominative, 1);
    if (fuzzyCompare(value.toDouble(), AttributesData::blankValue().toDouble(), 1e-20))
        return QStringLiteral("---");
    return AttributesNameSpace::valueToStringL(word.dataCoding(), value, 3);
}

} // namespace

MVActivePatternLayer::MVActivePatternLayer(MVActivePatternSettings *settings)
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
    , m_settings(settings)
    , m_label(new LabelLayer(this, 0))
{
    m_label->setVisible(false);
}

MVActivePatternLayer::~MVActivePatternLayer() = default;

void MVActivePatternLayer::setCentrePoint(const QPointF &point)
{
    // boundingRect() is computed from the points, so the scene has to be told before they change,
    // or it would go on using the old rectangle.
    prepareGeometryChange();
    m_centrePoint = point;
}

void MVActivePatternLayer::setPatternPoints(const QVector<QPointF> &points)
{
    prepareGeometryChange();
    m_patternPoints = points;
}

QStringList MVActivePatternLayer::positionWords(bool centre)
{
    using namespace DatasetNameSpace;
    const bool receiverKeys =
        SSAttributesManager::instance(QString())->keysFormat().isReceiverKeys();
    // With shot keys the centre gives true != false, so the source words, and the pattern false !=
    // false, so the receiver words; receiver keys swap the two.
    const bool source = centre != receiverKeys;
    return { toString(source ? SourceXWord : ReceiverXWord),
             toString(source ? SourceYWord : ReceiverYWord) };
}

QString MVActivePatternLayer::labelText(const QStringList &names)
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    const int objectId = attributes->activatedObjectId();
    if (objectId < 0)
        return QString();
    const AttributesFormat words =
        labelWords(attributes->tableFormat(AttributesNameSpace::GeophysicalFormat), names);
    const AttributesData values = attributes->data(objectId, attributes->activatedKeys(), words);
    QString text;
    for (int i = 0; i < words.size(); ++i) {
        if (!text.isEmpty())
            text += QLatin1String(", ");
        // Values are indexed like words, not like names: with names A, X, B and no word for X, B
        // is value 1.
        text += QStringLiteral("%1: '%2'")
                    .arg(words.at(i).realName(), valueText(words.at(i), values.value(i)));
    }
    return text;
}

QRectF MVActivePatternLayer::boundingRect() const
{
    QPolygonF points(m_patternPoints);
    points << m_centrePoint;
    // Points (0, 0) and (200, 100) with the centre (100, 50) give a rectangle from (-1000, -1000)
    // to (1200, 1100).
    return points.boundingRect().adjusted(-boundingMargin, -boundingMargin, boundingMargin,
                                          boundingMargin);
}

void MVActivePatternLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_shown)
        return;
    const QTransform transform = painter->worldTransform();
    painter->save();
    // With the world matrix off the painter no longer maps scene coordinates, so the symbol
    // painter is given the transform as an argument; restore() switches the matrix back on.
    painter->setWorldMatrixEnabled(false);
    MVPointSymbol::paint(painter, transform, m_patternPoints, m_settings->receiverImageType(),
                         m_settings->receiverPointSize(), m_settings->receiverColor());
    MVPointSymbol::paint(painter, transform, { m_centrePoint }, m_settings->shotImageType(),
                         m_settings->shotPointSize(), m_settings->shotColor());
    painter->restore();
}

void MVActivePatternLayer::modify()
{
    m_label->setText(labelText(m_settings->labelAttributeNames()));
    const QPen pen(m_settings->labelColor(), 0);
    m_label->setTextPen(pen);
    m_label->setPen(pen);
    m_label->setPos(m_centrePoint);
    m_label->setVisible(m_settings->showLabel() && m_shown);
    GraphicsLayer::modify();
}
