#include "objectname.h"

#include <QRegularExpression>

// Ё and ё lie outside the А-Я and а-я ranges; "-" stands last so it is literal.
const QString objectNamePattern = QString::fromUtf8(
    "[A-Za-zА-Яа-яЁё0-9_~-]+|[A-Za-zА-Яа-яЁё0-9_~-][A-Za-zА-Яа-яЁё0-9_~ -]*[A-Za-zА-Яа-яЁё0-9_~-]");

bool isObjectName(const QString &name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(objectNamePattern));
    return pattern.match(name).hasMatch();
}
