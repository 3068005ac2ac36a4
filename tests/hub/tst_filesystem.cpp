/*
 * Pins down helpers that judge, delete and flush paths. The containment test only compares
 * strings, whose folders need not exist; the others work on real files, each in its own temporary
 * folder, so they can run in any order.
 */
#include <filesystemnamespace.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace FileSystemNameSpace;

struct ContainmentCase
{
    const char *folder; // below the root "/data/u"
    const char *name;
    bool contained;
};

TEST(FileSystemContainment, FolderMustLieStrictlyBelowTheRootAndEndInItsName)
{
    // "/data/u/./P" resolves to "/data/u/P" and passes, while "/data/u/../P" resolves to "/data/P"
    // and fails. "/data/uP" shows that comparing the first 7 characters with the root is not
    // enough: a separator must follow.
    const ContainmentCase cases[] = {
        { "/data/u/P", "P", true },
        { "/data/u/P/SPS/S", "S", true },
        { "/data/u/./P", "P", true },
        { "/data/u", "u", false }, // the root itself
        { "/data/u/../P", "P", false }, // climbs out
        { "/data/u/../x", "../x", false }, // a name with a separator
        { "/data/u/", "", false }, // no name
        { "/data/uP", "uP", false }, // beside the root, sharing its start
        { "/data/u/P/..", "..", false },
        { "/data/u/Q", "P", false }, // not the object's folder
        { "", "P", false },
    };
    for (const ContainmentCase &c : cases)
        EXPECT_EQ(isContainedFolder(QString::fromLatin1(c.folder), QString::fromLatin1(c.name),
                                    QStringLiteral("/data/u")),
                  c.contained)
            << c.folder << " " << c.name;
}

TEST(FileSystemRmdir, RemovesTheTreeButNotWhatLinksPointTo)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    const QString tree = dir.filePath(QStringLiteral("tree"));
    ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/keep")));
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/sub")));
    // The temporary QFile closes at the end of the statement and leaves an empty file, so the tree
    // holds a file, a folder and a link.
    QFile(tree + QStringLiteral("/sub/f")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/sub/link")));

    EXPECT_TRUE(rmdir(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep")));
}

TEST(FileSystemRmdir, ALinkGivenAsTheFolderIsRemovedAsALink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/keep")));
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_TRUE(rmdir(link));
    // exists() follows links and would also be false for a link left dangling; isSymLink() looks
    // at the link itself.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/keep")));
}

TEST(FileSystemRmdir, MissingFolderCountsAsRemovedAndAFileIsRefused)
{
    QTemporaryDir dir;
    EXPECT_TRUE(rmdir(dir.filePath(QStringLiteral("none"))));
    const QString file = dir.filePath(QStringLiteral("file"));
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(rmdir(file));
    EXPECT_TRUE(QFileInfo::exists(file));
    // An empty path is refused, unlike a missing one: QDir takes it for the current folder.
    EXPECT_FALSE(rmdir(QString()));
}

TEST(FileSystemSync, FilesAndFoldersSyncAndAMissingPathSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("built.part"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("rows");
    // Closing hands QFile's buffered bytes to the system before the file is synced by path.
    written.close();
    EXPECT_EQ(syncToDisk(file), QString());
    EXPECT_EQ(syncToDisk(dir.path()), QString());
    // An empty string means success, otherwise the system's error text; strerror supplies the
    // expected wording, which varies with platform and locale.
    EXPECT_EQ(syncToDisk(dir.filePath(QStringLiteral("missing"))),
              QString::fromLocal8Bit(std::strerror(ENOENT)));
}
