#ifndef DATASETHEADERFORMAT_P_H
#define DATASETHEADERFORMAT_P_H

#include <QString>
#include <QStringList>

// The text stream of a trace-header layout, shared by the writer and the reader:
//   VelmoraQC-DatasetHeader 1
//   words <count>
//   <one line per word: nine tab-separated fields>
//   end
// Text fields escape "\", tab, CR and LF with a backslash; numbers use the C locale.
namespace DatasetHeaderFormat {

extern const char *const magic;
extern const char *const wordsKey;
extern const char *const endLine;
const int version = 1;
const int fieldCount = 9;

QString escape(const QString &text);
// False when the text holds a backslash that starts no known escape.
bool unescape(const QString &text, QString *result);
QString number(double value);

} // namespace DatasetHeaderFormat

#endif // DATASETHEADERFORMAT_P_H
