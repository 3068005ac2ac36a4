/*
 * Keeps a map from section and action to sequence objects, fills it from a built-in table or a
 * text file, and answers lookups and event matches from it. The first instance() call builds the
 * shared table: it reads the user's file or, failing that, writes the defaults there, then merges
 * in defaults the file lacks. Lookups by name try the current section before the bare action name,
 * so setSection() decides what the static helpers find as well. load() and save() share one line
 * format, and inserts reach the disk only through save().
 */
#include "noxhotkeys.h"

#include "keysequence.h"
#include "mousesequence.h"
#include "noxconfigfile.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextStream>

namespace {

NoxHotKeys *hotKeys = nullptr;

const char *const fileHeader = "# NOX-5KR hot keys file";
// Keys written outside any section; a section of this name joins them.
const char *const noSection = "empty";

// One built-in hot key. An empty section means the action belongs to no screen and serves as the
// fallback for lookups from every section.
struct DefaultKey
{
    const char *section;
    const char *action;
    const char *text;
    // Selects a MouseSequence for the text instead of a QKeySequence when the table is built.
    bool mouse;
};

// The same text may serve several actions: Alt+S is SourceRegion in Map and StaticsMode in
// TraceDisplay. Only the pair of section and action has to be unique, since a repeated pair would
// replace the earlier row. A new row reaches existing user files through appendNewKeys(), but a
// changed text does not, because the action is already in those files.
const DefaultKey defaultKeys[] = {
    { "", "HelpContents", "F1", false },
    { "", "ZoomMode", "Alt+Z", false },
    { "", "Zoom", "Z", false },
    { "", "Refresh", "F5", false },

    { "Map", "NewWindow", "Ctrl+N", false },
    { "Map", "SourceRegion", "Alt+S", false },
    { "Map", "RecnoRegion", "Alt+R", false },
    { "Map", "CdpRegion", "Alt+C", false },
    { "Map", "Binning", "Alt+B", false },
    { "Map", "Ruler", "X", false },
    { "Map", "RulerMode", "Alt+X", false },
    { "Map", "ContextMode", "Alt+E", false },
    { "Map", "Relations", "Alt+T", false },
    { "Map", "Patterns", "Alt+F", false },
    { "Map", "MultipleSelection", "Alt+G", false },
    { "Map", "PatternSourceMode", "S", false },
    { "Map", "PatternRecnoMode", "R", false },
    { "Map", "NewPattern", "Insert", false },
    { "Map", "DeletePattern", "Delete", false },
    { "Map", "Unzoom10", "Ctrl+Alt+Space", false },
    { "Map", "Settings", "F9", false },
    { "Map", "LayerUp", "[", false },
    { "Map", "LayerDown", "]", false },
    { "Map", "LayerTop", "Ctrl+[", false },
    { "Map", "LayerBottom", "Ctrl+]", false },
    { "Map", "PatternGrid", "Ctrl+P", false },
    { "Map", "BuildPatternFromGrid", "Ctrl+B", false },
    { "Map", "EditRegion", "Ctrl+R", false },
    { "Map", "BasePatternGridMove", "RightButton", true },
    { "Map", "CoverPatternGridMove", "LeftButton", true },
    { "Map", "BothPatternGridMove", "MidButton", true },
    { "Map", "AddInlinePoint", "LeftButton", true },
    { "Map", "RemoveInlinePoint", "LeftButton+Shift", true },
    { "Map", "AddPointInEditingMode", "MidButton", true },
    { "Map", "MoveInlineLine", "LeftButton", true },
    { "Map", "AddOutlinePoint", "LeftButton", true },
    { "Map", "MoveCoverBasePatternGrid", "RightButton", true },

    { "TraceDisplay", "StaticsMode", "Alt+S", false },
    { "TraceDisplay", "BlockShiftMode", "Alt+B", false },
    { "TraceDisplay", "PickingMode", "Alt+C", false },
    { "TraceDisplay", "TraceHeaderMode", "Alt+H", false },
    { "TraceDisplay", "MutingMode", "Alt+M", false },
    { "TraceDisplay", "NextLine", "Alt+.", false },
    { "TraceDisplay", "PrevLine", "Alt+,, ", false },
    { "TraceDisplay", "IncreaseGain", "+", false },
    { "TraceDisplay", "DecreaseGain", "-", false },
    { "TraceDisplay", "AdjustGeometry", "Alt+G", false },
    { "TraceDisplay", "AdjustParams", "Alt+T", false },
    { "TraceDisplay", "NextSyncWindow", "Alt+X", false },
    { "TraceDisplay", "HorizonDiff", "Alt+D", false },
    { "TraceDisplay", "NullStatics", "*", false },
    { "TraceDisplay", "ToBeginOfLine", "Home", false },
    { "TraceDisplay", "ToEndOfLine", "End", false },
    { "TraceDisplay", "ScrollUp", "PgUp", false },
    { "TraceDisplay", "ScrollDown", "PgDown", false },
    { "TraceDisplay", "NewHorizon", "Alt+N", false },
    { "TraceDisplay", "DrawPattern", "\\", false },
    { "TraceDisplay", "StretchView", "Shift+Left", false },
    { "TraceDisplay", "NarrowView", "Shift+Right", false },
    { "TraceDisplay", "StretchViewVertically", "Shift+Up", false },
    { "TraceDisplay", "NarrowViewVertically", "Shift+Down", false },
    { "TraceDisplay", "Undo", "Ctrl+Z", false },
    { "TraceDisplay", "Redo", "Ctrl+Y", false },
    { "TraceDisplay", "ManualPickingMode", "Ctrl+M", false },
    { "TraceDisplay", "SemiAutoPickingMode", "Ctrl+A", false },
    { "TraceDisplay", "GuidePickingMode", "Ctrl+G", false },
    { "TraceDisplay", "ReverseUndo", "Ctrl+U", false },
};

// Qt reads a mouse text such as "RightButton" as an unknown key rather than as no key.
bool namesKnownKeys(const QKeySequence &keys)
{
    if (keys.isEmpty())
        return false;
    for (int i = 0; i < keys.count(); ++i) {
        // Modifiers are masked off first, so an unknown key is recognised whether or not it is
        // combined with Ctrl, Shift or Alt. One unknown key rejects the whole sequence.
        if ((keys[i] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            return false;
    }
    return true;
}

// NoModifier doubles as the answer "not a modifier key", which isKeyPressed() relies on to choose
// its test.
Qt::KeyboardModifier modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// load() compares these without regard to case, which is why the "[Section]" and "[End Section]"
// that save() writes are accepted.
const QLatin1String sectionMarker("[section]");
const QLatin1String endSectionMarker("[end section]");

} // namespace

// With defaultsOnly the disk is not touched; instance() uses such a table for comparison.
// Otherwise the defaults are built and saved only when the file cannot be opened, because load()
// also succeeds on a file without usable lines.
NoxHotKeys::NoxHotKeys(bool defaultsOnly)
{
    if (defaultsOnly) {
        buildDefault();
    } else if (!load(userFile())) {
        buildDefault();
        save(userFile());
    }
}

NoxHotKeys::NoxHotKeys(const NoxHotKeys &other) = default;
NoxHotKeys &NoxHotKeys::operator=(const NoxHotKeys &other) = default;
NoxHotKeys::~NoxHotKeys() = default;

NoxHotKeys *NoxHotKeys::instance()
{
    // The merge runs after loading, so entries from the file win over defaults. The file is
    // rewritten only when something was added. An action whose line was deleted from the file
    // counts as missing too, and its default returns.
    if (!hotKeys) {
        hotKeys = new NoxHotKeys(false);
        if (hotKeys->appendNewKeys(NoxHotKeys(true)))
            hotKeys->save(userFile());
    }
    return hotKeys;
}

// Pointers obtained from instance() are invalid afterwards, and inserts that were not saved are
// lost. The next instance() call reads the file again.
void NoxHotKeys::deleteInstance()
{
    delete hotKeys;
    hotKeys = nullptr;
}

QString NoxHotKeys::userFile()
{
    return NoxConfigFile::configPath().filePath(QStringLiteral("hotkeys.txt"));
}

// On the shared table this affects every later lookup by name, including matches() and
// hotKeyString(), so a screen has to set its section before asking.
void NoxHotKeys::setSection(const QString &section)
{
    currentSection = section;
}

QString NoxHotKeys::section() const
{
    return currentSection;
}

// "Zoom" in section "Map" becomes "Map/Zoom"; save() splits at the same slash to recover the two
// parts.
QString NoxHotKeys::fullKey(const QString &name, const QString &section) const
{
    return section.isEmpty() ? name : section + '/' + name;
}

// In section "Map", "Zoom" is looked up as "Map/Zoom" and then as "Zoom". A mouse entry in the
// section does not end the search, unlike in hotKeyPtr(), which returns the first entry of either
// kind. The kind check is what makes the cast valid.
QKeySequence NoxHotKeys::hotKey(const QString &name) const
{
    for (const QString &key : { fullKey(name, currentSection), name }) {
        const SequencePtr sequence = table.value(key);
        if (sequence && sequence->kind() == NoxNameSpace::KeyboardSequence)
            return static_cast<const KeySequence *>(sequence.data())->keySequence();
    }
    return QKeySequence();
}

// The pointer is borrowed: the table keeps ownership, and replacing the entry may destroy the
// object.
AbstractSequence *NoxHotKeys::hotKeyPtr(const QString &name) const
{
    if (!currentSection.isEmpty()) {
        const auto it = table.constFind(fullKey(name, currentSection));
        if (it != table.cend())
            return it->data();
    }
    return table.value(name).data();
}

void NoxHotKeys::insert(const QString &name, AbstractSequence *sequence, const QString &section)
{
    if (!sequence) // every entry must answer toString() when the table is saved
        return;
    table.insert(fullKey(name, section.isEmpty() ? currentSection : section),
                 SequencePtr(sequence));
}

void NoxHotKeys::insert(const QString &name, const QKeySequence &keys, const QString &section)
{
    insert(name, new KeySequence(keys), section);
}

// Rows replace entries with equal keys and leave others alone. Rows with an empty section go
// through insert(), which then uses the current section, so they land outside any section only
// while none is set, as in the constructor.
void NoxHotKeys::buildDefault()
{
    for (const DefaultKey &entry : defaultKeys) {
        const QString text = QString::fromLatin1(entry.text);
        const QString section = QString::fromLatin1(entry.section);
        if (entry.mouse)
            insert(QString::fromLatin1(entry.action), new MouseSequence(text), section);
        else
            insert(QString::fromLatin1(entry.action), QKeySequence(text), section);
    }
}

// Entries are added to the table, replacing equal keys. Unusable lines are skipped, and only a
// file that cannot be opened gives false.
bool NoxHotKeys::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QString section;
    while (!stream.atEnd()) {
        // Simplifying also removes the tab that save() puts before actions inside a section.
        const QString line = stream.readLine().simplified();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.compare(endSectionMarker, Qt::CaseInsensitive) == 0) {
            section.clear();
            continue;
        }
        if (line.leftRef(sectionMarker.size()).compare(sectionMarker, Qt::CaseInsensitive) == 0) {
            // One character, normally a space, separates the marker from the name.
            section = line.mid(sectionMarker.size() + 1).simplified();
            continue;
        }
        const QStringList pieces = line.split(':', Qt::SkipEmptyParts);
        if (pieces.size() < 2)
            continue;
        // "Zoom : Z" splits into "Zoom " and " Z", so both pieces are trimmed before use.
        const QString key = fullKey(pieces.at(0).simplified(), section);
        // The shared pointer takes the new object at once, so a sequence rejected as empty is
        // freed here.
        SequencePtr sequence(buildSequence(pieces.at(1).simplified()));
        if (!key.isEmpty() && !sequence->isEmpty())
            table.insert(key, sequence);
    }
    return true;
}

