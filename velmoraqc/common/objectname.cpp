/*
 * Applies one name pattern in two ways: as a check of a finished string and as a validator on a
 * line edit, where it is paired with its wording for the user.
 */
#include "objectname.h"

#include <explainingvalidator.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>

// Ё and ё lie outside the А-Я and а-я ranges; "-" stands last so it is literal.
const QString objectNamePattern = QString::fromUtf8(
    "[A-Za-zА-Яа-яЁё0-9_~-]+|[A-Za-zА-Яа-яЁё0-9_~-][A-Za-zА-Яа-яЁё0-9_~ -]*[A-Za-zА-Яа-яЁё0-9_~-]");

bool isObjectName(const QString &name)
{
    // Built once, at the first call. Anchoring makes the alternation cover the whole name: "a b"
    // passes, while "a " and the empty name fail.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(objectNamePattern));
    return pattern.match(name).hasMatch();
}

QString objectNameRule()
{
    return QCoreApplication::translate(
        "ObjectName",
        "A name holds Latin and Russian letters, digits, \"-\", \"_\" and \"~\", and spaces "
        "inside it, one or more, but not at its start or end; other characters, such as \".\", "
        "cannot be typed.");
}

void setObjectNameValidator(QLineEdit *edit)
{
    edit->setValidator(new ExplainingValidator(objectNamePattern, objectNameRule(), edit));
}
