#ifndef HUBIMPORTSPSWIZARD_H
#define HUBIMPORTSPSWIZARD_H

#include "hubspsnamespace.h"

#include <QWizard>

class HubObject;
struct HubImportSpsWizardPrivate;

// Adds an SPS object under a parent from SPS receiver, source and relation text files: a name,
// the files sorted into R, S and X by their record lines, the three column formats, then
// the import in the wizard's own job thread. Ends accepted only once the import has ended and
// the user closed the wizard with "Finish".
class HubImportSpsWizard : public QWizard
{
    Q_OBJECT

public:
    HubImportSpsWizard(int parentId, QWidget *parent);
    // Stores the folders and the name as a used word when the wizard ended accepted.
    ~HubImportSpsWizard() override;

    // The SPS object the import registered; null when none was.
    HubObject *createdObjectId() const;

    bool validateCurrentPage() override;

public slots:
    // Cancel, Escape and the window's close button: asks while the import runs.
    void reject() override;

private slots:
    void currentPageChanged(int pageId);
    void buttonAddFilesClicked();
    void comboBoxRFileNameChanged(int index);
    void comboBoxSFileNameChanged(int index);
    void comboBoxXFileNameChanged(int index);
    void buttonLoadFormatClicked();
    void buttonSaveFormatClicked();
    void importDone();

private:
    void setUpNameField();
    void setUpFileLists();
    void setUpFormats();
    void connectThread();
    void readSettings();
    void writeSettings();
    bool validateName();
    bool validateFiles();
    bool validateFormats();
    void fillFileCombos();
    void followDeclaredRevision(int kind, const QStringList &fileNames);
    void showFormatFile(int kind, int index);
    // Marks in the kind's preview where the first record line the format cannot read fails,
    // and says why below it, so that the user finds the columns to change.
    void showFirstFailure(int kind);
    // Files that went into no list, each with its reason.
    void warnUnlisted(const QStringList &reasons);
    // Takes out of a kind's list the files none of whose lines reads as a record through the
    // kind's format, while another file of the kind reads, and names them with the reason.
    void leaveOutUnreadFiles();
    // Why no line of the file reads as a record of the kind through the format; empty when one
    // does.
    static QString unreadReason(HubSpsNameSpace::Kind kind, const AsciiColumnFormat &format,
                                const QString &fileName);
    void startImport();
    void warn(const QString &text);
    void showError(const QString &text);

    HubImportSpsWizardPrivate *d;
};

#endif // HUBIMPORTSPSWIZARD_H
