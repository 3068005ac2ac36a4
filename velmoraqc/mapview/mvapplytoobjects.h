#ifndef MVAPPLYTOOBJECTS_H
#define MVAPPLYTOOBJECTS_H

#include <QObject>

#include <functional>

class MVObject;
class QAbstractButton;
class QDomElement;
class QPushButton;

// What a kind's settings page does beyond editing the active object: "Apply to all objects"
// (every apply then also goes to the kind's other objects; the page state
// "applyToAllObjects"), "Apply to..." (copies the active object's settings to the other objects
// checked in "Apply Settings to Objects", enabled only while the kind has more than one object;
// hidden while "Apply to all objects" is checked) and the redraw after an apply.
//
// The page's controller keeps the slots its page is wired to and hands them on here.
class MVApplyToObjects : public QObject
{
    Q_OBJECT

public:
    // Copies the settings that the page edits from one object's record into another's.
    using Copy = std::function<void(const MVObject *from, MVObject *to)>;

    MVApplyToObjects(QAbstractButton *applyToAll, QPushButton *applyTo, Copy copy, QObject *parent);

    // The object whose page the settings dock shows; null without one (or without a window).
    static MVObject *activeObject();
    bool isApplyToAll() const;
    // After the active object took the page's settings: redraws its layer, or, with "Apply to
    // all objects", copies the settings to the kind's other objects and redraws every layer of
    // the kind.
    void applied() const;
    // Asks for the objects to copy to; nothing changes when the dialog is cancelled.
    void applyToChosen(QWidget *dialogParent) const;
    void updateApplyToState() const;
    void readState(const QDomElement &element);
    void writeState(QDomElement &element) const;

private:
    // The kind's objects other than the active one, in the manager's order.
    static QList<MVObject *> others(const MVObject *active);
    void copyTo(const MVObject *active, const QList<MVObject *> &targets) const;

    QAbstractButton *m_applyToAll;
    QPushButton *m_applyTo;
    Copy m_copy;
};

#endif // MVAPPLYTOOBJECTS_H
