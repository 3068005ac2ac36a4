#ifndef HUBEXPORTPROJECTWIZARD_H
#define HUBEXPORTPROJECTWIZARD_H

#include <QScopedPointer>
#include <QWizard>

struct HubExportProjectWizardPrivate;

// Writes a project, or the objects of it that the user ticks, to an archive file. Page 0 chooses
// the file, page 1 the objects, page 2 closes the project and runs the export in a thread of its
// own; at the end the project is opened again.
class HubExportProjectWizard : public QWizard
{
    Q_OBJECT

public:
    enum { FilePage = 0, ObjectsPage = 1, ExportPage = 2 };

    explicit HubExportProjectWizard(QWidget *parent = nullptr);
    ~HubExportProjectWizard() override;

    // The project to export; the current project at construction.
    void setProjectId(int id);
    int projectId() const;
    // Whether the finished export wrote the archive, and why not.
    bool succeeded() const;
    QString lastError() const;

signals:
    void openProject(int id);
    void closeProject(int id, bool clearAttributesTable = false);

public slots:
    void buttonBrowseClicked();
    void currentPageChanged(int pageId);
    void importDone();
    // Asks a running export to stop and closes once it has; a project closed for it is opened
    // again.
    void reject() override;

private:
    QScopedPointer<HubExportProjectWizardPrivate> d;
};

#endif // HUBEXPORTPROJECTWIZARD_H
