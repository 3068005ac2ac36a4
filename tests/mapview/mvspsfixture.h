#ifndef MVSPSFIXTURE_H
#define MVSPSFIXTURE_H

#include "mvviewfixture.h"

#include <QByteArray>
#include <QList>
#include <QPoint>

class HubSps;

// The map window over a project with SPS sets imported from record lines in the default
// formats.
class MVSpsTest : public MVViewTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Imports and opens the SPS set under the open project; null on failure.
    HubSps *importSps(const QString &name, const QList<QByteArray> &r, const QList<QByteArray> &s,
                      const QList<QByteArray> &x);
    // The window shown with its view on the rectangle (kept square by the view).
    void showOn(const QRectF &rect);
    // The map object of the kind drawing the SPS set.
    static MVObject *spsObject(MVNameSpace::ObjectType type, int spsId);

    int projectId = -1;
    QTemporaryDir work;
};

#endif // MVSPSFIXTURE_H
