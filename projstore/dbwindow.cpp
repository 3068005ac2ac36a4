/*
 * Keeps a window's two enum values and its data text, and carries them between memory, URL items
 * and a database row. Each override calls DBObject first and then handles the same three fields,
 * so the keys in writeItems and readFromUrl must match, as must the columns in read and write. The
 * static helpers code either a list of points or five curve parameters into the one data text. The
 * text does not say which of the two it holds, so the caller has to pick the matching reader.
 */
#include "dbwindow.h"

#include "dburlquery.h"

#include <QLocale>
#include <QStringList>

namespace {

const QChar partSeparator('|');
const QChar numberSeparator(';');

// Six fixed decimals: 1.5 becomes "1.500000", and anything finer than a millionth is rounded away.
QString number(double value)
{
    return QLocale::c().toString(value, 'f', 6);
}

// The C locale first; then the system locale, in which older versions wrote these texts
// (with its decimal and group separators). Text that is no number gives 0.
double readNumber(const QString &text)
{
    // In the C locale the comma is a group separator, so "1,234" would pass as 1234. With it
    // rejected the first attempt fails, and a locale with a decimal comma can read 1.234.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    return ok ? value : QLocale().toDouble(text);
}

} // namespace

DBWindow::DBWindow(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

DBNameSpace::ObjectType DBWindow::type() const
{
    return DBNameSpace::Window;
}
WindowNameSpace::Type DBWindow::windowType() const
{
    return m_windowType;
}
void DBWindow::setWindowType(WindowNameSpace::Type type)
{
    m_windowType = type;
}
WindowNameSpace::LimitationType DBWindow::limitationType() const
{
    return m_limitationType;
}
void DBWindow::setLimitationType(WindowNameSpace::LimitationType type)
{
    m_limitationType = type;
}
QString DBWindow::data() const
{
    return m_data;
}
void DBWindow::setData(const QString &data)
{
    m_data = data;
}

void DBWindow::setControlPoints(DBWindow *window, const QVector<QPointF> &points)
{
    // The points (1.5, 2) and (3, 4) become "1.500000;2.000000|3.000000;4.000000". An empty list
    // becomes an empty text, which controlPoints reads back as no points.
    QStringList parts;
    for (const QPointF &p : points)
        parts << number(p.x()) + numberSeparator + number(p.y());
    window->setData(parts.join(partSeparator));
}

QVector<QPointF> DBWindow::controlPoints(DBWindow *window)
{
    QVector<QPointF> points;
    if (window->data().isEmpty())
        return points;
    for (const QString &part : window->data().split(partSeparator)) {
        const QStringList xy = part.split(numberSeparator);
        // Numbers after the second are ignored: "5;6;7" gives the point (5, 6).
        if (xy.size() >= 2)
            points << QPointF(readNumber(xy.at(0)), readNumber(xy.at(1)));
    }
    return points;
}

void DBWindow::setMoveoutCurveParameters(DBWindow *window, double p1, double p2, double p3,
                                         double p4, double p5)
{
    QStringList parts;
    for (double p : { p1, p2, p3, p4, p5 })
        parts << number(p);
    window->setData(parts.join(partSeparator));
}

void DBWindow::moveoutCurveParameters(DBWindow *window, double &p1, double &p2, double &p3,
                                      double &p4, double &p5)
{
    // The split keeps empty parts, so "1|2||4|5" still counts as five and its third number reads
    // as 0. An empty text is a single part and changes nothing, so callers should set the outputs
    // to their defaults beforehand.
    const QStringList parts = window->data().split(partSeparator);
    if (parts.size() != 5)
        return;
    double *outputs[] = { &p1, &p2, &p3, &p4, &p5 };
    for (int i = 0; i < 5; ++i)
        *outputs[i] = readNumber(parts.at(i));
}

void DBWindow::fill(DBObject *other)
{
    DBObject::fill(other);
    // From an object of another type only the base part is taken; these three fields then keep
    // their values.
    if (const DBWindow *window = dynamic_cast<const DBWindow *>(other)) {
        m_windowType = window->m_windowType;
        m_limitationType = window->m_limitationType;
        m_data = window->m_data;
    }
}

void DBWindow::writeItems(DBUrlQuery::Writer &writer) const
{
    DBObject::writeItems(writer);
    // The enums travel as plain numbers, and the database columns hold them the same way, so
    // renumbering an enumerator changes the meaning of existing records.
    writer.add(QStringLiteral("windowType"), int(m_windowType));
    writer.add(QStringLiteral("limitationType"), int(m_limitationType));
    writer.add(QStringLiteral("data"), m_data);
}

void DBWindow::readFromUrl(const QUrl &url)
{
    DBObject::readFromUrl(url);
    // A missing item reads as an empty text, which toInt turns into 0.
    m_windowType =
        WindowNameSpace::Type(DBUrlQuery::itemValue(url, QStringLiteral("windowType")).toInt());
    m_limitationType = WindowNameSpace::LimitationType(
        DBUrlQuery::itemValue(url, QStringLiteral("limitationType")).toInt());
    m_data = DBUrlQuery::itemValue(url, QStringLiteral("data"));
}

bool DBWindow::read(QSqlDatabase *database, QString *error)
{
    QVariantList row;
    // The fields are assigned only after both reads succeed, so a failure leaves these three as
    // they were. The indexes into the row below follow the order of this column list; change them
    // together.
    if (!DBObject::read(database, error)
        || !selectOwnRow(database,
                         { QStringLiteral("WindowType"), QStringLiteral("LimitationType"),
                           QStringLiteral("Data") },
                         &row, error))
        return false;
    m_windowType = WindowNameSpace::Type(row.value(0).toInt());
    m_limitationType = WindowNameSpace::LimitationType(row.value(1).toInt());
    m_data = row.value(2).toString();
    return true;
}

bool DBWindow::write(QSqlDatabase *database, QString *error) const
{
    // The window's own row is updated only once the base part has been written.
    return DBObject::write(database, error)
        && updateOwnRow(database,
                        { { QStringLiteral("WindowType"), int(m_windowType) },
                          { QStringLiteral("LimitationType"), int(m_limitationType) },
                          { QStringLiteral("Data"), m_data } },
                        error);
}

QString DBWindow::objectInfo() const
{
    const QString rows = infoRow(QObject::tr("Type"), WindowNameSpace::toString(m_windowType))
        + infoRow(QObject::tr("Limitation type"), WindowNameSpace::toString(m_limitationType))
        + infoRow(QObject::tr("Parameters"), m_data);
    return DBObject::objectInfo() + sectionInfo(rows);
}
