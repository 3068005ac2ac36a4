/*
 * Checks how the object widget controllers are registered per object kind, how calls are passed on
 * to them, and how they share a status bar and a settings page. The registries are static and
 * outlive a single case, so each case calls createControllers for its own window before it looks a
 * controller up. Fake families replace the factories while they are in scope and log the calls
 * they receive. The later cases check that nothing of a destroyed window or family is left behind.
 */
#include "mapviewfakes.h"

#include <hubobjectmanager.h>
#include <mvactivetracemode.h>
#include <mvgridwidgetcontroller.h>
#include <mvobjectwidgetcontroller.h>
#include <statusbar.h>
#include <tdtracemanager.h>

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

using namespace MVFakes;

namespace {

const QString receiverHint = QStringLiteral("Use left mouse button to choose SPS receiver point");
const QString shotHint = QStringLiteral("Use left mouse button to choose SPS shot point");

// One row of the hint table. The bar is set to initial, the steps run in order, and only the
// message left at the end is compared.
struct HintCase
{
    const char *what;
    QString initial;
    // "+hint" appends, "-hint" removes, in turn.
    QStringList steps;
    QString expected;
};

// Compares the meta-object itself, so just the base class passes. A qobject_cast would accept each
// derived controller too and couldn't tell a fake from the fallback.
bool isBase(const MVObjectWidgetController *controller)
{
    return controller && controller->metaObject() == &MVObjectWidgetController::staticMetaObject;
}

} // namespace

// The bar's text is a list of hints with the newest first. A lone hint stands without a full stop,
// while several are joined by ". " and end with one. Adding A, B and C gives "C. B. A.", and
// removing C leaves "B. A.". A hint already present isn't repeated, and removing one takes out
// each of its occurrences, so "X. Y. X." becomes "Y".
TEST(MVObjectWidgetControllerTest, StatusBarHints)
{
    const HintCase cases[] = {
        { "append to an empty bar", "", { "+A" }, "A" },
        { "append twice", "", { "+A", "+A" }, "A" },
        { "append and remove", "", { '+' + receiverHint, '-' + receiverHint }, "" },
        { "SPS receiver over shot",
          shotHint,
          { '+' + receiverHint },
          receiverHint + ". " + shotHint + "." },
        { "hint ending with a full stop", "B", { "+A." }, "A. B." },
        { "remove the newer of two", "", { "+A", "+B", "-B" }, "A" },
        { "remove the older of two", "", { "+A", "+B", "-A" }, "B" },
        { "remove the newest of three", "", { "+A", "+B", "+C", "-C" }, "B. A." },
        { "remove a hint shown twice", "X. Y. X.", { "-X" }, "Y" },
        { "remove an absent hint", "A", { "-B" }, "A" },
    };
    MVObjectWidgetController controller(nullptr);
    StatusBar bar;
    controller.setStatusBar(&bar, false);
    for (const HintCase &c : cases) {
        SCOPED_TRACE(c.what);
        // The one controller and bar serve all rows, so the text of the row before has to be
        // replaced first.
        bar.showMessage(c.initial);
        for (const QString &step : c.steps) {
            if (step.startsWith('+'))
                controller.appendStatusBarText(step.mid(1));
            else
                controller.removeStatusBarText(step.mid(1));
        }
        EXPECT_EQ(bar.message(), c.expected);
    }
}

// No fake families are in scope, so this is the fallback: a kind without a factory still gets a
// controller, and callers needn't check for null as long as the kind is valid.
TEST(MVObjectWidgetControllerTest, WithoutFactoriesEveryKindHasABaseController)
{
    FakeMapWindow window;
    MVObjectWidgetController::createControllers(&window);
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(isBase(MVObjectWidgetController::controller(type)));
        EXPECT_EQ(MVObjectWidgetController::controller(type)->parent(), &window);
        if (MVNameSpace::hasCommonSettings(type))
            EXPECT_TRUE(isBase(MVObjectWidgetController::commonController(type)));
        else
            EXPECT_EQ(MVObjectWidgetController::commonController(type), nullptr);
    }
    // None of these is a single known kind: 0 has no bit set, 3 joins two bits, 65536 lies beyond
    // the kinds in use and -1 has all bits set. Lookup gives null and doesn't pick a near match.
    for (int value : { 0, 3, 65536, -1 }) {
        EXPECT_EQ(MVObjectWidgetController::controller(value), nullptr);
        EXPECT_EQ(MVObjectWidgetController::commonController(value), nullptr);
    }
    EXPECT_EQ(MVObjectWidgetController::controller(1)->scene(), window.scene());
    EXPECT_EQ(MVObjectWidgetController::controller(1)->graphicsView(), window.graphicsView());
}

