#include "helpcollection.h"

#include <helpprocess.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The targets of the page's links and embedded files, as written.
QStringList references(const QString &html)
{
    static const QRegularExpression pattern(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]+)\""));
    QStringList targets;
    auto matches = pattern.globalMatch(html);
    while (matches.hasNext())
        targets.append(matches.next().captured(1));
    return targets;
}

// The "ref" of every section and keyword of the help project.
QStringList projectReferences(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList refs;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()
            && (reader.name() == QLatin1String("section")
                || reader.name() == QLatin1String("keyword")))
            refs.append(reader.attributes().value(QLatin1String("ref")).toString());
    }
    return reader.hasError() ? QStringList() : refs;
}

TEST(HelpCollection, IsBuiltWhereTheProgramLooksForIt)
{
    const QString file = HelpProcess::collectionFile(QStringLiteral("eng"));
    ASSERT_TRUE(QFileInfo::exists(file)) << qPrintable(file);
    EXPECT_EQ(canonical(file), canonical(QStringLiteral(VELMORAQC_HELP_COLLECTION_ENG)));

    HelpCollection help;
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    EXPECT_TRUE(help.engine().registeredDocumentations().contains(HelpProcess::helpNamespace()));
}

TEST(HelpCollection, PagesHaveTitles)
{
    HelpCollection help;
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QList<QUrl> pages =
        help.engine().files(HelpProcess::helpNamespace(), QStringList(), QStringLiteral("html"));
    ASSERT_GE(pages.size(), 7);
    static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
    for (const QUrl &url : pages)
        EXPECT_TRUE(help.page(url).contains(title)) << qPrintable(url.toString());
}

// Every link and style sheet of every page lands on a file of the collection, and a link to a
// place in a page on an element with that id.
TEST(HelpCollection, EveryLinkResolvesInsideTheCollection)
{
    HelpCollection help;
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QList<QUrl> pages =
        help.engine().files(HelpProcess::helpNamespace(), QStringList(), QStringLiteral("html"));
    ASSERT_FALSE(pages.isEmpty());
    int links = 0;
    for (const QUrl &page : pages) {
        for (const QString &reference : references(help.page(page))) {
            const QUrl target = page.resolved(QUrl(reference));
            const QString where = page.toString() + QStringLiteral(" -> ") + reference;
            ASSERT_EQ(target.scheme(), QStringLiteral("qthelp")) << qPrintable(where);
            QUrl file = target;
            file.setFragment(QString());
            const QString text = help.page(file);
            EXPECT_FALSE(text.isEmpty()) << qPrintable(where);
            if (target.hasFragment()) {
                EXPECT_TRUE(text.contains(QStringLiteral("id=\"%1\"").arg(target.fragment())))
                    << qPrintable(where);
            }
            ++links;
        }
    }
    EXPECT_GT(links, pages.size());
}

// Every entry of the table of contents and of the index leads to a page, and a place, that
// the collection holds.
TEST(HelpCollection, ContentsAndIndexLeadInsideTheCollection)
{
    HelpCollection help;
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QStringList refs = projectReferences(QStringLiteral(VELMORAQC_HELP_PROJECT_ENG));
    ASSERT_FALSE(refs.isEmpty());
    const QUrl root(QStringLiteral("qthelp://%1/doc/").arg(HelpProcess::helpNamespace()));
    for (const QString &ref : refs) {
        const QUrl target = root.resolved(QUrl(ref));
        QUrl file = target;
        file.setFragment(QString());
        const QString text = help.page(file);
        EXPECT_FALSE(text.isEmpty()) << qPrintable(ref);
        if (target.hasFragment()) {
            EXPECT_TRUE(text.contains(QStringLiteral("id=\"%1\"").arg(target.fragment())))
                << qPrintable(ref);
        }
    }
    // The index finds pages by keyword.
    EXPECT_FALSE(help.engine().documentsForKeyword(QStringLiteral("grouping keys")).isEmpty());
}

} // namespace
