#ifndef HUBATTRIBUTESSTORE_H
#define HUBATTRIBUTESSTORE_H

#include <QString>

// What the object wrappers and operations need of the project's attributes database. The
// attribute store registers itself here, so that this module does not link the spreadsheet
// module that links it.
class HubAttributesStore
{
public:
    virtual ~HubAttributesStore();

    // The registered store; null when there is none.
    static HubAttributesStore *instance();
    // Registers the store (not owned); null unregisters.
    static void setInstance(HubAttributesStore *store);

    virtual bool isOpen() const = 0;
    virtual void setFileName(const QString &fileName) = 0;
    virtual bool open() = 0;
    virtual void close(bool clearTable) = 0;
};

#endif // HUBATTRIBUTESSTORE_H
