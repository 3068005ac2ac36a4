#include "hubbasemap.h"

#include <dbbasemap.h>

#include <QFile>

HubBasemap::HubBasemap(HubObjectManager *manager, int id)
    : HubObject(manager, id)
{ }

HubBasemap::~HubBasemap() = default;

bool HubBasemap::open()
{
    HubObject::open();
    QPixmap image;
    if (!image.load(fileName()))
        return false;
    m_pixmap = image;
    return true;
}

bool HubBasemap::filesExist()
{
    return QFile::exists(fileName());
}

QPixmap HubBasemap::pixmap() const
{
    return m_pixmap;
}

QString HubBasemap::fileName() const
{
    return static_cast<const DBBasemap *>(dbObject())->fileName();
}
