#ifndef MVOBJECTSETTINGS_H
#define MVOBJECTSETTINGS_H

class QDomElement;

// How a map object (or a kind's common record) is drawn: the interface through which the map
// view's settings document reaches every record. The base keeps nothing.
class MVObjectSettings
{
public:
    MVObjectSettings() = default;
    virtual ~MVObjectSettings();

    MVObjectSettings(const MVObjectSettings &) = delete;
    MVObjectSettings &operator=(const MVObjectSettings &) = delete;

    virtual void read(const QDomElement &element);
    virtual void write(QDomElement &element) const;
    // Back to the record's defaults.
    virtual void reset();
};

#endif // MVOBJECTSETTINGS_H
