/*
 * Drives the job editor dialog through its child widgets, looked up by object name, and checks
 * both what the widgets show and the procedure objects behind them. A test chooses a template,
 * clicks the add button, then compares the list texts with dialog.procedures(). Editing parameters
 * would open a second dialog; a runner installed before each test takes its place, counts the
 * calls and lets the test act as the user. The last test looks at that second dialog by itself,
 * without the fixture.
 */
#include "jaanprocedure.h"
#include "jagcprocedure.h"
#include "jagcprocedureparameters.h"
#include "jbpfprocedure.h"
#include "jbpfprocedureparameters.h"
#include "jbpfprocedureparameterswidget.h"
#include "jprocedureparametersdialog.h"
#include "jproceduresdialog.h"
#include "xdialog.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// A new fixture object is built for each test, so the dialog, the run count and the answer start
// fresh and no test sees another's job.
class JobEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The runner stands in for showing the dialog, so no test waits for a user. With no answer
        // set it acts as Cancel; calling an empty std::function would throw.
        dialog.setParametersDialogRunner([this](JProcedureParametersDialog *d) {
            ++parametersDialogRuns;
            return answerParameters ? answerParameters(d) : int(QDialog::Rejected);
        });
    }
    // Deletes the procedures still in the job. A test that passes its own procedures to the dialog
    // therefore must not delete them as well.
    void TearDown() override { qDeleteAll(dialog.procedures()); }

    // A missing child is recorded as a failure and null is still returned. ASSERT cannot be used
    // here because it returns without a value.
    template<class T = QToolButton> T *button(const char *name) const
    {
        T *b = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(b) << name;
        return b;
    }
    QListWidget *list() const { return button<QListWidget>("listWidgetJob"); }
    QTreeWidget *tree() const { return button<QTreeWidget>("treeWidgetTemplates"); }

    QTreeWidgetItem *templateItem(const QString &text) const
    {
        // The procedure names sit two levels below the single top item, so a search without the
        // recursive flag would not reach them.
        const QList<QTreeWidgetItem *> found =
            tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void add(const QString &name)
    {
        // Choosing the template has to come first: it is what enables the button, and click() on a
        // disabled button does nothing.
        tree()->setCurrentItem(templateItem(name));
        button("toolButtonAdd")->click();
    }
    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // Enabled state of parameters, remove, clear, up, down and reset, in that order.
    QString enabledButtons() const
    {
        // One character stands for each button, so a whole state compares as one string: "111011"
        // means that up alone is disabled.
        QString s;
        for (const char *name : { "toolButtonParameters", "toolButtonRemove", "toolButtonClear",
                                  "toolButtonUp", "toolButtonDown" })
            s += button(name)->isEnabled() ? '1' : '0';
        // Reset is a QPushButton, which the default QToolButton lookup used in the loop would not
        // find.
        s += button<QPushButton>("pushButtonReset")->isEnabled() ? '1' : '0';
        return s;
    }

    JProceduresDialog dialog;
    int parametersDialogRuns = 0;
    std::function<int(JProcedureParametersDialog *)> answerParameters;
};

// These texts are matched exactly against the template tree and the job list, so any change of a
// letter must be made on both sides.
const QString agcName = QStringLiteral("Automatic Gain Control");
const QString danName = QStringLiteral("Dynamic Ampitudes Normalization");
const QString aanName = QStringLiteral("Average Amplitudes Normalization");
const QString bpfName = QStringLiteral("Band-Pass Filter");

} // namespace

