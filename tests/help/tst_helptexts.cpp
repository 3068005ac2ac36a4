#include "helpcollection.h"

#include <helpprocess.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// A Russian help collection with the project its contents and index come from.
struct RussianHelp
{
    const char *collection;
    const char *project;
};

const RussianHelp RussianHelps[] = {
    { VELMORAQC_HELP_COLLECTION_RUS, VELMORAQC_HELP_PROJECT_RUS },
    { NOXBASE_HELP_COLLECTION_RUS, NOXBASE_HELP_PROJECT_RUS },
};

// A word list, one word a line; '#' starts a comment line.
QSet<QString> wordList(const QString &fileName)
{
    QFile file(fileName);
    QSet<QString> words;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return words;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
            words.insert(word);
    }
    return words;
}

// What the reader sees of a page, less <code> and <kbd>: those hold what is typed or read as
// it stands (file names, commands, keys, header words), in no language.
QString visibleText(const QString &html)
{
    static const QRegularExpression literal(QStringLiteral("<(code|kbd)>.*?</\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString text = html;
    text.replace(literal, QStringLiteral(" "));
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"));
    const QString pageTitle = title.match(text).captured(1);
    return pageTitle + QLatin1Char('\n') + QTextDocumentFragment::fromHtml(text).toPlainText();
}

// The titles of the contents and the names of the index, as the viewer lists them.
QString projectText(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringList texts;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("section"))
            texts.append(reader.attributes().value(QLatin1String("title")).toString());
        if (reader.isStartElement() && reader.name() == QLatin1String("keyword"))
            texts.append(reader.attributes().value(QLatin1String("name")).toString());
    }
    return texts.join(QLatin1Char('\n'));
}

// Every text of a Russian collection a reader meets, by where it comes from.
QMap<QString, QString> russianTexts()
{
    QMap<QString, QString> texts;
    for (const RussianHelp &help : RussianHelps) {
        HelpCollection collection(QString::fromUtf8(help.collection));
        EXPECT_TRUE(collection.isOpen()) << help.collection;
        for (const QUrl &page : collection.pages())
            texts.insert(page.toString(), visibleText(collection.page(page)));
        texts.insert(QString::fromUtf8(help.project), projectText(QString::fromUtf8(help.project)));
        texts.insert(QString::fromUtf8(help.collection),
                     collection.engine().customValue(QStringLiteral("WindowTitle")).toString());
    }
    return texts;
}

// The words hunspell's Russian dictionary does not know; an error when it cannot run.
QStringList unknownRussianWords(const QString &text, QString *error)
{
    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   { QStringLiteral("-d"), QStringLiteral("ru_RU"), QStringLiteral("-i"),
                     QStringLiteral("utf-8"), QStringLiteral("-l") });
    if (!hunspell.waitForStarted()) {
        *error = hunspell.errorString();
        return {};
    }
    hunspell.write(text.toUtf8());
    hunspell.closeWriteChannel();
    hunspell.waitForFinished();
    const QString errors = QString::fromLocal8Bit(hunspell.readAllStandardError());
    if (hunspell.exitCode() != 0 || errors.contains(QLatin1String("Can't open"))) {
        *error = errors;
        return {};
    }
    return QString::fromUtf8(hunspell.readAllStandardOutput()).split(QLatin1Char('\n'),
                                                                     Qt::SkipEmptyParts);
}

bool hasLatin(const QString &word)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return word.contains(latin);
}

// A word may join letters and digits with '-', '_' or '.', as "SEG-Y" or "run.sh".
QStringList words(const QString &text)
{
    static const QRegularExpression token(
        QStringLiteral("[A-Za-z0-9\\x{0400}-\\x{04FF}]+(?:[-_.][A-Za-z0-9\\x{0400}-\\x{04FF}]+)*"));
    QStringList found;
    auto matches = token.globalMatch(text);
    while (matches.hasNext())
        found.append(matches.next().captured());
    return found;
}

TEST(RussianHelp, PassesTheSpellingCheck)
{
    if (QStandardPaths::findExecutable(QStringLiteral("hunspell")).isEmpty())
        GTEST_SKIP() << "hunspell is not installed";
    const QSet<QString> known = wordList(QStringLiteral(HELP_RUSSIAN_WORDS));
    ASSERT_FALSE(known.isEmpty());
    const QMap<QString, QString> texts = russianTexts();
    ASSERT_FALSE(texts.isEmpty());
    QString error;
    const QStringList unknownList =
        unknownRussianWords(QStringList(texts.values()).join(QLatin1Char('\n')), &error);
    if (!error.isEmpty())
        GTEST_SKIP() << "no Russian dictionary: " << qPrintable(error);
    const QSet<QString> unknown(unknownList.cbegin(), unknownList.cend());
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        QStringList misspelt;
        // Latin words are the other check's.
        for (const QString &word : words(it.value())) {
            if (unknown.contains(word) && !hasLatin(word) && !known.contains(word))
                misspelt.append(word);
        }
        EXPECT_TRUE(misspelt.isEmpty())
            << qPrintable(it.key() + QStringLiteral(": ") + misspelt.join(QLatin1Char(' ')));
    }
}

TEST(RussianHelp, HoldsNoLatinWordOutsideTheAllowedOnes)
{
    const QSet<QString> allowed = wordList(QStringLiteral(HELP_LATIN_WORDS));
    ASSERT_FALSE(allowed.isEmpty());
    const QMap<QString, QString> texts = russianTexts();
    ASSERT_FALSE(texts.isEmpty());
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        QStringList stray;
        for (const QString &word : words(it.value())) {
            if (hasLatin(word) && !allowed.contains(word))
                stray.append(word);
        }
        EXPECT_TRUE(stray.isEmpty())
            << qPrintable(it.key() + QStringLiteral(": ") + stray.join(QLatin1Char(' ')));
    }
}

} // namespace
