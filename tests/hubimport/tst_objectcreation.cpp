/*
 * Drives createNewObject and addObjects the way a user would and checks the objects, names and
 * dialog titles that result. A test arms its answer with answerModal first and makes the call
 * second, because the dialog has to be answered while that call is still running. NameAnswer
 * carries the name to type and keeps what the dialog showed, so expectations on it are read after
 * the call returns. Tests that expect no dialog arm nothing.
 */
#include "importdialogfixture.h"
#include "modalanswer.h"

#include <enternamedialog.h>
#include <guinamespace.h>
#include <hubcreateprojectdialog.h>
#include <hubobjectcreation.h>
#include <negativelineedit.h>

#include <QLineEdit>
#include <QSettings>

using namespace DBNameSpace;

namespace {

using ObjectCreationTest = ImportDialogTest;

// Types a name into the name dialog and presses OK; records what the dialog offered.
struct NameAnswer
{
    explicit NameAnswer(const QString &text)
        : name(text)
    { }

    QString name;
    QString title;
    QStringList refused;
    bool okEnabled = false;

    void arm()
    {
        // The lambda holds this, so the NameAnswer has to stay alive and in place until the dialog
        // has been answered.
        answerModal<EnterNameDialog>([this](EnterNameDialog *dialog) {
            title = dialog->windowTitle();
            refused = dialog->lineEdit()->negative();
            dialog->lineEdit()->setText(name);
            // Read after setText, so it reflects the typed name rather than the dialog's initial
            // state.
            okEnabled = dialog->isOkEnabled();
            // A refused name still closes the dialog, through reject, so the creating call can
            // return.
            if (okEnabled)
                dialog->accept();
            else
                dialog->reject();
        });
    }
};

} // namespace

TEST_F(ObjectCreationTest, NewWindowTakesTheEnteredNameAndRecordsIt)
{
    NameAnswer answer { QStringLiteral("First breaks") };
    answer.arm();
    HubObject *window = createNewObject(Window, project->objectId(), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->name(), QStringLiteral("First breaks"));
    EXPECT_EQ(window->parentId(), project->objectId());
    EXPECT_EQ(window->typeId(), Window);
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(answer.title,
              QStringLiteral("Add %1 for %2 '%3'")
                  .arg(manager->typeName(Window, RussianNameSpace::Nominative, 1),
                       manager->typeName(Project, RussianNameSpace::Genitive, 1),
                       project->dbPath()));
    // value(0) yields an empty string for an empty list, so a missing record fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(GuiNameSpace::lastUsedWords().value(0), QStringLiteral("First breaks"));
}

// Only names of the same type under the same parent are taken.
TEST_F(ObjectCreationTest, NamesInUseAreThoseOfTheTypeUnderTheParent)
{
    HubObject *other = create(Project, QStringLiteral("Other"));
    create(Line, QStringLiteral("L1"), project->objectId());
    create(Survey, QStringLiteral("S1"), project->objectId());
    create(Line, QStringLiteral("L2"), other->objectId());

    NameAnswer answer { QStringLiteral("S1") };
    answer.arm();
    HubObject *line = createNewObject(Line, project->objectId(), nullptr);
    // S1 has another type and L2 another parent, which leaves L1 as the one refused name.
    EXPECT_EQ(answer.refused, QStringList { QStringLiteral("L1") });
    ASSERT_NE(line, nullptr) << "a line may share its name with a survey";
    EXPECT_EQ(line->name(), QStringLiteral("S1"));

    NameAnswer taken { QStringLiteral("L1") };
    taken.arm();
    EXPECT_EQ(createNewObject(Line, project->objectId(), nullptr), nullptr);
    EXPECT_FALSE(taken.okEnabled);
}

TEST_F(ObjectCreationTest, MalformedNamesAreRefused)
{
    // In turn: a leading space, a trailing space, a dot inside, and no name at all.
    for (const QString &name :
         { QStringLiteral(" L1"), QStringLiteral("L1 "), QStringLiteral("L.1"), QString() }) {
        NameAnswer answer { name };
        answer.arm();
        EXPECT_EQ(createNewObject(Line, project->objectId(), nullptr), nullptr) << qPrintable(name);
        EXPECT_FALSE(answer.okEnabled) << qPrintable(name);
    }
    // AnyState widens the search, so a line left behind by a refused attempt would show up
    // whatever its state.
    EXPECT_TRUE(manager->objects(Line, project->objectId(), AnyState).isEmpty());
}

TEST_F(ObjectCreationTest, UnknownParentShowsNothing)
{
    const int missing = project->objectId() + 1000;
    EXPECT_EQ(createNewObject(Line, missing, nullptr), nullptr);
    EXPECT_TRUE(addObjects(Line, missing, nullptr).isEmpty());
    EXPECT_TRUE(addObjects(Sps, missing, nullptr).isEmpty());
}

TEST_F(ObjectCreationTest, TypesThatCannotBeImportedShowNoDialog)
{
    // Window is in the list although createNewObject can make one: creating and importing accept
    // different types.
    for (int type : { int(Basemap), int(Project), int(Body), int(BinningGrid), int(Window) })
        EXPECT_TRUE(addObjects(type, project->objectId(), nullptr).isEmpty()) << type;
}

TEST_F(ObjectCreationTest, ProjectIsMadeByTheCreationDialog)
{
    QString title;
    answerModal<HubCreateProjectDialog>([&title](HubCreateProjectDialog *dialog) {
        title = dialog->windowTitle();
        // The field is looked up by its object name, so renaming it in the dialog makes findChild
        // return null here.
        dialog->findChild<QLineEdit *>(QStringLiteral("pLineEditName"))
            ->setText(QStringLiteral("North"));
        dialog->accept();
    });
    HubObject *created = createNewObject(Project, -1, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name(), QStringLiteral("North"));
    EXPECT_EQ(created->typeId(), Project);
    EXPECT_EQ(title,
              QStringLiteral("Create New %1")
                  .arg(manager->typeName(Project, RussianNameSpace::Genitive, 1)));

    // The second call opens a new dialog and needs its own answer; cancelling must give null.
    answerModal<HubCreateProjectDialog>([](HubCreateProjectDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(createNewObject(Project, -1, nullptr), nullptr);
}
