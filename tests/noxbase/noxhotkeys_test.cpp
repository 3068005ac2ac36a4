/*
 * Checks the hot key table: its defaults, its text file, lookups by section and the matching of
 * key and mouse events. The shared instance is filled from hotkeys.txt in the temporary home and
 * writes that file when entries are missing; most tests then work on a copy, so that they can
 * load, insert and change the section freely. Copies share the entry objects with the original.
 * Keys are "Section/Action" or a bare action, and a lookup tries the current section first and
 * then the actions outside sections. Static matching functions use the section of the shared
 * instance.
 */
#include "keysequence.h"
#include "mousesequence.h"
#include "noxhotkeys.h"
#include "noxtestenv.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedPointer>
#include <QTest>
#include <QWindow>

#include <cctype>

namespace {

// Each test starts from its own per-user folder and a fresh table.
class NoxHotKeysTest : public NoxTempHomeTest
{
protected:
    void TearDown() override
    {
        // The instance outlives a single test. If it stayed, the next test would get this one's
        // entries and current section, and its own hotkeys.txt would never be read.
        NoxHotKeys::deleteInstance();
        NoxTempHomeTest::TearDown();
    }

    QString userFile() const { return path(".nox-5kr/hotkeys.txt"); }

    // Entry text and kind of a full key ("Section/Action" or "Action").
    static QString text(const NoxHotKeys &table, const QString &key)
    {
        // setSection changes the table, which is const here, so the lookup runs on a copy.
        NoxHotKeys copy(table);
        // "Map/Ruler" is split into section "Map" and action "Ruler". For "Zoom" the index is -1:
        // the section is empty and mid(0) keeps the whole key.
        const int slash = key.indexOf('/');
        copy.setSection(slash < 0 ? QString() : key.left(slash));
        const AbstractSequence *sequence = copy.hotKeyPtr(key.mid(slash + 1));
        return sequence ? sequence->toString() : QStringLiteral("<none>");
    }

