// The real help viewer (Qt Assistant) on an X display: run by CTest under xvfb-run.
#include <helpprocess.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A language, the title its collection gives the viewer, and the page the viewer is left on.
struct ViewerLanguage
{
    int language;
    const char *title;
    const char *lastPage;
};

// Russian first, then English, as a user who switches the language meets them.
const ViewerLanguage Languages[] = {
    { 2, "Справка Velmora QC", "map_window/map_window.html" },
    { 1, "Velmora QC Help", "sps_window/sps_window.html" },
};

// The pages the windows' help commands ask for besides the contents, "index.html", which
// F1 opens and the viewer starts on.
const char *const WindowPages[] = {
    "main_window/main_window_structure.html",
    "seismogram_window/seismogram_window.html",
    "map_window/map_window.html",
    "sps_window/sps_window.html",
    "tech_supp/Velmora-QC_techsupp.html",
};

// The names of the windows on the display.
QString windowTree()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-tree") });
    xwininfo.waitForFinished();
    return QString::fromUtf8(xwininfo.readAllStandardOutput());
}

// What became of the viewer's process, for a failure's message: once in a full run the English
// viewer mapped no window in three minutes, and the display alone could not tell why.
QString viewerState()
{
    QProcess *process = HelpProcess::instance()->process();
    return QStringLiteral("viewer state %1, exit status %2, exit code %3, error \"%4\"\n%5")
        .arg(process->state())
        .arg(process->exitStatus())
        .arg(process->exitCode())
        .arg(process->errorString(), QString::fromLocal8Bit(process->readAllStandardError()));
}

QImage grabScreen(const QString &fileName)
{
    QProcess grab;
    grab.start(QStringLiteral(HELP_SCREEN_GRAB), { fileName });
    if (!grab.waitForFinished() || grab.exitCode() != 0)
        return QImage();
    return QImage(fileName);
}

bool hasSeveralColours(const QImage &image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

// The viewer keeps its settings and cache in the home and XDG folders: a temporary set keeps
// the user's own viewer untouched and every run alike.
class HelpViewer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display (xvfb-run is missing)";
        if (!QFileInfo(HelpProcess::program()).isExecutable())
            GTEST_SKIP() << "no help viewer " << qPrintable(HelpProcess::program());
        if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
            GTEST_SKIP() << "xwininfo is missing";
        ASSERT_TRUE(m_home.isValid());
        const QDir home(m_home.path());
        setVariable("HOME", home.path());
        setVariable("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
        setVariable("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")));
        setVariable("XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache")));
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(home.mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setVariable("XDG_RUNTIME_DIR", runtime);
        // The viewer shows on the display, not off the screen.
        setVariable("QT_QPA_PLATFORM", QString());
        // A loaded machine starts the viewer slowly, and it drops what it is sent meanwhile.
        HelpProcess::setStartupMsecs(10000);
    }

    void TearDown() override
    {
        HelpProcess::close();
        HelpProcess::setLanguageSource(nullptr);
        HelpProcess::setStartupMsecs(-1);
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }

    void setVariable(const char *name, const QString &value)
    {
        if (!m_saved.contains(name))
            m_saved.insert(name, qgetenv(name));
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }

    QTemporaryDir m_home;
    QMap<QByteArray, QByteArray> m_saved;
};

TEST_F(HelpViewer, ShowsEachWindowsPageInBothLanguagesAndEndsOnClose)
{
    const QString grab = QDir(m_home.path()).filePath(QStringLiteral("grab.png"));
    QImage shown;
    // The screen once the viewer has drawn what it was asked for: three grabs in a row agree
    // (a loaded machine can stall a page half drawn for the time of one grab) and differ from
    // what it showed before.
    const auto waitForNewPicture = [&] {
        QImage previous;
        int agreeing = 0;
        const bool drawn = QTest::qWaitFor(
            [&] {
                const QImage image = grabScreen(grab);
                agreeing = !image.isNull() && image == previous ? agreeing + 1 : 0;
                previous = image;
                return agreeing >= 2 && hasSeveralColours(image) && image != shown;
            },
            60000);
        if (drawn)
            shown = previous;
        else
            // What the screen showed at the end, for the failure's message to point at.
            previous.save(QDir(QStringLiteral(HELP_PICTURE_FOLDER))
                              .filePath(QStringLiteral("help-viewer-not-drawn.png")));
        return drawn;
    };
    for (const ViewerLanguage &viewerLanguage : Languages) {
        const int language = viewerLanguage.language;
        const QString lang = HelpProcess::languageFolderCode(language).toLower();
        const QString title = QString::fromUtf8(viewerLanguage.title);
        ASSERT_TRUE(HelpProcess::hasCollection(language)) << qPrintable(lang);
        HelpProcess::setLanguageSource([language] { return language; });

        HelpProcess::instance()->showPage(QStringLiteral("index.html"));
        // A viewer started while the whole suite runs beside it can take over a minute to map.
        ASSERT_TRUE(QTest::qWaitFor([&] { return windowTree().contains(title); }, 180000))
            << qPrintable(title) << "\n"
            << qPrintable(windowTree()) << qPrintable(viewerState());
        ASSERT_TRUE(waitForNewPicture())
            << qPrintable(lang) << ": the contents; the screen is in help-viewer-not-drawn.png";

        // One page at a time: the viewer reads its commands as they come.
        QStringList pages;
        for (const char *page : WindowPages) {
            if (qstrcmp(page, viewerLanguage.lastPage) != 0)
                pages.append(QString::fromLatin1(page));
        }
        pages.append(QString::fromLatin1(viewerLanguage.lastPage));
        for (const QString &page : pages) {
            HelpProcess::instance()->showPage(page);
            ASSERT_TRUE(waitForNewPicture()) << qPrintable(lang + QStringLiteral(": ") + page)
                                             << "; the screen is in help-viewer-not-drawn.png";
            const QString picture = QDir(QStringLiteral(HELP_PICTURE_FOLDER))
                                        .filePath(QStringLiteral("help-viewer-%1-%2.png")
                                                      .arg(lang, QFileInfo(page).completeBaseName()));
            EXPECT_TRUE(shown.save(picture)) << qPrintable(picture);
        }
        EXPECT_EQ(HelpProcess::instance()->process()->state(), QProcess::Running)
            << qPrintable(lang);

        HelpProcess::close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !windowTree().contains(title); }, 30000))
            << qPrintable(title);
    }
}

} // namespace
