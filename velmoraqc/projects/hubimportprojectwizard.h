#ifndef HUBIMPORTPROJECTWIZARD_H
#define HUBIMPORTPROJECTWIZARD_H

#include <QScopedPointer>
#include <QWizard>

struct HubImportProjectWizardPrivate;

// Creates a project from an archive file. Page 0 chooses the archive and the new project's name,
// page 1 runs the import in a thread of its own.
class HubImportProjectWizard : public QWizard
{
    Q_OBJECT

public:
    enum { ArchivePage = 0, ImportPage = 1 };

    explicit HubImportProjectWizard(QWidget *parent = nullptr);
    ~HubImportProjectWizard() override;

    // The project the finished import created; -1 before or after a failure.
    int importedProjectId() const;
    QString lastError() const;

public slots:
    void buttonBrowseClicked();
    void currentPageChanged(int pageId);
    void importDone();
    // Asks a running import to stop and closes once it has; it then leaves nothing behind.
    void reject() override;

private:
    QScopedPointer<HubImportProjectWizardPrivate> d;
};

#endif // HUBIMPORTPROJECTWIZARD_H
