/*
 * Reads a basemap's image file into a pixmap, which stays in memory for pixmap() to hand out.
 */
#include "hubbasemap.h"

#include <dbbasemap.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

HubBasemap::HubBasemap(HubObjectManager *manager, int id)
    : HubObject(manager, id)
{ }

HubBasemap::~HubBasemap() = default;

bool HubBasemap::open()
{
    HubObject::open();
    // The image file has no extension of its own: its contents tell the format.
    QImageReader reader(fileName());
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // On a failed read the earlier pixmap is kept, so false does not imply that pixmap() is null.
    if (image.isNull())
        return false;
    m_pixmap = QPixmap::fromImage(image);
    return true;
}

QString HubBasemap::missingFile()
{
    return QFile::exists(fileName()) ? QString() : fileName();
}

QPixmap HubBasemap::pixmap() const
{
    return m_pixmap;
}

QString HubBasemap::fileName() const
{
    return static_cast<const DBBasemap *>(dbObject())->fileName();
}