    // Section name (empty outside sections) to the number of its action lines.
    static QMap<QString, int> sectionSizes(const QString &content)
    {
        QMap<QString, int> sizes;
        QString section;
        const QStringList lines = content.split('\n');
        for (const QString &line : lines) {
            // "[Section] " is 10 characters long, so mid(10) leaves the bare name. The comparison
            // is exact because the helper reads what the table itself wrote, not files typed by a
            // user.
            if (line.startsWith("[Section] "))
                section = line.mid(10);
            else if (line == "[End Section]")
                section.clear();
            else if (line.contains(" : "))
                ++sizes[section];
        }
        return sizes;
    }
};

TEST_F(NoxHotKeysTest, MissingFileIsWrittenWithDefaults)
{
    NoxHotKeys::instance();
    const QString content = readFile(userFile());
    EXPECT_TRUE(content.startsWith("# NOX-5KR hot keys file\n\nHelpContents : F1\nRefresh : F5\n"
                                   "Zoom : Z\nZoomMode : Alt+Z\n\n[Section] Map\n"
                                   "\tAddInlinePoint : LeftButton\n"))
        << qPrintable(content);
    EXPECT_LT(content.indexOf("[Section] Map"), content.indexOf("[Section] TraceDisplay"));
    EXPECT_TRUE(content.endsWith("\tUndo : Ctrl+Z\n[End Section]\n"));
    // The empty name stands for the four actions ahead of the first section: HelpContents,
    // Refresh, Zoom and ZoomMode.
    EXPECT_EQ(sectionSizes(content),
              (QMap<QString, int> { { "", 4 }, { "Map", 33 }, { "TraceDisplay", 30 } }));
}

TEST_F(NoxHotKeysTest, DefaultEntries)
{
    const struct
    {
        const char *key;
        int kind;
        const char *text;
    } cases[] = {
        { "HelpContents", NoxNameSpace::KeyboardSequence, "F1" },
        { "Map/Unzoom10", NoxNameSpace::KeyboardSequence, "Ctrl+Alt+Space" },
        { "Map/LayerTop", NoxNameSpace::KeyboardSequence, "Ctrl+[" },
        { "Map/BasePatternGridMove", NoxNameSpace::MouseButtonsSequence, "RightButton" },
        { "Map/RemoveInlinePoint", NoxNameSpace::MouseButtonsSequence, "LeftButton+Shift" },
        { "Map/BothPatternGridMove", NoxNameSpace::MouseButtonsSequence, "MidButton" },
        { "TraceDisplay/PrevLine", NoxNameSpace::KeyboardSequence, "Alt+," },
        { "TraceDisplay/DrawPattern", NoxNameSpace::KeyboardSequence, "\\" },
        { "TraceDisplay/ScrollDown", NoxNameSpace::KeyboardSequence, "PgDown" },
        { "TraceDisplay/NullStatics", NoxNameSpace::KeyboardSequence, "*" },
    };
    // A copy, because the loop changes the current section for each row.
    NoxHotKeys table(*NoxHotKeys::instance());
    for (const auto &c : cases) {
        const int slash = QString(c.key).indexOf('/');
        table.setSection(slash < 0 ? QString() : QString(c.key).left(slash));
        const AbstractSequence *sequence = table.hotKeyPtr(QString(c.key).mid(slash + 1));
        ASSERT_TRUE(sequence) << c.key;
        EXPECT_EQ(sequence->kind(), c.kind) << c.key;
        EXPECT_EQ(sequence->toString(), c.text) << c.key;
    }
}

TEST_F(NoxHotKeysTest, MissingDefaultsAreAddedAndUserKeysKept)
{
    // Only two actions are given, both with keys that differ from the defaults, so a default that
    // overwrote them would show.
    writeFile(userFile(), "Zoom : Ctrl+Q\n[Section] Map\n\tRuler : Alt+Q\n[End Section]\n");
    NoxHotKeys *table = NoxHotKeys::instance();
    EXPECT_EQ(text(*table, "Zoom"), "Ctrl+Q");
    EXPECT_EQ(text(*table, "Map/Ruler"), "Alt+Q");
    EXPECT_EQ(text(*table, "Map/Settings"), "F9");
    const QString content = readFile(userFile());
    EXPECT_TRUE(content.contains("\n\tRuler : Alt+Q\n"));
    EXPECT_TRUE(content.contains("\n\tSettings : F9\n"));
    // The same sizes as in a file written from nothing: the user's two lines take the place of
    // their defaults and are not added to them.
    EXPECT_EQ(sectionSizes(content),
              (QMap<QString, int> { { "", 4 }, { "Map", 33 }, { "TraceDisplay", 30 } }));
}

TEST_F(NoxHotKeysTest, CompleteFileIsNotRewritten)
{
    NoxHotKeys::instance();
    NoxHotKeys::deleteInstance();
    QFile file(userFile());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // The note serves as a marker. A file written from the table ends with "[End Section]", so
    // finding the note at the end shows that the second instance left the file alone.
    file.write("# the user's note\n");
    file.close();
    NoxHotKeys::instance();
    EXPECT_TRUE(readFile(userFile()).endsWith("# the user's note\n"));
}

struct ReadCase
{
    const char *what;
    QByteArray content;
    const char *key;
    const char *text;
};

// googletest prints the parameter with this operator, so a failure shows the short description and
// not the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const ReadCase &c)
{
    return os << c.what;
}

// The row "marker without space" follows from cutting a fixed 10 characters: "[section]Map" loses
// "[section]M" and the section is called "ap". In rows that keep the default the line is skipped,
// and Zoom still has its built-in Z.
const ReadCase readCases[] = {
    { "no spaces", "Zoom:Ctrl+Z\n", "Zoom", "Ctrl+Z" },
    { "inner white space", "   Zoom \t :   Alt+Z  \n", "Zoom", "Alt+Z" },
    { "extra pieces ignored", "Zoom : Ctrl+Z : later\n", "Zoom", "Ctrl+Z" },
    { "comment keeps the default", "# Zoom : F2\n", "Zoom", "Z" },
    { "line without colon keeps the default", "Zoom F2\n", "Zoom", "Z" },
    { "empty text keeps the default", "Zoom :\n", "Zoom", "Z" },
    { "marker in capitals", "[SECTION] Map\nRuler : F2\n", "Map/Ruler", "F2" },
    { "marker without space", "[section]Map\nRuler : F2\n", "ap/Ruler", "F2" },
    { "end marker any case", "[Section] Map\n[END SECTION]\nRuler : F2\n", "Ruler", "F2" },
    { "later line wins", "Zoom : F2\nZoom : F3\n", "Zoom", "F3" },
    { "mouse tokens any case", "Drag : leftbutton+SHIFT\n", "Drag", "LeftButton+Shift" },
    { "mouse tokens in fixed order", "Drag : Alt+MidButton+Ctrl\n", "Drag", "MidButton+Ctrl+Alt" },
    { "spaced mouse tokens match nothing", "Drag : LeftButton + Shift\n", "Drag", "" },
    { "nokey clears", "Drag : LeftButton+nokey\n", "Drag", "" },
    { "UTF-8 section", "[Section] Карта\nЛинейка : F2\n", "Карта/Линейка", "F2" },
};

class NoxHotKeysReadTest : public NoxHotKeysTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(NoxHotKeysReadTest, ReadsLine)
{
    writeFile(path("keys.txt"), GetParam().content);
    // The file is loaded over a copy of the defaults, so an action that the file does not set
    // keeps its default and a set one is replaced.
    NoxHotKeys table(*NoxHotKeys::instance());
    ASSERT_TRUE(table.load(path("keys.txt")));
    const QString key = QString::fromUtf8(GetParam().key);
    EXPECT_EQ(text(table, key), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Lines, NoxHotKeysReadTest, ::testing::ValuesIn(readCases),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so "UTF-8
                             // section" becomes "UTF_8_section". Descriptions must therefore
                             // differ in more than punctuation, or two tests would get the same
                             // name.
                             std::string name = info.param.what;
                             for (char &c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(NoxHotKeysTest, SaveAndLoadRoundTrip)
{
    NoxHotKeys table(*NoxHotKeys::instance());
    table.insert("Custom", new MouseSequence(QString("RightButton+Ctrl")), "Карта");
    // "nokey" makes a mouse entry with value 0. Saving writes its line with nothing after the
    // colon, and loading skips such a line, so this entry does not survive a round trip.
    table.insert("Ignored", new MouseSequence(QString("nokey")), "Map");
    ASSERT_TRUE(table.save(path("a.txt")));
    EXPECT_TRUE(readFile(path("a.txt")).contains("\n\tIgnored : \n")) << "value 0 has no text";

    NoxHotKeys reread(*NoxHotKeys::instance());
    ASSERT_TRUE(reread.load(path("a.txt")));
    EXPECT_EQ(text(reread, "Карта/Custom"), "RightButton+Ctrl");
    EXPECT_EQ(text(reread, "Map/Ignored"), "<none>") << "a line without text is skipped";
    // Put back by hand what the load skipped; without it b.txt would lack the Ignored line and the
    // two files could not be equal.
    reread.insert("Ignored", new MouseSequence(QString("nokey")), "Map");
    ASSERT_TRUE(reread.save(path("b.txt")));
    EXPECT_EQ(readFile(path("b.txt")), readFile(path("a.txt")));
}

TEST_F(NoxHotKeysTest, SectionNamedEmptyIsWrittenOutsideSections)
{
    NoxHotKeys table(*NoxHotKeys::instance());
    // A section called "empty" is not written as a section: its action joins the lines at the top,
    // ahead of HelpContents.
    table.insert("Action", QKeySequence("F3"), "empty");
    table.insert("Odd", QKeySequence("F4"), "Map/");
    ASSERT_TRUE(table.save(path("a.txt")));
    const QString content = readFile(path("a.txt"));
    EXPECT_TRUE(content.contains("\nAction : F3\nHelpContents : F1\n")) << qPrintable(content);
    EXPECT_TRUE(content.contains("\n\tOdd : F4\n")) << "Map//Odd goes to its section";
}

TEST_F(NoxHotKeysTest, LoadAndSaveReportUnopenableFiles)
{
    NoxHotKeys table(*NoxHotKeys::instance());
    EXPECT_FALSE(table.load(path("absent.txt")));
    EXPECT_FALSE(table.save(path("no/folder/keys.txt")));
}

TEST_F(NoxHotKeysTest, LookupsFallBackToActionsOutsideSections)
{
    NoxHotKeys table(*NoxHotKeys::instance());
    table.setSection("Map");
    EXPECT_EQ(table.section(), "Map");
    // Map has no Zoom of its own, so this Z is found outside sections, while Ruler comes from Map
    // itself.
    EXPECT_EQ(table.hotKey("Zoom"), QKeySequence("Z"));
    EXPECT_EQ(table.hotKey("Ruler"), QKeySequence("X"));
    EXPECT_TRUE(table.hotKey("BasePatternGridMove").isEmpty()) << "mouse entries have no keys";
    EXPECT_EQ(table.hotKeyPtr("BasePatternGridMove")->toString(), "RightButton");
    EXPECT_EQ(table.hotKeyPtr("Missing"), nullptr);

    // A null section name means the current section, so this adds Map/Zoom and leaves the outer
    // Zoom as it was. hotKey needs a keyboard entry, passes over the mouse entry and finds the
    // outer Z; hotKeyPtr takes whatever comes first and returns the mouse entry.
    table.insert("Zoom", new MouseSequence(QString("LeftButton")), QString());
    EXPECT_EQ(table.hotKey("Zoom"), QKeySequence("Z")) << "a mouse entry falls through";
    EXPECT_EQ(table.hotKeyPtr("Zoom")->toString(), "LeftButton");

    table.setSection("TraceDisplay");
    // Ruler exists only in Map. The fallback leads to the actions outside sections, never to
    // another section.
    EXPECT_TRUE(table.hotKey("Ruler").isEmpty());
    table.setSection(QString());
    EXPECT_EQ(table.hotKey("Refresh"), QKeySequence("F5"));
}

// Counts its own deletions.
class TracedSequence : public MouseSequence
{
public:
    // The counter belongs to the caller and must outlive every table that holds this entry,
    // because the destructor writes to it.
    explicit TracedSequence(int *deleted)
        : MouseSequence(QString("LeftButton"))
        , deleted(deleted)
    { }
    ~TracedSequence() override { ++*deleted; }

private:
    int *deleted;
};

TEST_F(NoxHotKeysTest, InsertReplacesAndReleasesTheOldEntry)
{
    int deleted = 0;
    NoxHotKeys table(*NoxHotKeys::instance());
    table.setSection("Map");
    auto *first = new TracedSequence(&deleted);
    // The table takes over the object, so the test never deletes it. With Map as the current
    // section the entry becomes Map/Drag.
    table.insert("Drag", first, QString());
    EXPECT_EQ(table.hotKeyPtr("Drag"), first);
    {
        NoxHotKeys copy(table);
        EXPECT_EQ(copy.hotKeyPtr("Drag"), first) << "copies share entries";
        // "Map" given by name reaches the same entry that the null section name reached above, so
        // it is replaced and not doubled.
        table.insert("Drag", QKeySequence("F2"), "Map");
        EXPECT_EQ(deleted, 0) << "still held by the copy";
    }
    // The last holder was the copy, so the old entry goes exactly when the inner scope ends: not
    // before, and not twice.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(table.hotKey("Drag"), QKeySequence("F2"));
    // A null sequence is ignored: the entry is neither removed nor replaced.
    table.insert("Drag", nullptr, QString());
    EXPECT_EQ(table.hotKey("Drag"), QKeySequence("F2"));
}

TEST_F(NoxHotKeysTest, BuildSequenceFromText)
{
    const struct
    {
        const char *text;
        int kind;
        const char *asText;
    } cases[] = {
        { "Ctrl+Z", NoxNameSpace::KeyboardSequence, "Ctrl+Z" },
        { "F1", NoxNameSpace::KeyboardSequence, "F1" },
        { "RightButton", NoxNameSpace::MouseButtonsSequence, "RightButton" },
        { "Shift+LeftButton", NoxNameSpace::MouseButtonsSequence, "LeftButton+Shift" },
        { "nokey", NoxNameSpace::MouseButtonsSequence, "" },
        { "", NoxNameSpace::MouseButtonsSequence, "" },
    };
    const NoxHotKeys *table = NoxHotKeys::instance();
    for (const auto &c : cases) {
        // buildSequence hands over a new object, and the scoped pointer deletes it after each row.
        QScopedPointer<AbstractSequence> sequence(table->buildSequence(QString(c.text)));
        EXPECT_EQ(sequence->kind(), c.kind) << c.text;
        EXPECT_EQ(sequence->toString(), c.asText) << c.text;
        // Having no text is not the same as being empty: "nokey" has value 0 and yet counts as
        // set. Only the unset state of the next test is empty.
        EXPECT_FALSE(sequence->isEmpty()) << c.text;
    }
}

TEST(NoxMouseSequenceTest, UnsetSequenceNamesEveryBit)
{
    // The cast selects the constructor that takes an event; a null event leaves the sequence
    // unset. Unset is not value 0: its text names all three buttons and all three modifiers.
    const MouseSequence unset(static_cast<const QEvent *>(nullptr));
    EXPECT_TRUE(unset.isEmpty());
    EXPECT_EQ(unset.toString(), "LeftButton+RightButton+MidButton+Shift+Ctrl+Alt");
    EXPECT_FALSE(unset.equals(nullptr));
    const KeySequence keys(QKeySequence("F1"));
    EXPECT_FALSE(unset.equals(&keys));
}

// One key event against a sequence written as text. Shift, Ctrl and Alt must agree exactly, while
// the keypad and Meta modifiers are disregarded: keypad plus matches "+", and Meta with Z matches
// "Z". A sequence of two strokes such as "Ctrl+Z, Ctrl+X" cannot be met by a single event.
struct KeyMatchCase
{
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *keys;
    bool matches;
};

TEST(NoxHotKeysMatchTest, KeyEvents)
{
    const KeyMatchCase cases[] = {
        { Qt::Key_Z, Qt::NoModifier, "Z", true },
        { Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z", true },
        { Qt::Key_Z, Qt::ControlModifier, "Z", false },
        { Qt::Key_Z, Qt::NoModifier, "Ctrl+Z", false },
        { Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier, "Ctrl+Alt+Space", true },
        { Qt::Key_Left, Qt::ShiftModifier, "Shift+Left", true },
        { Qt::Key_Plus, Qt::KeypadModifier, "+", true },
        { Qt::Key_Z, Qt::MetaModifier, "Z", true },
        { Qt::Key_Comma, Qt::AltModifier, "Alt+,, ", true },
        { Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z, Ctrl+X", false },
    };
    for (const KeyMatchCase &c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        const QKeySequence keys(QString::fromLatin1(c.keys));
        // Both argument orders must give the same answer.
        EXPECT_EQ(NoxHotKeys::matches(event, keys), c.matches) << c.keys;
        EXPECT_EQ(NoxHotKeys::matches(keys, event), c.matches) << c.keys;
    }
}

// Here button is the one that caused the event and held lists those down afterwards. Neither is
// enough alone: a move has no button of its own, and a release no longer lists its button as held.
// Taken together, the middle release still gives MidButton, while a left press with the right
// button down gives two buttons and misses "LeftButton".
struct MouseMatchCase
{
    QEvent::Type type;
    Qt::MouseButton button;
    Qt::MouseButtons held;
    Qt::KeyboardModifiers modifiers;
    const char *action;
    bool matches;
};

TEST_F(NoxHotKeysTest, MouseEvents)
{
    const MouseMatchCase cases[] = {
        { QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier,
          "BasePatternGridMove", true },
        { QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier,
          "RemoveInlinePoint", true },
        { QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
          "RemoveInlinePoint", false },
        { QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier, "RemoveInlinePoint",
          true },
        { QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, Qt::NoModifier,
          "BothPatternGridMove", true },
        { QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
          "AddInlinePoint", true },
        { QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton | Qt::RightButton,
          Qt::NoModifier, "AddInlinePoint", false },
        { QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, "Missing",
          false },
        { QEvent::MouseButtonPress, Qt::NoButton, Qt::NoButton, Qt::NoModifier, "Zoom", false },
    };
    // The static matches takes no table, so the section has to be set on the shared instance and
    // not on a copy.
    NoxHotKeys::instance()->setSection("Map");
    for (const MouseMatchCase &c : cases) {
        QMouseEvent event(c.type, QPointF(5, 5), c.button, c.held, c.modifiers);
        EXPECT_EQ(NoxHotKeys::matches(&event, c.action), c.matches) << c.action;
    }
    // The event would fit Zoom by its key, but the overload that takes an action name answers for
    // mouse entries only.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier);
    EXPECT_FALSE(NoxHotKeys::matches(&key, "Zoom")) << "keyboard entries need the key matches";
    EXPECT_EQ(NoxHotKeys::hotKeyString("RemoveInlinePoint"), "LeftButton+Shift");
    EXPECT_EQ(NoxHotKeys::hotKeyString("Missing"), "");
}

TEST(NoxHotKeysKeyStateTest, OrdinaryKeysFollowTheEvent)
{
    EXPECT_TRUE(NoxHotKeys::isKeyPressed(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier)));
    EXPECT_FALSE(
        NoxHotKeys::isKeyPressed(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier)));
    // The last argument marks the release as an auto-repeat. While a key is held, the system may
    // send release and press pairs, so such a release does not mean that the key is up.
    EXPECT_TRUE(NoxHotKeys::isKeyPressed(
        QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(), true)));
}

TEST(NoxHotKeysKeyStateTest, ModifierKeysFollowTheSystem)
{
    QWindow window;
    window.show();
    // The simulated press makes Shift count as held in the application's keyboard state, which is
    // what decides for modifier keys.
    QTest::keyPress(&window, Qt::Key_Shift, Qt::ShiftModifier);
    const QKeyEvent shiftRelease(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_TRUE(NoxHotKeys::isKeyPressed(shiftRelease)) << "still held by the system";
    // The event type does not count for modifiers: this is a press of Ctrl, but only Shift is
    // held, so the answer is false.
    EXPECT_FALSE(
        NoxHotKeys::isKeyPressed(QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier)));
    QTest::keyRelease(&window, Qt::Key_Shift, Qt::NoModifier);
    // The same event object gives the opposite answer now that Shift is up, so the result comes
    // from the keyboard state and not from the event.
    EXPECT_FALSE(NoxHotKeys::isKeyPressed(shiftRelease));
}

} // namespace
