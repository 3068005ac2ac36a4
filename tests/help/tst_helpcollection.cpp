#include "helpcollection.h"

#include <helpprocess.h>
#include <noxhelp.h>
#include <noxversioninfo.h>

#include <QCoreApplication>
#include <QDir>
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

// One built help collection with what its launcher and its viewer rely on.
struct HelpSet
{
    // Where the launcher opens the collection, and where the build put it.
    QString launcherFile;
    QString builtFile;
    // The help project the collection is made from.
    QString project;
    // The address of the language folder, as the launcher sends it.
    QString root;
    QString viewerTitle;
    // Whether the viewer hides its filter tool bar (the program's one filter needs no choice).
    bool withoutFilterBar;
    // Index keywords that must lead to a page.
    QStringList keywords;
    // The language folder of the English twin whose pages this collection repeats, if any.
    QString twinRoot;
    QString twinFile;
};

QString programRoot(const QString &lang)
{
    return QStringLiteral("qthelp://%1/doc/%2/").arg(HelpProcess::helpNamespace(), lang);
}

QString noxFile(const QString &language)
{
    return QCoreApplication::applicationDirPath()
        + QStringLiteral("/../doc/nox5kr-%1-%2.qhc")
              .arg(language, NoxVersionInfo::getBuildMainVersion());
}

QString noxRoot(const QString &language)
{
    return QStringLiteral("qthelp://%1/nox5kr/%2/").arg(NoxHelp::helpNamespace(), language);
}

std::vector<HelpSet> makeHelpSets();

// The paths need the application: the table is made on first use, inside a test.
const std::vector<HelpSet> &helpSets()
{
    static const std::vector<HelpSet> sets = makeHelpSets();
    return sets;
}

std::string setName(int index)
{
    static const char *const names[] = { "ProgramEnglish", "ProgramRussian", "NoxbaseEnglish",
                                         "NoxbaseRussian" };
    return names[index];
}

