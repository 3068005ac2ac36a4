#ifndef SPSSEDITMODE_H
#define SPSSEDITMODE_H

#include <QMap>
#include <QObject>
#include <QPointer>

class SpsSSTable;

// A mode of the SPS spreadsheet, registered by number: 0 browsing with the current rows linked
// to the map, 1 editing the tables.
class SpsSSEditMode : public QObject
{
    Q_OBJECT

public:
    explicit SpsSSEditMode(SpsSSTable *table);
    ~SpsSSEditMode() override;

    // Registers the window's modes under 0 and 1, replacing earlier ones, and activates 0.
    static void createModes(SpsSSTable *table);
    // Null for an id never registered.
    static SpsSSEditMode *mode(int id);

    bool isActive() const { return m_active; }

public slots:
    virtual void activate(bool on);

protected:
    SpsSSTable *table() const { return m_table; }

private:
    static QMap<int, SpsSSEditMode *> &registry();
    static void registerMode(int id, SpsSSEditMode *mode);

    QPointer<SpsSSTable> m_table;
    bool m_active = false;
};

#endif // SPSSEDITMODE_H