// The file is written anew from the table, sorted by section and action, so comments typed into it
// by a user are not kept.
bool NoxHotKeys::save(const QString &fileName) const
{
    // Section to action to hot-key text; keys outside any section go to noSection.
    QMap<QString, QMap<QString, QString>> groups;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QStringList pieces = it.key().split('/', Qt::SkipEmptyParts);
        if (pieces.size() == 2)
            groups[pieces.at(0)].insert(pieces.at(1), it.value()->toString());
        else
            groups[QLatin1String(noSection)].insert(it.key(), it.value()->toString());
    }

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const auto writeActions = [&stream](const QMap<QString, QString> &actions,
                                        const QString &indent) {
        // The two-argument arg() fills both places in one pass, so a percent sign in an action
        // name is not substituted again.
        for (auto it = actions.cbegin(); it != actions.cend(); ++it)
            stream << indent << QStringLiteral("%1 : %2").arg(it.key(), it.value()) << '\n';
    };
    stream << fileHeader << "\n\n";
    // These must come before the first section marker, because load() gives a line the section
    // that is open at that point.
    writeActions(groups.value(QLatin1String(noSection)), QString());
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (it.key() == QLatin1String(noSection))
            continue;
        stream << '\n' << QStringLiteral("[Section] %1").arg(it.key()) << '\n';
        writeActions(it.value(), QStringLiteral("\t"));
        stream << "[End Section]\n";
    }
    return true;
}

