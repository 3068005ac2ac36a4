#ifndef DBWINDOW_H
#define DBWINDOW_H

#include "dbobject.h"
#include "windownamespace.h"

#include <QPointF>
#include <QVector>

// An analysis window on traces: a quadrangle given by control points or a moveout curve given
// by five parameters, both coded into the data text.
class PROJSTORE_EXPORT DBWindow : public DBObject
{
public:
    DBNameSpace::ObjectType type() const override;
    QString objectInfo() const override;
    void fill(DBObject *other) override;
    void readFromUrl(const QUrl &url) override;

    WindowNameSpace::Type windowType() const;
    void setWindowType(WindowNameSpace::Type type);
    WindowNameSpace::LimitationType limitationType() const;
    void setLimitationType(WindowNameSpace::LimitationType type);
    QString data() const;
    void setData(const QString &data);

    // Points as "x;y" joined by "|", six decimals in the C locale. Reading also accepts
    // texts written in the system locale by older versions; a part without ";" gives no point.
    static void setControlPoints(DBWindow *window, const QVector<QPointF> &points);
    static QVector<QPointF> controlPoints(DBWindow *window);
    // Five numbers joined by "|"; a text of another shape leaves the outputs untouched.
    static void setMoveoutCurveParameters(DBWindow *window, double p1, double p2, double p3,
                                          double p4, double p5);
    static void moveoutCurveParameters(DBWindow *window, double &p1, double &p2, double &p3,
                                       double &p4, double &p5);

protected:
    void writeItems(DBUrlQuery::Writer &writer) const override;
    DBWindow(DBManager *manager, int objectId);
    bool read(QSqlDatabase *database, QString *error) override;
    bool write(QSqlDatabase *database, QString *error) const override;

private:
    friend class DBManagerImplementation;

    WindowNameSpace::Type m_windowType = WindowNameSpace::UndefinedWindow;
    WindowNameSpace::LimitationType m_limitationType = WindowNameSpace::UndefinedLimitation;
    QString m_data;
};

#endif // DBWINDOW_H
