// Saves the real-time monitoring parameters dialog, the main window while a file is taken in
// (its stage in the status bar), the pending-files question, the count of the monitor's messages
// and their list, in English and in Russian, as PNG files into the current folder. Run it by hand
// under xvfb-run -a; not a test.
#include "monitorfixture.h"
#include "russiantranslation.h"

#include <ssrealtimemonitoringparametersdialog.h>
#include <ssrealtimemonitormessages.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

#include <cstdio>

namespace {

void save(QWidget *widget, const char *file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    widget->grab().save(QString::fromLatin1(file));
    std::printf("%s\n", file);
}

// Shows the question as the user sees it, saves it and answers Yes.
class GrabbingPrompter : public ScriptedPrompter
{
public:
    QMessageBox::StandardButton question(QWidget *parent, const QString &title,
                                         const QString &text,
                                         QMessageBox::StandardButtons buttons) override
    {
        QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
        box.show();
        save(&box, "monitoring-pending-question.png");
        return QMessageBox::Yes;
    }
};

class MonitorScreenshots : public MonitorTest
{
protected:
    void SetUp() override { setUpProject(true); }
};

} // namespace

TEST_F(MonitorScreenshots, Grab)
{
    SSRealTimeMonitoringParameters parameters = monitor->parameters();
    parameters.setStorageMaximumSize(10 * 1048576LL);
    monitor->setParameters(parameters);
    {
        SSRealTimeMonitoringParametersDialog dialog(window);
        dialog.setWindowTitle(QStringLiteral("Real-time Monitoring Parameters"));
        dialog.setParameters(parameters);
        dialog.show();
        save(&dialog, "monitoring-parameters.png");
    }
    QAction *toggle = action(QStringLiteral("Real-time Monitoring"));
    toggle->setChecked(true);
    drop(QStringLiteral("shot0001.sgy"), segyShot(1, 600));
    ASSERT_TRUE(monitor->isBusy());
    save(window, "monitoring-stage.png");
    ASSERT_TRUE(runUntilIdle());
    drop(QStringLiteral("shot0002.sgy"), segyShot(2, 1400));
    drop(QStringLiteral("shot0003.sgy"), segyShot(3, 1400));
    ASSERT_TRUE(runUntilIdle());
    ASSERT_EQ(warnings.size(), 1);
    GrabbingPrompter prompter;
    Prompter::setInstance(&prompter);
    toggle->setChecked(true);
    Prompter::setInstance(&m_environment.prompter);
    ASSERT_TRUE(runUntilIdle());
    save(window, "monitoring-window.png");

    drop(QStringLiteral("notes.txt"), "field notes\n");
    ASSERT_TRUE(runUntilIdle());
    drop(QStringLiteral("shot0004.sgy"), segyShot(4, 10).chopped(100));
    ASSERT_TRUE(runUntilIdle());
    save(window, "monitoring-messages-count.png");
    auto *messages = window->findChild<SSRealTimeMonitorMessages *>();
    ASSERT_TRUE(messages);
    messages->click();
    save(messages->listWindow(), "monitoring-messages-list.png");
}

// The notes of skipped field files under Russian, the field-file reader's reasons among them.
TEST_F(MonitorScreenshots, GrabRussianMessages)
{
    RussianTranslation russian;
    ASSERT_TRUE(russian.missing().isEmpty());
    monitor->start();
    drop(QStringLiteral("notes.txt"), "field notes\n");
    ASSERT_TRUE(runUntilIdle());
    drop(QStringLiteral("rec.016"), fieldFile(16).left(200));
    ASSERT_TRUE(runUntilIdle());
    auto *messages = window->findChild<SSRealTimeMonitorMessages *>();
    ASSERT_TRUE(messages);
    messages->click();
    messages->listWindow()->resize(1560, 260);
    save(messages->listWindow(), "monitoring-messages-list-ru.png");
}