TEST_F(JobEditorTest, FormAndTemplateTree)
{
    EXPECT_EQ(dialog.size(), QSize(567, 398));
    EXPECT_EQ(tree()->headerItem()->text(0), QStringLiteral("Procedures Templates"));
    // ASSERT stops the test here, since the lines below use the item without a null check.
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem *top = tree()->topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("Single-channel procedures"));
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->text(0), QStringLiteral("Amplitudes control"));
    EXPECT_EQ(top->child(1)->text(0), QStringLiteral("Filtering"));
    QStringList amplitudes;
    for (int i = 0; i < top->child(0)->childCount(); ++i)
        amplitudes << top->child(0)->child(i)->text(0);
    EXPECT_EQ(amplitudes, QStringList({ agcName, danName, aanName }));
    EXPECT_EQ(top->child(1)->child(0)->text(0), bpfName);
    EXPECT_TRUE(top->isExpanded() && top->child(0)->isExpanded() && top->child(1)->isExpanded());

    const char *tips[][2] = { { "toolButtonParameters", "Edit Parameters..." },
                              { "toolButtonRemove", "Remove Procedure" },
                              { "toolButtonClear", "Clear Job" },
                              { "toolButtonUp", "Move Up Procedure" },
                              { "toolButtonDown", "Move Down Procedure" },
                              { "toolButtonAdd", "Add Procedure" } };
    for (const auto &t : tips) {
        QToolButton *b = button(t[0]);
        EXPECT_EQ(b->toolTip(), QLatin1String(t[1]));
        EXPECT_FALSE(b->isEnabled()) << t[0];
        EXPECT_TRUE(b->text().isEmpty());
        // The add button shows an arrow instead of an icon, which is checked after the loop.
        if (qstrcmp(t[0], "toolButtonAdd") != 0) {
            EXPECT_FALSE(b->icon().isNull()) << t[0];
        }
    }
    EXPECT_EQ(button("toolButtonAdd")->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(enabledButtons(), QStringLiteral("000000"));
}

