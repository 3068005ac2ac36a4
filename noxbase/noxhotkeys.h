#ifndef NOXHOTKEYS_H
#define NOXHOTKEYS_H

#include "noxbase_global.h"

#include <QKeySequence>
#include <QMap>
#include <QSharedPointer>
#include <QString>

class AbstractSequence;
class QEvent;
class QKeyEvent;

// The process-wide hot-key table: per action of a screen (a section) a keyboard shortcut or a
// mouse-button combination. Kept per user in "hotkeys.txt" of the per-user folder; actions
// added to the defaults reach that file automatically, the user's own keys stay.
// Table keys are "section/action", or the action alone outside any section.
class NOXBASE_EXPORT NoxHotKeys
{
public:
    static NoxHotKeys *instance();
    static void deleteInstance();

    // Copies share the sequence objects; each table keeps those it holds alive.
    NoxHotKeys(const NoxHotKeys &other);
    NoxHotKeys &operator=(const NoxHotKeys &other);
    ~NoxHotKeys();

    // The section that prefixes names in lookups and inserts.
    void setSection(const QString &section);
    QString section() const;

    // The keyboard shortcut of name in the current section, else outside any section.
    QKeySequence hotKey(const QString &name) const;
    // The table's own entry of name in the current section, else outside any section, or null.
    AbstractSequence *hotKeyPtr(const QString &name) const;

    // Stores sequence (the table takes it) under name in section, or in the current section
    // when section is empty, replacing an earlier entry. A null sequence changes nothing.
    void insert(const QString &name, AbstractSequence *sequence, const QString &section);
    void insert(const QString &name, const QKeySequence &keys, const QString &section);

    void buildDefault();
    bool load(const QString &fileName);
    bool save(const QString &fileName) const;

    // A new sequence owned by the caller: a keyboard one when text names keys, else a mouse one.
    AbstractSequence *buildSequence(const QString &text) const;
    // A new mouse sequence owned by the caller.
    AbstractSequence *buildSequence(QEvent *event) const;

    // The key of the event with Ctrl, Shift and Alt equals the single-key sequence.
    static bool matches(const QKeyEvent &event, const QKeySequence &keys);
    static bool matches(const QKeySequence &keys, const QKeyEvent &event);
    // The mouse event matches the mouse hot key of name in the table of instance().
    static bool matches(QEvent *event, const QString &name);
    // The key of the event is held down now.
    static bool isKeyPressed(const QKeyEvent &event);
    static QString hotKeyString(const QString &name);

protected:
    // Adds the entries of other whose keys this table lacks; true when any was added.
    bool appendNewKeys(const NoxHotKeys &other);

private:
    using SequencePtr = QSharedPointer<AbstractSequence>;

    explicit NoxHotKeys(bool defaultsOnly = false);

    QString fullKey(const QString &name, const QString &section) const;
    static QString userFile();

    QMap<QString, SequencePtr> table;
    QString currentSection;
};

#endif // NOXHOTKEYS_H
