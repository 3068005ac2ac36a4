#ifndef MESSAGEMASKMAPPER_H
#define MESSAGEMASKMAPPER_H

#include <QMap>
#include <QObject>

class QAbstractButton;

// Turns the message-kind check boxes into a bit mask: each registered box stands for one kind
// bit, set while the box is checked.
class MessageMaskMapper : public QObject
{
    Q_OBJECT

public:
    explicit MessageMaskMapper(QObject *parent = nullptr);
    ~MessageMaskMapper() override;

    // Checks the box and ties it to the bit; the bit is set in the mask even without a box.
    void addButton(QAbstractButton *box, int bit);
    int filter() const;

signals:
    void filterChanged(int filter);

protected slots:
    void toggleFilter(bool on);

private:
    QMap<QObject *, int> m_buttons;
    int m_filter;
};

#endif // MESSAGEMASKMAPPER_H
