/*
 * Turns the note into query items and back, using the same keys on both sides.
 */
#include "dbunreadableobject.h"

#include "dburlquery.h"

namespace {

const char unreadableKey[] = "unreadable";

} // namespace

bool DBUnreadableObject::isValid() const
{
    return objectId >= 0;
}

void DBUnreadableObject::writeToUrl(QString &text) const
{
    DBUrlQuery::Writer writer(text);
    writer.add(QLatin1String(unreadableKey), "yes");
    writer.add(QStringLiteral("objectId"), objectId);
    writer.add(QStringLiteral("type"), typeId);
    writer.add(QStringLiteral("name"), name);
    writer.add(QStringLiteral("parentId"), parentId);
    writer.add(QStringLiteral("enabled"), enabled);
    writer.add(QStringLiteral("reason"), reason);
}

DBUnreadableObject DBUnreadableObject::fromUrl(const QUrl &url)
{
    const DBUrlQuery::Reader items(url);
    DBUnreadableObject object;
    bool ok = false;
    const int id = items.value(QStringLiteral("objectId")).toInt(&ok, 10);
    // Checked before the fields are filled, so a rejected reply gives the default note, whose id
    // of -1 makes isValid() false.
    if (items.value(QLatin1String(unreadableKey)) != QLatin1String("yes") || !ok || id < 0)
        return object;
    object.objectId = id;
    // A type or parent id that is missing or no number becomes 0, and the note still counts as
    // valid.
    object.typeId = items.value(QStringLiteral("type")).toInt();
    object.name = items.value(QStringLiteral("name"));
    object.parentId = items.value(QStringLiteral("parentId")).toInt();
    // QVariant takes an empty text, "0" and "false" as false, other text as true.
    object.enabled = QVariant(items.value(QStringLiteral("enabled"))).toBool();
    object.reason = items.value(QStringLiteral("reason"));
    return object;
}