// The keyboard reading is tried first because Qt can tell whether it knows the keys; a text such
// as "LeftButton+Shift" fails that test and becomes a mouse sequence.
AbstractSequence *NoxHotKeys::buildSequence(const QString &text) const
{
    const QKeySequence keys(text);
    if (namesKnownKeys(keys))
        return new KeySequence(keys);
    return new MouseSequence(text);
}

AbstractSequence *NoxHotKeys::buildSequence(QEvent *event) const
{
    return new MouseSequence(event);
}

// The sequence objects are shared, not cloned, so the added entries outlive the temporary defaults
// table that instance() passes in.
bool NoxHotKeys::appendNewKeys(const NoxHotKeys &other)
{
    bool added = false;
    for (auto it = other.table.cbegin(); it != other.table.cend(); ++it) {
        if (!table.contains(it.key())) {
            table.insert(it.key(), it.value());
            added = true;
        }
    }
    return added;
}

// Builds the combined value Qt uses for one key press: N with Ctrl is 0x4E | 0x04000000, which
// equals "Ctrl+N". Other modifiers, such as the keypad flag, are ignored, so the keypad plus
// matches "+". A sequence of several key presses does not match.
bool NoxHotKeys::matches(const QKeyEvent &event, const QKeySequence &keys)
{
    int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    for (const Qt::KeyboardModifier modifier :
         { Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier }) {
        if (modifiers & modifier)
            key |= modifier;
    }
    return QKeySequence(key) == keys;
}

