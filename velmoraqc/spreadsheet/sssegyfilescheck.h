#ifndef SSSEGYFILESCHECK_H
#define SSSEGYFILESCHECK_H

#include <QList>
#include <QMap>
#include <QString>

class HubObject;
class QWidget;

// Confirms, while a project opens, that every dataset's SEG-Y file can still be read, with the
// user's help where it cannot (the files often lie on external drives): retry, the file's new
// place (carried over to later datasets of the same folder), the dataset dropped, or the
// project given up. Each dataset that passes is opened.
class SSSegyFilesCheck
{
public:
    SSSegyFilesCheck(HubObject *project, QWidget *window);

    // False when the user gave the project up; the datasets opened so far are closed again.
    bool run();

private:
    enum Choice { Retry, BrowseNewLocation, Remove, CloseProject };

    // Checks one dataset until it opens or is removed; false when the project is given up.
    bool check(HubObject *dataset);
    // The recorded path after the relocations chosen so far; the record follows.
    QString relocated(HubObject *dataset);
    Choice ask(HubObject *dataset, const QString &path, bool readable) const;
    void browse(HubObject *dataset, const QString &path);
    static void setFileName(HubObject *dataset, const QString &path);
    void closeOpened();

    HubObject *m_project;
    QWidget *m_window;
    // Folder recorded for the SEG-Y files -> folder where they are now.
    QMap<QString, QString> m_folders;
    QList<int> m_opened;
};

#endif // SSSEGYFILESCHECK_H
