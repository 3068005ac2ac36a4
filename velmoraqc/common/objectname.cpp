#include "objectname.h"

// Ё and ё lie outside the А-Я and а-я ranges; "-" stands last so it is literal.
const QString objectNamePattern = QString::fromUtf8(
    "[A-Za-zА-Яа-яЁё0-9_~-]+|[A-Za-zА-Яа-яЁё0-9_~-][A-Za-zА-Яа-яЁё0-9_~ -]*[A-Za-zА-Яа-яЁё0-9_~-]");
