#ifndef MVGEOMETRYATTRIBUTESMANAGER_H
#define MVGEOMETRYATTRIBUTESMANAGER_H

#include <geoformat.h>
#include <geometryattributesparameters.h>

#include <QObject>
#include <QScopedPointer>

struct MVGeometryAttributesManagerPrivate;

// Holds a project's geometry-attribute words (the bin record format) and their parameters while
// the project is open; they live in the project's ".gaf" database, read by open() and written
// back whole by close().
class MVGeometryAttributesManager : public QObject
{
    Q_OBJECT

public:
    // The first call creates the instance with that file name; later calls ignore it.
    static MVGeometryAttributesManager *instance(const QString &fileName = QString());
    // Deletes the instance without writing or closing its database.
    static void destroy();

    void setFileName(const QString &fileName);
    QString fileName() const;

    // Reads both lists, taking the standard one for an empty or missing table.
    bool open();
    // Writes both lists, closes the database and drops its connection. False when a table could
    // not be rewritten (it then keeps its previous rows; lastError() says why); the database is
    // closed all the same.
    bool close();
    bool isOpen() const;
    QString lastError() const;

    GeoFormat format() const;
    void setFormat(const GeoFormat &format);
    // A copy sharing the word objects, which stay owned here; edit a clone().
    GeometryAttributesParameters parameters() const;
    // Deletes the words held so far and takes over the given ones.
    void setParameters(const GeometryAttributesParameters &parameters);

    static GeometryAttributesParameters
    roseWordParameters(const GeometryAttributesParameters &parameters);
    static GeometryAttributesParameters
    nonRoseWordParameters(const GeometryAttributesParameters &parameters);

signals:
    void started();
    void stopped();
    void formatChanged();
    void parametersChanged();

private:
    explicit MVGeometryAttributesManager(const QString &fileName);
    ~MVGeometryAttributesManager() override;

    void removeConnection();
    GeoFormat readFormat() const;
    GeometryAttributesParameters readParameters() const;
    bool writeFormat();
    bool writeParameters();

    QScopedPointer<MVGeometryAttributesManagerPrivate> d;
    static MVGeometryAttributesManager *i_pInstance;
};

#endif // MVGEOMETRYATTRIBUTESMANAGER_H
