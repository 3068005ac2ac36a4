/*
 * Runs one external help viewer and steers it with command lines on its standard input. A page
 * request leaves one pending command and starts the viewer if it is not running; the command is
 * written at once or when the start-up timer fires, so a newer request replaces an unsent one. The
 * holder is created on first use and destroyed on closing, while the language source, program and
 * start-up time are static and carry over to the next holder.
 */
#include "helpprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QtDebug>

namespace {

HelpProcess *s_instance = nullptr;
std::function<int()> s_languageSource;
QString s_program;
// Measured: commands sent a second after the start were lost, three seconds after it were shown.
const int DefaultStartupMsecs = 3000;
// Negative stands for the default. Zero is a real setting: the timer then fires as soon as the
// event loop runs.
int s_startupMsecs = -1;

// Bounds both the wait for the viewer's start and the wait for its end; each blocks the calling
// thread.
const int WaitMsecs = 30000;

// The program's environment with the locale of the help's language (1 English, 2 Russian):
// the viewer's own menus and dialogs follow its locale.
QProcessEnvironment viewerEnvironment(int language)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables, so an inherited locale does
    // not win. Any language but 2 gets the English locale.
    environment.insert(QStringLiteral("LC_ALL"), language == 2 ? QStringLiteral("ru_RU.UTF-8")
                                                               : QStringLiteral("en_US.UTF-8"));
    return environment;
}

} // namespace

HelpProcess::HelpProcess()
    : m_process(new QProcess)
    , m_startup(new QTimer(this))
{
    m_startup->setSingleShot(true);
    connect(m_startup, &QTimer::timeout, this, &HelpProcess::sendPending);
}

HelpProcess::~HelpProcess()
{
    // The process has no parent, so it is deleted by hand; the timer is a child of the holder and
    // goes with it.
    delete m_process;
}

HelpProcess *HelpProcess::instance()
{
    if (!s_instance)
        s_instance = new HelpProcess;
    return s_instance;
}

void HelpProcess::close()
{
    deleteInstance();
}

void HelpProcess::deleteInstance()
{
    if (!s_instance)
        return;
    QProcess *process = s_instance->m_process;
    // Destroying a QProcess kills a program that is still running, so the viewer is first asked to
    // end and given up to 30 seconds for it.
    if (process->state() == QProcess::Running) {
        process->terminate();
        process->waitForFinished(WaitMsecs);
    }
    delete s_instance;
    // Without this, instance() would hand out the deleted holder.
    s_instance = nullptr;
}

void HelpProcess::setLanguageSource(const std::function<int()> &source)
{
    s_languageSource = source;
}

void HelpProcess::setProgram(const QString &program)
{
    s_program = program;
}

void HelpProcess::setStartupMsecs(int msecs)
{
    s_startupMsecs = msecs;
}

QString HelpProcess::program()
{
    if (!s_program.isEmpty())
        return s_program;
    return QLibraryInfo::location(QLibraryInfo::BinariesPath) + QLatin1String("/assistant");
}

QString HelpProcess::helpNamespace()
{
    return QStringLiteral("org.velmora.velmoraqc");
}

QString HelpProcess::languageFolderCode(int language)
{
    switch (language) {
    case 1:
        return QStringLiteral("Eng");
    case 2:
        return QStringLiteral("Rus");
    default:
        return QString();
    }
}

QString HelpProcess::collectionFile(const QString &lang)
{
    // Relative to the executable: a program in /opt/app/bin looks for
    // /opt/app/doc/velmoraqc-eng.qhc, with the ".." folded away by cleanPath().
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../doc/velmoraqc-%1.qhc").arg(lang));
}

bool HelpProcess::hasCollection(int language)
{
    // A language other than 1 or 2 has an empty code, so the name looked for is velmoraqc-.qhc.
    return QFileInfo::exists(collectionFile(languageFolderCode(language).toLower()));
}

QProcess *HelpProcess::process() const
{
    return m_process;
}

void HelpProcess::showPage(const QString &page)
{
    // Asked anew on each request; a running viewer keeps the collection and locale it was started
    // with.
    const int language = s_languageSource ? s_languageSource() : 0;
    // A language without its own help reads the English one rather than a missing file.
    const int shown = !hasCollection(language) && hasCollection(1) ? 1 : language;
    const QString lang = languageFolderCode(shown).toLower();
    // The viewer reads its commands by line.
    m_pending = QStringLiteral("setSource qthelp://%1/doc/%2/%3\n")
                    .arg(helpNamespace(), lang, page)
                    .toLocal8Bit();
    // The first command goes out right after the start, as the viewer takes that one. Requests
    // made while the timer runs just replace the pending command, and the timeout sends the last
    // of them.
    if (m_process->state() != QProcess::Running) {
        start(shown);
        sendPending();
    } else if (!m_startup->isActive()) {
        sendPending();
    }
}

void HelpProcess::start(int language)
{
    const QString lang = languageFolderCode(language).toLower();
    m_process->setProcessEnvironment(viewerEnvironment(language));
    const QStringList arguments = { QStringLiteral("-collectionFile"), collectionFile(lang),
                                    QStringLiteral("-enableRemoteControl") };
    m_process->start(program(), arguments, QIODevice::ReadWrite);
    // Waiting here lets showPage() write its command straight after the start. On failure the
    // timer stays off and the command stays pending until the next request overwrites it.
    if (!m_process->waitForStarted(WaitMsecs)) {
        qWarning() << "The help viewer" << program()
                   << "did not start:" << m_process->errorString();
        return;
    }
    m_startup->start(s_startupMsecs < 0 ? DefaultStartupMsecs : s_startupMsecs);
}

void HelpProcess::sendPending()
{
    if (m_pending.isEmpty() || m_process->state() != QProcess::Running)
        return;
    m_process->write(m_pending);
    // Emptied once written, so the timeout sends nothing unless another request has come in since.
    m_pending.clear();
}
