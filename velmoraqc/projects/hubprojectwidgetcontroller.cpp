#include "hubprojectwidgetcontroller.h"

#include "hubobject.h"

#include <dbobject.h>
#include <ssattributesmanager.h>

HubProjectWidgetController::HubProjectWidgetController(QObject *parent)
    : HubObjectWidgetController(DBNameSpace::Project, parent)
{ }

QString HubProjectWidgetController::information(HubObject *object) const
{
    return object->objectInfo() + keyWordsInfo();
}

QString HubProjectWidgetController::keyWordsInfo() const
{
    // The attributes database open is the current project's; with none open there are no keys
    // (the manager keeps the last format after closing).
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    QStringList names;
    if (attributes->isOpen()) {
        for (const AttributeWord &word : attributes->keysFormat())
            names.append(word.realName());
    }
    return QStringLiteral("<p><h2>%1</h2></p>").arg(tr("Attributes Key Words"))
        + QStringLiteral("<table border='0' style='font-size: 10pt'>")
        + DBObject::rowInfo.arg(tr("Word Names"), names.join(QStringLiteral(", ")))
        + QStringLiteral("</table>");
}
