/*
 * Checks that a number in a Russian message picks the right noun form, and that a failed import is
 * labelled as an error just once in the log. The first test only asks the catalogues for texts,
 * while the second runs an importer on a worker thread and reads what the log widget shows. Both
 * keep the translations installed through a RussianTranslation object and stop at once if it
 * reports a missing one, since untranslated English would make the comparisons meaningless.
 */
#include "mainwindowfixture.h"
#include "russiantranslation.h"

#include <exeexecutablethread.h>
#include <exemessage.h>
#include <hubdatasetsimporter.h>
#include <hubsegyfunctions.h>
#include <messageviewerwidget.h>

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTextEdit>

// A count before a noun takes the Russian form of its number: one, few (2 to 4, 22 ...) or many
// (5 to 20, 11 to 14, 25 ...), as the loaded catalogue gives them.
TEST(RussianCounts, NounsTakeTheFormOfTheirNumber)
{
    RussianTranslation russian;
    ASSERT_TRUE(russian.missing().isEmpty()) << qPrintable(russian.missing().join(", "));
    // Context and source text together are the look-up key, so this has to match the translated
    // string character for character. A text that is not found comes back in English and fails the
    // check.
    const char *const headers =
        "Wrong file length: the binary header counts %n extended text headers, which revision 0 "
        "does not define; the file's length fits neither";
    const struct
    {
        const char *context;
        const char *source;
        int n;
        // A fragment the translated text must contain, with the count already filled in but %1 and
        // %2 still in place.
        const char *says;
    } cases[] = {
        { "SegyFileHeader", headers, 1, "указан 1 дополнительный текстовый заголовок, которого" },
        { "SegyFileHeader", headers, 2, "указаны 2 дополнительных текстовых заголовка, которых" },
        { "SegyFileHeader", headers, 5, "указано 5 дополнительных текстовых заголовков, которых" },
        { "SegyFileHeader", headers, 21, "указан 21 дополнительный текстовый заголовок" },
        { "SegyFileHeader", headers, 12, "указано 12 дополнительных текстовых заголовков" },
        { "HubSegyFunctions", "More than %n traces", 2147483647, "Больше 2147483647 трасс" },
        { "HubSpsImporter", "%n points of file '%1' share their coordinates with other points.", 3,
          "3 пикета файла «%1» имеют те же координаты" },
        { "HubSpsImporter", "%n points of file '%1' share their coordinates with other points.",
          1, "1 пикет файла «%1» имеет те же координаты" },
        { "HubSpsTextReader", "Line '%1' is longer than %n characters. Skip...", 1001,
          "длиннее 1001 символа." },
        { "AbstractFile", "The trace's header holds fewer than %n bytes", 240,
          "меньше 240 байт" },
        { "SpsSSAssignGeometryExecutor",
          "Geometry is not assigned to %1 of %n SEG-Y files:<br />%2", 1, "%1 из 1 файла SEG-Y" },
        { "SpsSSAssignGeometryExecutor",
          "Geometry is not assigned to %1 of %n SEG-Y files:<br />%2", 3, "%1 из 3 файлов SEG-Y" },
    };
    for (const auto &c : cases) {
        // The count both replaces %n and selects the form: 21 gives "указан 21 ... заголовок",
        // while 12 gives "указано 12 ... заголовков".
        const QString text = QCoreApplication::translate(c.context, c.source, nullptr, c.n);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << c.n << ": " << qPrintable(text);
    }
}

// The log names a message's kind before it; the Russian text of a failure does not name it again.
TEST_F(MainWindowTest, ImportLogNamesAFailureOnceUnderRussian)
{
    openDatabase();
    const int projectId = createProject(QStringLiteral("P"));
    RussianTranslation russian;
    ASSERT_TRUE(russian.missing().isEmpty()) << qPrintable(russian.missing().join(", "));
    // A folder stands where a SEG-Y file is expected, so opening it fails and the importer has a
    // failure to report.
    const QString input = folder(QStringLiteral("input"));

    MessageViewerWidget log;
    ExeExecutableThread thread;
    using MessageSignal = void (ExeExecutableThread::*)(const ExeMessage &, const QString &);
    // The cast names the signature of emitMessage to connect.
    QObject::connect(&thread, static_cast<MessageSignal>(&ExeExecutableThread::emitMessage), &log,
                     &MessageViewerWidget::addMessage);
    HubDatasetsImporter importer;
    importer.setObjectType(DBNameSpace::Survey);
    importer.setParentId(projectId);
    importer.setHeader(defaultDatasetHeader());
    importer.setFileNames({ input });
    importer.setObjectNames({ QStringLiteral("Folder") });
    ASSERT_TRUE(thread.setExecutor(&importer));
    // The spy has to exist before the thread starts, or a quick exit could go unnoticed. Its
    // wait() runs the event loop, so messages queued for the log can arrive meanwhile.
    QSignalSpy exited(&thread, &ExeExecutableThread::exited);
    thread.start();
    ASSERT_TRUE(exited.wait(30000));

    // Keeps the log lines that name the input path in Russian quotes. Two are expected, and the
    // failure is the later one.
    const QStringList failures = log.textEdit()->toPlainText().split(QLatin1Char('\n')).filter(
        QStringLiteral("«%1»").arg(input));
    ASSERT_EQ(failures.size(), 2) << qPrintable(log.textEdit()->toPlainText());
    const QString failure = failures.last();
    // The single occurrence is the label "(Ошибка)" that stands before the text, as the next check
    // shows.
    EXPECT_EQ(failure.count(QStringLiteral("Ошибка")), 1) << qPrintable(failure);
    EXPECT_TRUE(failure.contains(QStringLiteral("(Ошибка): Не удаётся открыть файл SEG-Y «%1»: ")
                                     .arg(input)))
        << qPrintable(failure);
}