TEST(MVObjectWidgetControllerTest, EmptyPageIsOnePerStackAndKeepsThePageItReplaces)
{
    FakeMapWindow window;
    MVObjectWidgetController::createControllers(&window);
    QStackedWidget *stack = window.settingsStack();
    // A QPointer turns null when its widget is deleted, which is how the case tells a page that
    // was taken out of the stack from one that was destroyed.
    QPointer<QWidget> previous = new QWidget;
    stack->addWidget(previous);
    stack->setCurrentWidget(previous);

    MVObjectWidgetController::commonController(2)->showSettings(stack);
    QWidget *empty = stack->currentWidget();
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty, previous.data());
    EXPECT_EQ(empty->parent(), stack);
    EXPECT_FALSE(previous.isNull());
    EXPECT_EQ(stack->indexOf(previous), -1);
    // Another controller, for another kind, must find the empty page already in the stack and
    // reuse it. If each made its own, pages would pile up and the count would pass 1.
    MVObjectWidgetController::controller(16)->showSettings(stack);
    EXPECT_EQ(stack->currentWidget(), empty);
    EXPECT_EQ(stack->count(), 1);

    QStackedWidget other;
    MVObjectWidgetController::controller(16)->showSettings(&other);
    EXPECT_NE(other.currentWidget(), empty);
    // The page left the stack alive, so the case deletes it itself.
    delete previous;
}

// Calls for all controllers go through the kinds in the order of objectTypes(), first the
// controllers per kind and then the common ones. The expected logs are built from that same list.
TEST(MVObjectWidgetControllerTest, FanOutOrder)
{
    FakeFamilies families(true, false);
    FakeMapWindow window;
    MVObjectWidgetController::createControllers(&window);
    QStringList perKind, common;
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        perKind << QString::number(type);
        if (MVNameSpace::hasCommonSettings(type))
            common << 'c' + QString::number(type);
    }
    const auto expect = [](const QStringList &names, const QString &operation) {
        QStringList log;
        for (const QString &name : names)
            log << name + ':' + operation;
        return log;
    };

    // The log is emptied before each operation, so it holds only the calls of the one being
    // checked.
    families.log.clear();
    MVObjectWidgetController::installControllers(&window, false);
    EXPECT_EQ(families.log, expect(perKind + common, "install0"));
    families.log.clear();
    MVObjectWidgetController::setControllersVisible(true);
    EXPECT_EQ(families.log, expect(perKind + common, "visible1"));
    families.log.clear();
    StatusBar bar;
    MVObjectWidgetController::setStatusBarOfControllers(&bar, false);
    // The status bar goes to the controllers per kind alone. The common ones get none, so they log
    // nothing and their statusBar() stays null.
    EXPECT_EQ(families.log, expect(perKind, "mode0"));
    EXPECT_EQ(MVObjectWidgetController::controller(8)->statusBar(), &bar);
    EXPECT_EQ(MVObjectWidgetController::commonController(8)->statusBar(), nullptr);
    families.log.clear();
    MVObjectWidgetController::setControllerVisible(2, false);
    MVObjectWidgetController::setControllerVisible(16, true);
    MVObjectWidgetController::activateMode(1024, true);
    MVObjectWidgetController::activateMode(3, true);
    MVObjectWidgetController::setControllerVisible(65536, true);
    // Kind 2 has common settings and is logged twice, kind 16 has none and is logged once.
    // Activating a mode reaches only the controller of the kind, and the values 3 and 65536 have
    // no controller and leave no entry.
    EXPECT_EQ(families.log,
              QStringList({ "2:visible0", "c2:visible0", "16:visible1", "1024:mode1" }));
}