TEST_F(JobEditorTest, AddIsUsableOnlyOnAProcedureTemplate)
{
    QToolButton *addButton = button("toolButtonAdd");
    // A group heading can be current too, but it names no procedure to add.
    tree()->setCurrentItem(templateItem(QStringLiteral("Amplitudes control")));
    EXPECT_FALSE(addButton->isEnabled());
    button("toolButtonAdd")->click(); // disabled: nothing
    tree()->setCurrentItem(templateItem(bpfName));
    EXPECT_TRUE(addButton->isEnabled());
    tree()->setCurrentItem(nullptr);
    EXPECT_FALSE(addButton->isEnabled());
    // Also proves that the click on the disabled button above added nothing.
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(JobEditorTest, AddingBandPassTwiceGivesIndependentProcedures)
{
    add(bpfName);
    EXPECT_EQ(list()->currentRow(), 0);
    add(bpfName);
    // New entries go to the end and the current row stays where it was; only the first one, added
    // to an empty list, becomes current by being added.
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(entries(), QStringList({ bpfName, bpfName }));
    const JProcedures job = dialog.procedures();
    ASSERT_EQ(job.size(), 2);
    EXPECT_NE(job[0], job[1]);
    auto *first = static_cast<JBpfProcedure *>(job[0]);
    auto *second = static_cast<JBpfProcedure *>(job[1]);
    EXPECT_EQ(first->bpfParameters()->polygon(), JBpfProcedureParameters::defaultPolygon());
    // Changing the first filter and then finding the default in the second shows that the two do
    // not share one parameters object.
    first->bpfParameters()->setPolygon(QVector<QPointF>({ { 1, 1 }, { 2, 0 } }));
    EXPECT_EQ(second->bpfParameters()->polygon(), JBpfProcedureParameters::defaultPolygon());
}

TEST_F(JobEditorTest, EnablingRules)
{
    add(agcName);
    add(aanName);
    add(bpfName);
    struct Case
    {
        int row;
        const char *enabled; // parameters, remove, clear, up, down, reset
    };
    // Row 0 cannot move up and row 2 cannot move down. Row 1 is the average normalization, which
    // has no parameters to edit. With no current row, clear and reset remain, because they act on
    // the whole job.
    const Case cases[] = { { 0, "111011" }, { 1, "011111" }, { 2, "111101" }, { -1, "001001" } };
    for (const Case &c : cases) {
        list()->setCurrentRow(c.row);
        EXPECT_EQ(enabledButtons(), QLatin1String(c.enabled)) << c.row;
    }
}

TEST_F(JobEditorTest, MovingRemovingAndClearing)
{
    add(agcName);
    add(danName);
    add(bpfName);
    list()->setCurrentRow(2);
    EXPECT_FALSE(button("toolButtonDown")->isEnabled());
    EXPECT_TRUE(button("toolButtonUp")->isEnabled());
    button("toolButtonUp")->click();
    EXPECT_EQ(entries(), QStringList({ agcName, bpfName, danName }));
    // Looks at the job itself, so that a move which reordered the texts but not the procedures
    // would be noticed.
    EXPECT_EQ(dialog.procedures()[1]->type(), JProcedure::BpfType);
    // The current row follows the moved entry, from 2 to 1 here and back to 2 below, so repeated
    // clicks keep moving the same procedure.
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_TRUE(button("toolButtonDown")->isEnabled());
    EXPECT_TRUE(button("toolButtonUp")->isEnabled());
    button("toolButtonDown")->click();
    EXPECT_EQ(entries(), QStringList({ agcName, danName, bpfName }));
    EXPECT_EQ(list()->currentRow(), 2);

    // Removing the last entry leaves none current; removing the first makes the next current.
    button("toolButtonRemove")->click();
    EXPECT_EQ(entries(), QStringList({ agcName, danName }));
    EXPECT_EQ(list()->currentRow(), -1);
    list()->setCurrentRow(0);
    button("toolButtonRemove")->click();
    EXPECT_EQ(entries(), QStringList({ danName }));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(dialog.procedures().size(), 1);

    button("toolButtonClear")->click();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(dialog.procedures().isEmpty());
    EXPECT_EQ(enabledButtons(), QStringLiteral("000000"));
}

TEST_F(JobEditorTest, SetProceduresShowsTheJob)
{
    JProcedures job;
    // The order differs from that of the templates, so the list has to follow the job that was
    // passed in.
    job << new JAanProcedure << new JAgcProcedure;
    dialog.setProcedures(job);
    EXPECT_EQ(entries(), QStringList({ aanName, agcName }));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(dialog.procedures() == job);
    // Equality of jobs compares contents and would also hold for a clone; comparing the pointers
    // tells the two apart.
    EXPECT_EQ(dialog.procedures()[0], job[0]); // shared, not copied
    EXPECT_EQ(enabledButtons(), QStringLiteral("011011"));
}

TEST_F(JobEditorTest, AverageNormalisationOpensNoParameters)
{
    add(aanName);
    // The signal is emitted directly, without mouse events. This way in does not pass through the
    // parameters button, so its disabled state alone would not stop a dialog from opening.
    emit list()->itemDoubleClicked(list()->item(0));
    button("toolButtonParameters")->click();
    EXPECT_EQ(parametersDialogRuns, 0);
}

TEST_F(JobEditorTest, EditingABandPassFilter)
{
    add(agcName);
    add(bpfName);
    list()->setCurrentRow(1);
    // The pointer is kept through both edits below, which shows that accepted values are stored in
    // this same object.
    auto *bpf = static_cast<JBpfProcedure *>(dialog.procedures()[1]);

    QSize size;
    QString title;
    // The answer captures local variables by reference, so it may run only while this test body is
    // active.
    answerParameters = [&](JProcedureParametersDialog *d) {
        size = d->size();
        title = d->windowTitle();
        return int(QDialog::Rejected);
    };
    button("toolButtonParameters")->click();
    EXPECT_EQ(parametersDialogRuns, 1);
    EXPECT_EQ(size, QSize(616, 375));
    EXPECT_EQ(title, QStringLiteral("Band-Pass Filter Parameters"));
    // The dialog was rejected, so the filter must be as it was.
    EXPECT_EQ(bpf->bpfParameters()->polygon(), JBpfProcedureParameters::defaultPolygon());

    // OK stores what the editor shows: a new maximum frequency drops the vertex at 100 Hz.
    answerParameters = [&](JProcedureParametersDialog *d) {
        auto *editor = dynamic_cast<JBpfProcedureParametersWidget *>(d->widget());
        EXPECT_TRUE(editor);
        // The editor asks for the frequency in a dialog of its own. This inner runner enters 100
        // and accepts, and the outer answer then accepts the editor as a whole.
        editor->setDialogRunner([](QDialog *x) {
            static_cast<XDialog *>(x)->setValue(100);
            return int(QDialog::Accepted);
        });
        editor->findChild<QPushButton *>(QStringLiteral("pushButtonMaximumFrequency"))->click();
        return int(QDialog::Accepted);
    };
    emit list()->itemDoubleClicked(list()->item(1));
    EXPECT_EQ(parametersDialogRuns, 2);
    EXPECT_EQ(bpf->bpfParameters()->maximumFrequency(), 100.0);
    // The default band has vertices at 4, 8, 80 and 100 Hz. The last one lies exactly on the new
    // maximum of 100 and goes, so a vertex has to lie below the maximum to stay.
    EXPECT_EQ(bpf->bpfParameters()->polygon(),
              QPolygonF(QVector<QPointF>({ { 4, 0 }, { 8, 1 }, { 80, 1 } })));

    // The gain control's dialog keeps the default size.
    list()->setCurrentRow(0);
    answerParameters = [&](JProcedureParametersDialog *d) {
        size = d->size();
        return int(QDialog::Rejected);
    };
    button("toolButtonParameters")->click();
    EXPECT_EQ(size, QSize(308, 150));
}

TEST_F(JobEditorTest, ResetRestoresBandsButKeepsTheirMaximumFrequency)
{
    add(bpfName);
    add(agcName);
    auto *bpf = static_cast<JBpfProcedure *>(dialog.procedures()[0]);
    auto *agc = static_cast<JAgcProcedure *>(dialog.procedures()[1]);
    // All values set here differ from the defaults, so that each one restored or kept by the reset
    // can be seen.
    bpf->bpfParameters()->setMaximumFrequency(500);
    bpf->bpfParameters()->setPolygon(QVector<QPointF>({ { 1, 1 }, { 2, 0 } }));
    agc->agcParameters()->setOperatorsLength(999);
    button<QPushButton>("pushButtonReset")->click();
    EXPECT_EQ(bpf->bpfParameters()->polygon(), JBpfProcedureParameters::defaultPolygon());
    EXPECT_EQ(bpf->bpfParameters()->maximumFrequency(), 500.0);
    EXPECT_EQ(agc->agcParameters()->operatorsLength(), 200);
    // Reset changes parameters, not the job: the entries and their order stay.
    EXPECT_EQ(entries(), QStringList({ bpfName, agcName }));

    // The parameters dialog's Reset shows the editor's defaults, 250 Hz included.
    list()->setCurrentRow(0);
    answerParameters = [&](JProcedureParametersDialog *d) {
        // This button acts on the editor inside the dialog; the values reach the procedure through
        // the accepted result.
        d->findChild<QPushButton *>(QStringLiteral("pushButtonReset"))->click();
        return int(QDialog::Accepted);
    };
    button("toolButtonParameters")->click();
    // The job's own Reset left 500 in place above, while this way the maximum frequency goes back
    // to its default as well.
    EXPECT_EQ(bpf->bpfParameters()->maximumFrequency(), 250.0);
}

TEST(JProcedureParametersDialog, FormAndHostedEditor)
{
    JProcedureParametersDialog dialog;
    EXPECT_EQ(dialog.size(), QSize(308, 150));
    for (const char *name : { "widget", "pushButtonReset", "pushButton", "pushButton_2" })
        EXPECT_TRUE(dialog.findChild<QWidget *>(QLatin1String(name))) << name;
    // QPointer turns null when its object is destroyed, which is how the test can see the first
    // editor go.
    QPointer<JProcedureParametersWidget> first = new JBpfProcedureParametersWidget;
    dialog.setWidget(first);
    // The editor becomes a child of the placeholder widget, so it is destroyed along with the
    // dialog.
    EXPECT_EQ(first->parentWidget(), dialog.findChild<QWidget *>(QStringLiteral("widget")));
    auto *second = new JBpfProcedureParametersWidget;
    dialog.setWidget(second);
    // The replaced editor is gone as soon as setWidget returns; no event loop runs here that could
    // carry out a delayed deletion.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(dialog.widget(), second);
}
