// The help pages against the windows they describe: each window page names every command of
// its window's menus in the page's language.

#include "registryfixture.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

// The menu bar's commands, submenus included, as the page names them: without the mnemonic's
// "&" and a final "...".
QStringList menuCommands(QWidget *window)
{
    // A window that is not a QMainWindow yields an empty list, which checkPages reports as having
    // no menu.
    auto *main = qobject_cast<QMainWindow *>(window);
    if (!main)
        return {};
    QStringList commands;
    // A std::function, because the lambda calls itself by name to descend into submenus.
    std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            // A submenu's own title is not collected, only the commands inside it.
            if (action->menu()) {
                collect(action->menu()->actions());
                continue;
            }
            QString text = action->text();
            // Drops each "&" that no other "&" follows: "&Open" becomes "Open", and "A && B"
            // becomes "A & B".
            text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            // The final dots may be three full stops or the single ellipsis character.
            text.remove(QRegularExpression(QStringLiteral("(\\.\\.\\.|\\x{2026})$")));
            commands << text.trimmed();
        }
    };
    collect(main->menuBar()->actions());
    commands.removeDuplicates();
    return commands;
}

// The page's text as a reader sees it, blanks squeezed.
QString pageText(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no page ") + fileName;
        return QString();
    }
    // Going through a document fragment drops the tags and decodes the entities; squeezing the
    // blanks lets a command match even where the page's source breaks its line.
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll()))
        .toPlainText()
        .simplified();
}

// The menu texts come from the live window, so the folder must be that of the interface language
// SHOW runs under. A window that cannot be shown ends the whole check, while an unreadable page or
// an unnamed command is recorded and the loop goes on.
void checkPages(const QString &languageFolder,
                const std::function<QWidget *(const WindowMaker &)> &show)
{
    for (const WindowMaker &maker : windowMakers()) {
        if (maker.helpPage.isEmpty())
            continue;
        QWidget *window = show(maker);
        ASSERT_TRUE(window) << qPrintable(maker.className);
        const QStringList commands = menuCommands(window);
        EXPECT_FALSE(commands.isEmpty()) << qPrintable(maker.className) << " has no menu";
        // Declared inside the loop so that one page's error does not carry over to the next.
        QString error;
        const QString fileName = QStringLiteral(VELMORA_SOURCE_DIR "/velmoraqc/doc/%1/%2")
                                         .arg(languageFolder, maker.helpPage);
        const QString page = pageText(fileName, &error);
        if (!error.isEmpty()) {
            ADD_FAILURE() << qPrintable(maker.className + QStringLiteral(": ") + error);
            continue;
        }
        QStringList unnamed;
        for (const QString &command : commands) {
            // The command's blanks are squeezed as the page's were, or a double blank in a menu
            // text would never match.
            if (!page.contains(command.simplified(), Qt::CaseInsensitive))
                unnamed << command;
        }
        EXPECT_TRUE(unnamed.isEmpty())
            << qPrintable(languageFolder + QLatin1Char('/') + maker.helpPage) << " names no \""
            << qPrintable(unnamed.join(QStringLiteral("\", \""))) << "\" of "
            << qPrintable(maker.className);
        window->hide();
    }
}

} // namespace

TEST_F(EnglishWindows, EachWindowPageNamesEveryMenuCommand)
{
    // The lambda lends the fixture's show to the free function.
    checkPages(QStringLiteral("eng"), [this](const WindowMaker &maker) { return show(maker); });
}

TEST_F(RussianWindows, EachWindowPageNamesEveryMenuCommand)
{
    checkPages(QStringLiteral("rus"), [this](const WindowMaker &maker) { return show(maker); });
}