TEST(MVObjectWidgetControllerTest, RegistriesForgetAWindowThatIsGone)
{
    FakeFamilies families(true, false);
    // Made on the heap so that it can be destroyed in the middle of the case.
    auto *first = new FakeMapWindow;
    MVObjectWidgetController::createControllers(first);
    delete first;
    EXPECT_EQ(MVObjectWidgetController::controller(1), nullptr);
    EXPECT_EQ(MVObjectWidgetController::commonController(2), nullptr);
    // Nothing is compared here; the call just has to get through registries whose controllers are
    // gone without touching them.
    MVObjectWidgetController::setControllersVisible(false);

    FakeMapWindow second;
    MVObjectWidgetController::createControllers(&second);
    families.log.clear();
    MVObjectWidgetController::setControllerVisible(2, true);
    // Exactly one entry per registry shows that no controller of the first window is still being
    // called.
    EXPECT_EQ(families.log, QStringList({ "2:visible1", "c2:visible1" }));
    EXPECT_EQ(MVObjectWidgetController::controller(2)->parent(), &second);
}

TEST(MVObjectWidgetControllerTest, ScopedRegistrationPutsThePreviousFactoryBack)
{
    {
        // The families are declared first and so destroyed last, after the window and its
        // controllers. Leaving the block puts the earlier factories back, but controllers are made
        // anew only by the next createControllers.
        FakeFamilies families(true, false);
        FakeMapWindow window;
        MVObjectWidgetController::createControllers(&window);
        EXPECT_FALSE(isBase(MVObjectWidgetController::controller(4)));
    }
    FakeMapWindow window;
    MVObjectWidgetController::createControllers(&window);
    EXPECT_TRUE(isBase(MVObjectWidgetController::controller(4)));
    EXPECT_TRUE(isBase(MVObjectWidgetController::commonController(4)));
}

// The cases of one process share the registries: the program's families, once they go, leave
// what was there before them.
TEST(MVObjectWidgetControllerTest, ProgramFamiliesLeaveTheRegistriesAsTheyFoundThem)
{
    // These fakes are the state that has to come back, which makes a leftover of the program's
    // families easy to tell apart.
    FakeFamilies families(true, true);
    FakeMapWindow window;
    {
        ProgramFamilies program;
        // The real pages reach for the trace and project singletons, which later cases make anew.
        const std::shared_ptr<void> singletons(nullptr, [](void *) {
            // A shared_ptr calls its deleter even for a null pointer, so this runs when the block
            // ends, also after an exception. Being declared after the program's families, it runs
            // before they go.
            TDTraceManager::deleteInstance();
            HubObjectManager::deleteInstance();
        });
        MVObjectWidgetController::createControllers(&window);
        MVEditMode::createModes(window.scene());
        // Proves that the program's families really had taken over inside the block; otherwise the
        // checks after it would pass without showing anything.
        EXPECT_TRUE(qobject_cast<MVGridWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::GridObject)));
        EXPECT_TRUE(qobject_cast<MVActiveTraceMode *>(MVEditMode::mode(MVActiveTraceMode::Id)));
        EXPECT_NE(MVEditMode::mode(MVEditMode::ZoomMode), nullptr);
        EXPECT_NE(MVGeometryAttributesTools::instance(), nullptr);
    }
    // The registries are filled again for the same window and scene, now from the factories that
    // were put back.
    MVObjectWidgetController::createControllers(&window);
    MVEditMode::createModes(window.scene());
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(qobject_cast<FakeController *>(MVObjectWidgetController::controller(type)));
        if (MVNameSpace::hasCommonSettings(type)) {
            EXPECT_TRUE(
                qobject_cast<FakeController *>(MVObjectWidgetController::commonController(type)));
        }
    }
    EXPECT_TRUE(qobject_cast<FakeMode *>(MVEditMode::mode(MVActiveTraceMode::Id)));
    // The fakes bring no zoom mode, so a mode found here could only be left over from the block
    // above.
    EXPECT_EQ(MVEditMode::mode(MVEditMode::ZoomMode), nullptr);
    EXPECT_EQ(MVGeometryAttributesTools::instance(), nullptr);
}