std::vector<HelpSet> makeHelpSets()
{
    const QString programEng = HelpProcess::collectionFile(QStringLiteral("eng"));
    return {
        { programEng, QStringLiteral(VELMORAQC_HELP_COLLECTION_ENG),
          QStringLiteral(VELMORAQC_HELP_PROJECT_ENG), programRoot(QStringLiteral("eng")),
          QStringLiteral("Velmora QC Help"), true,
          { QStringLiteral("grouping keys"), QStringLiteral("Edit SPS"),
            QStringLiteral("Map View Help"), QStringLiteral("Apply Job") },
          QString(), QString() },
        { HelpProcess::collectionFile(QStringLiteral("rus")),
          QStringLiteral(VELMORAQC_HELP_COLLECTION_RUS), QStringLiteral(VELMORAQC_HELP_PROJECT_RUS),
          programRoot(QStringLiteral("rus")), QStringLiteral("Справка Velmora QC"), true,
          { QStringLiteral("ключи группировки"), QStringLiteral("Редактировать SPS"),
            QStringLiteral("Справка по карте"), QStringLiteral("Применить поток") },
          programRoot(QStringLiteral("eng")), programEng },
        { noxFile(QStringLiteral("Eng")), QStringLiteral(NOXBASE_HELP_COLLECTION),
          QStringLiteral(NOXBASE_HELP_PROJECT_ENG), noxRoot(QStringLiteral("Eng")),
          QStringLiteral("NOX-5KR Help"), false, { QStringLiteral("hot keys") }, QString(), QString() },
        { noxFile(QStringLiteral("Rus")),
          QStringLiteral(NOXBASE_HELP_COLLECTION_RUS), QStringLiteral(NOXBASE_HELP_PROJECT_RUS),
          noxRoot(QStringLiteral("Rus")), QStringLiteral("Справка NOX-5KR"), false,
          { QStringLiteral("горячие клавиши") }, noxRoot(QStringLiteral("Eng")),
          noxFile(QStringLiteral("Eng")) },
    };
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

// The page, and the place in it, that an address leads to: a failure text, empty when found.
QString findTarget(const HelpCollection &help, const QUrl &target)
{
    QUrl file = target;
    file.setFragment(QString());
    const QString text = help.page(file);
    if (text.isEmpty())
        return QStringLiteral("no page ") + file.toString();
    if (target.hasFragment() && !text.contains(QStringLiteral("id=\"%1\"").arg(target.fragment())))
        return QStringLiteral("no place ") + target.toString();
    return QString();
}

class HelpCollectionTest : public ::testing::TestWithParam<int>
{
protected:
    const HelpSet &set() const { return helpSets().at(size_t(GetParam())); }
};

TEST_P(HelpCollectionTest, IsBuiltWhereItsLauncherLooksForIt)
{
    const HelpSet &set = this->set();
    ASSERT_TRUE(QFileInfo::exists(set.launcherFile)) << qPrintable(set.launcherFile);
    EXPECT_EQ(canonical(set.launcherFile), canonical(set.builtFile));

    HelpCollection help(set.launcherFile);
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QString nameSpace = QUrl(set.root).host();
    EXPECT_TRUE(help.engine().registeredDocumentations().contains(nameSpace));
}

// The viewer opens with the title and start page of the collection's language and without the
// filter and address bars or the documentation manager.
TEST_P(HelpCollectionTest, SetsUpTheViewerInItsLanguage)
{
    const HelpSet &set = this->set();
    HelpCollection help(set.launcherFile);
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    QHelpEngineCore &engine = help.engine();
    EXPECT_EQ(engine.customValue(QStringLiteral("WindowTitle")).toString(), set.viewerTitle);
    const QString start = set.root + QStringLiteral("index.html");
    EXPECT_EQ(engine.customValue(QStringLiteral("LastShownPages")).toString(), start);
    EXPECT_EQ(engine.customValue(QStringLiteral("defaultHomepage")).toString(), start);
    EXPECT_TRUE(findTarget(help, QUrl(start)).isEmpty()) << qPrintable(start);
    EXPECT_FALSE(engine.customValue(QStringLiteral("EnableAddressBar"), true).toBool());
    EXPECT_FALSE(engine.customValue(QStringLiteral("EnableDocumentationManager"), true).toBool());
    EXPECT_EQ(engine.customValue(QStringLiteral("EnableFilterFunctionality"), true).toBool(),
              !set.withoutFilterBar);
}

TEST_P(HelpCollectionTest, EveryPageHasATitleAndLiesInTheLanguageFolder)
{
    const HelpSet &set = this->set();
    HelpCollection help(set.launcherFile);
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QList<QUrl> pages = help.pages();
    ASSERT_GE(pages.size(), 3);
    static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
    for (const QUrl &url : pages) {
        EXPECT_TRUE(url.toString().startsWith(set.root)) << qPrintable(url.toString());
        EXPECT_TRUE(help.page(url).contains(title)) << qPrintable(url.toString());
    }
}

// Every link and style sheet of every page lands on a file of the collection, and a link to a
// place in a page on an element with that id.
TEST_P(HelpCollectionTest, EveryLinkResolvesInsideTheCollection)
{
    HelpCollection help(set().launcherFile);
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QList<QUrl> pages = help.pages();
    ASSERT_FALSE(pages.isEmpty());
    int links = 0;
    for (const QUrl &page : pages) {
        for (const QString &reference : references(help.page(page))) {
            const QUrl target = page.resolved(QUrl(reference));
            const QString where = page.toString() + QStringLiteral(" -> ") + reference;
            ASSERT_EQ(target.scheme(), QStringLiteral("qthelp")) << qPrintable(where);
            const QString failure = findTarget(help, target);
            EXPECT_TRUE(failure.isEmpty()) << qPrintable(where + QStringLiteral(": ") + failure);
            ++links;
        }
    }
    EXPECT_GT(links, pages.size());
}

// Every entry of the table of contents and of the index leads to a page, and a place, that
// the collection holds; the index finds pages by keyword.
TEST_P(HelpCollectionTest, ContentsAndIndexLeadInsideTheCollection)
{
    const HelpSet &set = this->set();
    HelpCollection help(set.launcherFile);
    ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
    const QStringList refs = projectReferences(set.project);
    ASSERT_FALSE(refs.isEmpty());
    const QUrl root = QUrl(set.root).resolved(QUrl(QStringLiteral("..")));
    for (const QString &ref : refs) {
        const QString failure = findTarget(help, root.resolved(QUrl(ref)));
        EXPECT_TRUE(failure.isEmpty()) << qPrintable(ref + QStringLiteral(": ") + failure);
    }
    for (const QString &keyword : set.keywords) {
        const QList<QHelpLink> links = help.engine().documentsForKeyword(keyword);
        ASSERT_FALSE(links.isEmpty()) << qPrintable(keyword);
        EXPECT_TRUE(findTarget(help, links.first().url).isEmpty()) << qPrintable(keyword);
    }
}

INSTANTIATE_TEST_SUITE_P(Collections, HelpCollectionTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return setName(info.param);
                         });

// A translated collection holds every page of the English one under the same path, so the
// launcher's page paths work in both languages.
TEST(HelpCollection, TranslatedCollectionsHoldEveryPageOfTheEnglishOnes)
{
    for (const HelpSet &set : helpSets()) {
        if (set.twinFile.isEmpty())
            continue;
        HelpCollection help(set.launcherFile);
        HelpCollection twin(set.twinFile);
        ASSERT_TRUE(help.isOpen()) << qPrintable(help.engine().error());
        ASSERT_TRUE(twin.isOpen()) << qPrintable(twin.engine().error());
        const QList<QUrl> pages = twin.pages();
        ASSERT_FALSE(pages.isEmpty()) << qPrintable(set.twinFile);
        for (const QUrl &page : pages) {
            const QString path = page.toString().mid(set.twinRoot.size());
            EXPECT_TRUE(findTarget(help, QUrl(set.root + path)).isEmpty())
                << qPrintable(set.launcherFile + QStringLiteral(": ") + path);
        }
    }
}

} // namespace