bool NoxHotKeys::matches(const QKeySequence &keys, const QKeyEvent &event)
{
    return matches(event, keys);
}

// The event becomes a temporary mouse sequence, freed on return, and is compared with the entry
// the current section selects. An unknown name gives false.
bool NoxHotKeys::matches(QEvent *event, const QString &name)
{
    const QScopedPointer<AbstractSequence> built(instance()->buildSequence(event));
    const AbstractSequence *entry = instance()->hotKeyPtr(name);
    return entry && built->equals(entry);
}

bool NoxHotKeys::isKeyPressed(const QKeyEvent &event)
{
    // The system reports modifier keys as they are now; other keys are known from the event.
    const Qt::KeyboardModifier modifier = modifierOfKey(event.key());
    if (modifier != Qt::NoModifier)
        return QGuiApplication::queryKeyboardModifiers() & modifier;
    // Auto-repeat sends release events while the key is still down, so a repeated release counts
    // as pressed.
    return event.type() == QEvent::KeyPress || event.isAutoRepeat();
}

// Gives the text of a keyboard or mouse entry alike, and an empty string for an unknown name.
QString NoxHotKeys::hotKeyString(const QString &name)
{
    const AbstractSequence *sequence = instance()->hotKeyPtr(name);
    return sequence ? sequence->toString() : QString();
}
