#ifndef ARCHIVEFIXTURE_H
#define ARCHIVEFIXTURE_H

#include "../hub/hubfixture.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

// The object manager over a temporary store, with file choosers answered from a script.
class ArchiveFixture : public HubFixture
{
public:
    // A zip of the given entries: name to contents; names in the set become symbolic links.
    // Entries in the map are stored deflated as they are but declare the mapped size.
    static bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries,
                         const QSet<QString> &links = {},
                         const QMap<QString, quint64> &declaredSizes = {});
    // Makes the central record of the entry point at the data of the target entry, whose name
    // has the same length: both then unpack the same bytes.
    static bool shareData(const QString &path, const QString &entry, const QString &target);
    // The bytes of an SQLite database made by the statements.
    static QByteArray databaseBytes(const QStringList &statements);
    // An archive description of project "P1" holding the line "L1" under key 0, or the given
    // object elements instead.
    static QByteArray manifest(const QString &objects = QString());

protected:
    void SetUp() override;
    // Makes the project "P1" with two surveys "S1" and "S2" imported from small SEG-Y files
    // (point, header, index and attribute files, attribute records), a settings body, an SPS set
    // with its three files and a window; the attribute store is closed again, as for an export.
    void buildProject();

    // Opens the project's attribute store; false when it cannot.
    bool openAttributes(const QString &projectName);
    void closeAttributes();
    HubObject *child(const QString &project, DBNameSpace::ObjectType type, const QString &name);
    // Type and name of each object of the project, sorted.
    QStringList objectNames(const QString &project);
    // The record's items without those that identify it in the store.
    static QList<QPair<QString, QString>> contentItems(const HubObject *object);
    // Relative path to contents of every file below the folder.
    static QMap<QString, QByteArray> tree(const QString &folder);
    // Object name to the rows of its attribute records, every column but the object id.
    QMap<QString, QStringList> attributeRows(const QString &project);
    // Names of the objects an archive describes.
    static QStringList archivedNames(const QString &archive);
    // Every file below the temporary folder, relative to it.
    QStringList allFiles() const;
    // A refused read of the archive left no project "P2", no folder of it and no file that was
    // not there before.
    void expectNothingLeft(const QStringList &filesBefore, const QString &archive) const;

    // Answers both the open and the save chooser with the file.
    void chooseFile(const QString &file)
    {
        chooser.openFile = file;
        chooser.saveFile = file;
    }

    ScriptedPrompter chooser;
    HubObject *project = nullptr;
};

#endif // ARCHIVEFIXTURE_H
