/*
 * Tests reading and rewriting of files made of name = 'value'; lines, on real files in a temporary
 * folder. A table of small inputs drives one parameterised test that parses each input and then
 * writes it back, while the fixture tests below cover defaults, failed writes, copies, the
 * configuration folder and the shared instance. The rule behind most of them is that a line which
 * doesn't parse as a parameter is kept as text and written after the parameters.
 */
#include "noxconfigfile.h"
#include "noxconfigfilesingleton.h"
#include "noxtestenv.h"

#include <QFile>
#include <QFileInfo>

namespace {

using ParamMap = QMap<QString, QString>;

struct LineCase
{
    const char *what;
    QByteArray content;
    ParamMap params;
    QStringList otherLines; // what a rewrite with the same parameters puts after them
};

// GoogleTest prints parameters through this operator, so a failing case shows its description
// instead of a dump of bytes.
std::ostream &operator<<(std::ostream &os, const LineCase &c)
{
    return os << c.what;
}

class NoxConfigLinesTest : public NoxTempHomeTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(NoxConfigLinesTest, ParsesParametersAndKeepsOtherLines)
{
    const LineCase &c = GetParam();
    writeFile(path("test.conf"), c.content);
    NoxConfigFile config(path("test.conf"));
    EXPECT_EQ(config.params(), c.params);

