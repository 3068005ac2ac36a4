#ifndef ATTRIBUTESORDERCASES_H
#define ATTRIBUTESORDERCASES_H

#include "attributesnamespace.h"

#include <QList>
#include <QString>

// One order of the attributes table: its two switches and its sort.
struct OrderCase
{
    bool separate;
    bool putDown;
    QString word; // empty for no sort
    Qt::SortOrder order;
};

// Every order the table offers: each switch either way, without a sort and sorted both ways on
// a dataset's name and type, a key and an attribute.
inline QList<OrderCase> orderCases()
{
    const QString amplitude =
        AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
    QList<OrderCase> list;
    for (bool separate : { false, true }) {
        for (bool putDown : { false, true }) {
            list << OrderCase { separate, putDown, QString(), Qt::AscendingOrder };
            for (const QString &word : { QStringLiteral("ObjName"), QStringLiteral("TypeId"),
                                         QStringLiteral("FFID"), amplitude }) {
                for (Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder })
                    list << OrderCase { separate, putDown, word, order };
            }
        }
    }
    return list;
}

#endif // ATTRIBUTESORDERCASES_H
