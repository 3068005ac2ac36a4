#ifndef OBJECTNAME_H
#define OBJECTNAME_H

#include <QString>

class QLineEdit;

// Admissible object names: Latin and Russian letters, digits, "-", "_" and "~", with inner
// spaces (runs of them too) allowed but no space first or last. Matched against the whole name.
extern const QString objectNamePattern;
// Whether the whole name matches objectNamePattern.
bool isObjectName(const QString &name);
// objectNamePattern in words, shown where a typed character is refused.
QString objectNameRule();
// Makes EDIT take object names only, showing the rule when it refuses a character.
void setObjectNameValidator(QLineEdit *edit);

// Item data roles of in-place renaming: which items may be edited, and whether the last
// edit was written.
enum ObjectNameRole { EditAcceptedRole = 132, EditableRole = 133 };

#endif // OBJECTNAME_H
