#ifndef SSATTRIBUTESSQL_H
#define SSATTRIBUTESSQL_H

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class GeoStatement;

// Statement helpers of the attributes database. Every value goes in bound; every column and
// table name goes in double-quoted.
namespace SSAttributesSql {

// The name as an SQL identifier ("" doubled inside); empty for an empty name, which no
// statement accepts.
QString quote(const QString &name);
// "a", "b", ... of the names; empty when one of them is empty.
QString quotedList(const QStringList &names);
// Whether the column is one of the Object table's (ObjName, TypeId), not of Attributes.
bool isObjectColumn(const QString &name);
// Column type of a data coding: INTEGER, REAL, TEXT or none.
QString columnType(int coding);
// Column definition of a word column: name, type, NOT NULL and the blank value as default.
QString columnDefinition(const QString &name, int coding);
// The value as bound for a column of the coding: 1 and 8 as integers, 2 as the double of the
// float, 4 as double, 16 as text, any other as given.
QVariant bindValue(int coding, const QVariant &value);
// A text as bound: never NULL.
QVariant text(const QString &value);
// Binds the value into a kept statement at the 0-based position exactly as bindValue(coding,
// value) binds it, without the intermediate variant.
void bind(GeoStatement *statement, int index, int coding, const QVariant &value);
// Runs a kept statement with what is bound. On failure the reason goes into error.
bool run(GeoStatement *statement, QString *error);

// Prepares and executes with the values. On failure the reason goes into error.
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error);
// Executes a query prepared before with the values.
bool execPrepared(QSqlQuery &query, const QVariantList &values, QString *error);
// The first column of the first row, or an invalid variant.
QVariant scalar(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error);

// Runs the statements of one change in a transaction on the connection, unless it is already
// inside one (set by the caller), and undoes them when commit is not reached.
class Transaction
{
public:
    Transaction(QSqlDatabase database, bool alreadyOpen);
    ~Transaction();
    bool isActive() const { return m_active; }
    bool commit(QString *error);

private:
    QSqlDatabase m_database;
    bool m_own = false;
    bool m_active = false;
};

} // namespace SSAttributesSql

#endif // SSATTRIBUTESSQL_H
