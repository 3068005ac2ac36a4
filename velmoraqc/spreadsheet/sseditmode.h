#ifndef SSEDITMODE_H
#define SSEDITMODE_H

#include <QMap>
#include <QObject>

class SSAttributesTableWidget;
class StatusBar;

// One way of using the attributes table (choosing the active record, marking records); one
// mode is active at a time. Modes are kept in a registry by id: 0 record choice, 1 marking.
class SSEditMode : public QObject
{
    Q_OBJECT

public:
    // The table becomes the mode's parent.
    SSEditMode(SSAttributesTableWidget *table, StatusBar *statusBar);
    ~SSEditMode() override;

    // The registered mode; null for an id that is not registered.
    static SSEditMode *mode(int id);
    static void registerMode(int id, SSEditMode *mode);

    bool isActive() const { return m_active; }

public slots:
    virtual void activate(bool on);

protected:
    SSAttributesTableWidget *table() const { return m_table; }
    StatusBar *statusBar() const { return m_statusBar; }

private:
    SSAttributesTableWidget *m_table;
    StatusBar *m_statusBar;
    bool m_active = false;

    static QMap<int, SSEditMode *> s_modes;
};

#endif // SSEDITMODE_H