    // A rewrite with the same map shows the kept other lines, in file order, after the params.
    ASSERT_TRUE(config.setParams(config.params()));
    // QMap iterates in key order, so the expected parameter lines are sorted by name whatever
    // their order in the input. For the case with blank lines the list is "x = '1';", "", "#
    // comment", "", which gives "x = '1';\n\n# comment\n\n".
    QStringList expected;
    for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
        expected << it.key() + " = '" + it.value() + "';";
    expected << c.otherLines;
    // join() puts breaks only between lines, so the last one is added here; with no lines at all
    // the rewritten file must be empty, without even a line break.
    EXPECT_EQ(readFile(path("test.conf")), expected.join('\n') + (expected.isEmpty() ? "" : "\n"));
}

// A line that yields a parameter is not kept as text, so whatever else stood on it is lost in a
// rewrite: "a = '1'; b = '2';" comes back as "a = '1';" alone. A line that fails to parse keeps
// its leading spaces.
const LineCase lineCases[] = {
    { "plain", "memory = '15';\n", { { "memory", "15" } }, {} },
    { "no spaces", "memory='15';", { { "memory", "15" } }, {} },
    { "spaces everywhere", "  memory  =  'a b c'  ;  ", { { "memory", "a b c" } }, {} },
    { "CR LF line ends", "a = '1';\r\n# note\r\n", { { "a", "1" } }, { "# note" } },
    { "text around the match is ignored",
      "set memory = '15'; trailing",
      { { "memory", "15" } },
      {} },
    { "one semicolon comments out", "  ;name = 'x';", {}, { "  ;name = 'x';" } },
    { "two semicolons do not", ";;name = 'x';", { { "name", "x" } }, {} },
    { "three semicolons do not", " ;;; name = 'x';", { { "name", "x" } }, {} },
    { "missing closing semicolon", "name = 'x'", {}, { "name = 'x'" } },
    { "empty value", "name = '';", {}, { "name = '';" } },
    { "quote inside value", "name = 'it's';", {}, { "name = 'it's';" } },
    { "only the first assignment of a line", "a = '1'; b = '2';", { { "a", "1" } }, {} },
    { "last of repeated names wins", "depth = '1';\ndepth = '2';\n", { { "depth", "2" } }, {} },
    { "names are case-sensitive",
      "Key = 'A';\nkey = 'b';\n",
      { { "Key", "A" }, { "key", "b" } },
      {} },
    { "blank and comment lines kept",
      "\n# comment\nx = '1';\n\n",
      { { "x", "1" } },
      { "", "# comment", "" } },
    { "UTF-8 name and value", "глубина = 'метр';\n", { { "глубина", "метр" } }, {} },
    { "UTF-8 other line", "# комментарий\n", {}, { "# комментарий" } },
    { "empty file", "", {}, {} },
};

// The generated tests are numbered by position in the table, so inserting a case in the middle
// shifts the numbers used in test filters.
INSTANTIATE_TEST_SUITE_P(Lines, NoxConfigLinesTest, ::testing::ValuesIn(lineCases));

class NoxConfigFileTest : public NoxTempHomeTest
{
};

TEST_F(NoxConfigFileTest, MissingFileGivesDefaults)
{
    NoxConfigFile config(path("absent.conf"));
    EXPECT_EQ(config.param("memory", "15"), "15");
    EXPECT_FALSE(config.isChecked("logging"));
    EXPECT_TRUE(config.params().isEmpty());
    // Looking up values must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(path("absent.conf")));
}

TEST_F(NoxConfigFileTest, ParamReturnsValueOrDefault)
{
    writeFile(path("c.conf"), "memory = '64';\n");
    NoxConfigFile config(path("c.conf"));
    EXPECT_EQ(config.param("memory", "15"), "64");
    EXPECT_EQ(config.param("indexlog", "no"), "no");
    EXPECT_EQ(config.param("indexlog", "no"), "no"); // lookups never add the default
    EXPECT_EQ(config.params().size(), 1);
}

TEST_F(NoxConfigFileTest, IsCheckedOnlyForExactOnAndYes)
{
    // The match is case-sensitive and the value isn't trimmed, so " yes" with its leading space
    // counts as off.
    const struct
    {
        const char *value;
        bool checked;
    } cases[] = { { "on", true }, { "yes", true },   { "On", false },  { "YES", false },
                  { "1", false }, { "true", false }, { " yes", false } };
    for (const auto &c : cases) {
        writeFile(path("c.conf"), QByteArray("logging = '") + c.value + "';\n");
        EXPECT_EQ(NoxConfigFile(path("c.conf")).isChecked("logging"), c.checked) << c.value;
    }
    writeFile(path("c.conf"), "other = 'yes';\n");
    EXPECT_FALSE(NoxConfigFile(path("c.conf")).isChecked("logging"));
}

TEST_F(NoxConfigFileTest, RewriteSortsParametersBeforeOtherLines)
{
    // b stands before a in the file, yet a is written first; the two other lines keep their own
    // order.
    writeFile(path("c.conf"), "# comment\nb = '2';\n;old = 'z';\na = '1';\n");
    NoxConfigFile config(path("c.conf"));
    ASSERT_TRUE(config.setParams({ { "a", "1" }, { "b", "2" } }));
    EXPECT_EQ(readFile(path("c.conf")), "a = '1';\nb = '2';\n# comment\n;old = 'z';\n");
}

TEST_F(NoxConfigFileTest, RewriteWritesNewMapAndKeepsOriginalOtherLines)
{
    writeFile(path("c.conf"), "# comment\nmemory = '15';\n");
    NoxConfigFile config(path("c.conf"));
    ASSERT_TRUE(config.setParams({ { "logging", "yes" }, { "memory", "20" } }));
    // The second call replaces the map instead of merging, so memory disappears, while the comment
    // read at the start is written again, and only once.
    ASSERT_TRUE(config.setParams({ { "logging", "no" } }));
    EXPECT_EQ(readFile(path("c.conf")), "logging = 'no';\n# comment\n");
    EXPECT_EQ(NoxConfigFile(path("c.conf")).params(), ParamMap({ { "logging", "no" } }));
}

TEST_F(NoxConfigFileTest, UnreadableValuesAreWrittenAndReadBackAsOtherLines)
{
    NoxConfigFile config(path("c.conf"));
    ASSERT_TRUE(config.setParams({ { "empty", "" }, { "quote", "it's" }, { "ok", "v" } }));
    // Values are written without escaping or checking, so setParams succeeds even for an empty
    // value or one with a quote, which the parser won't accept later.
    EXPECT_EQ(readFile(path("c.conf")), "empty = '';\nok = 'v';\nquote = 'it's';\n");
    NoxConfigFile reread(path("c.conf"));
    EXPECT_EQ(reread.params(), ParamMap({ { "ok", "v" } }));
    ASSERT_TRUE(reread.setParams(reread.params()));
    // On rereading, empty and quote became plain text lines, so they now follow ok instead of
    // being sorted among the parameters.
    EXPECT_EQ(readFile(path("c.conf")), "ok = 'v';\nempty = '';\nquote = 'it's';\n");
}

TEST_F(NoxConfigFileTest, ReadOnlyFileKeepsNewMapInMemory)
{
    writeFile(path("c.conf"), "a = '1';\n");
    QFile::setPermissions(path("c.conf"), QFile::ReadOwner | QFile::ReadUser);
    // Some accounts, such as root, can write despite the permissions, and the expected failure
    // would not occur. WriteOnly truncates the file when it opens, which is harmless because the
    // test then ends.
    if (QFile(path("c.conf")).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore file permissions";
    NoxConfigFile config(path("c.conf"));
    EXPECT_FALSE(config.setParams({ { "b", "2" } }));
    // A false result means only that saving failed; the object already holds the new map.
    EXPECT_EQ(config.params(), ParamMap({ { "b", "2" } }));
    EXPECT_EQ(readFile(path("c.conf")), "a = '1';\n");
}

TEST_F(NoxConfigFileTest, SetParamsToUnwritablePathFails)
{
    // The parent folders don't exist, and setParams reports failure instead of creating them.
    NoxConfigFile config(path("no/such/folder/c.conf"));
    EXPECT_FALSE(config.setParams({ { "b", "2" } }));
    EXPECT_EQ(config.param("b", ""), "2");
}

TEST_F(NoxConfigFileTest, CopiesAreIndependentSnapshots)
{
    writeFile(path("c.conf"), "a = '1';\n");
    NoxConfigFile original(path("c.conf"));
    NoxConfigFile copy = original;
    copy.setParams({ { "a", "2" } });
    // The file may now hold '2', so original must answer from its own map, neither sharing the
    // copy's nor reading the file again.
    EXPECT_EQ(original.param("a", ""), "1");
    EXPECT_EQ(copy.param("a", ""), "2");
}

TEST_F(NoxConfigFileTest, RelativeNamesResolveAgainstWorkingDirectory)
{
    writeFile(path("client.conf"), "memory = '32';\n");
    // Works only while the temporary folder is the working directory.
    EXPECT_EQ(NoxConfigFile("./client.conf").param("memory", "15"), "32");
}

TEST_F(NoxConfigFileTest, ConfigPathIsCreatedOnceInHome)
{
    const QString expected = QDir(dir.path()).filePath(".nox-5kr");
    EXPECT_FALSE(QFileInfo::exists(expected));
    const QDir first = NoxConfigFile::configPath();
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(first.path()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
    writeFile(first.filePath("marker"), "x");
    const QDir second = NoxConfigFile::configPath();
    EXPECT_EQ(second.absolutePath(), first.absolutePath());
    // The marker survives only if the second call reuses the folder instead of making it anew.
    EXPECT_TRUE(QFileInfo::exists(second.filePath("marker")));
}

TEST_F(NoxConfigFileTest, ConfigPathFallsBackToHomeWhenFolderCannotBeMade)
{
    // A regular file with the folder's name blocks its creation, and the home folder itself is
    // then returned.
    writeFile(path(".nox-5kr"), "a file in the way");
    EXPECT_EQ(NoxConfigFile::configPath().absolutePath(), QDir(dir.path()).absolutePath());
}

TEST_F(NoxConfigFileTest, SingletonReadsSerAConfOnceFromWorkingDirectory)
{
    // The file has to be there before the first instance() call, as later changes to it are not
    // picked up: memory stays '8' after '9' is written.
    writeFile(path("ser_a.conf"), "indexlog = 'on';\nmemory = '8';\n");
    NoxConfigFileSingleton *single = NoxConfigFileSingleton::instance();
    EXPECT_EQ(NoxConfigFileSingleton::instance(), single);
    EXPECT_TRUE(single->isChecked("indexlog"));
    EXPECT_EQ(single->param("memory", "15"), "8");

    writeFile(path("ser_a.conf"), "memory = '9';\n");
    EXPECT_EQ(NoxConfigFileSingleton::instance()->param("memory", "15"), "8");
    // The instance outlives a test, so it is deleted here to keep these values from reaching later
    // tests in the same process.
    NoxConfigFileSingleton::deleteInstance();
}

TEST_F(NoxConfigFileTest, SocketPathWithoutDataPathArgumentIsName)
{
    // The name comes back with no folder put before it, so it remains a relative path.
    EXPECT_EQ(socketPath("server.sock"), "server.sock");
}

} // namespace
