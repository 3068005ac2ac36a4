#ifndef PARAMETERSXML_P_H
#define PARAMETERSXML_P_H

#include <QDomElement>
#include <QList>
#include <QString>

// Attribute texts of the parameter records. Numbers are written with every digit needed to read
// them back bit-exact; a reader leaves the value alone when the attribute is missing or does not
// parse, so texts written before a field existed keep that field's default.
namespace ParametersXml {

void write(QDomElement &element, const char *name, double value);
void write(QDomElement &element, const char *name, float value);
void write(QDomElement &element, const char *name, int value);
void write(QDomElement &element, const char *name, bool value);
void write(QDomElement &element, const char *name, const QString &value);
void write(QDomElement &element, const char *name, const QList<int> &value);

void read(const QDomElement &element, const char *name, double *value);
void read(const QDomElement &element, const char *name, float *value);
void read(const QDomElement &element, const char *name, int *value);
void read(const QDomElement &element, const char *name, bool *value);
void read(const QDomElement &element, const char *name, QString *value);
void read(const QDomElement &element, const char *name, QList<int> *value);

} // namespace ParametersXml

#endif // PARAMETERSXML_P_H
