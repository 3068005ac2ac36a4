#ifndef HUBBASEMAP_H
#define HUBBASEMAP_H

#include "hubobject.h"

#include <QPixmap>

// A basemap: one image file named like the object.
class HubBasemap : public HubObject
{
public:
    HubBasemap(HubObjectManager *manager, int id);
    ~HubBasemap() override;

    // Loads the image; the open flag stays set even when it cannot be read.
    bool open() override;
    QString missingFile() override;

    // The image last loaded; null before the first good load.
    QPixmap pixmap() const;

private:
    QString fileName() const;

    QPixmap m_pixmap;
};

#endif // HUBBASEMAP_H
