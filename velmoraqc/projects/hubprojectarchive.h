#ifndef HUBPROJECTARCHIVE_H
#define HUBPROJECTARCHIVE_H

#include <QCoreApplication>
#include <QList>
#include <QScopedPointer>
#include <QString>

struct HubProjectArchivePrivate;

// A project archive: one zip file holding "archive.xml" (the records of the project, of its
// bodies and of the chosen objects, each as the store's own items) and under "files/" the
// files of the project folder and of those objects' folders.
//
// Both directions run in a worker thread; they use the object manager, which job threads may
// call. Reading creates a new project and writes nothing outside its folder: an archive with an
// absolute, climbing or linked entry is refused before anything is created.
class HubProjectArchive
{
    Q_DECLARE_TR_FUNCTIONS(HubProjectArchive)

public:
    HubProjectArchive();
    ~HubProjectArchive();

    HubProjectArchive(const HubProjectArchive &) = delete;
    HubProjectArchive &operator=(const HubProjectArchive &) = delete;

    // Writes the project with the objects of the list that belong to it. An existing file is
    // replaced only once the whole archive has been written.
    bool write(int projectId, const QList<int> &objectIds, const QString &fileName);
    // Creates the project of that name from the archive; its id, or -1 with nothing left
    // behind.
    int read(const QString &fileName, const QString &projectName);
    // Makes a running (or any later) write or read of this archive stop at its next file and
    // fail. Any thread.
    void cancel();
    QString lastError() const;

private:
    QScopedPointer<HubProjectArchivePrivate> d;
};

#endif // HUBPROJECTARCHIVE_H
