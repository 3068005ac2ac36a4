#ifndef HUBIMPORTDATASETSDIALOG_H
#define HUBIMPORTDATASETSDIALOG_H

#include <exemessage.h>

#include <QDialog>
#include <QVector>

class DatasetHeader;
class HubObject;
struct HubImportDatasetsDialogPrivate;

// Turns SEG-Y files into datasets of one type (4 line, 8 survey) under a parent: the user picks
// the files and their object names and the trace-header layout (standard or a stored remap
// template), then the import runs in the dialog's own job thread while the dialog shows its
// progress and messages. One dialog runs one import; the dialog never ends while it runs.
class HubImportDatasetsDialog : public QDialog
{
    Q_OBJECT

public:
    HubImportDatasetsDialog(int objectType, int parentId, QWidget *parent);
    // Stores the file list's folder under "SEG_YPath".
    ~HubImportDatasetsDialog() override;

    // The datasets the import created and kept, in file order; read after the dialog ended.
    QVector<HubObject *> createdObjectIds() const;

public slots:
    // The Escape key: the same road as closing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void widgetFilesContentsChanged();
    void widgetFilesSelectionChanged(int row);
    void pushButtonViewEbcdicHeaderClicked();
    void pushButtonEditTempatesClicked();
    void pushButtonShowLogClicked();
    void pushButtonImportClicked();
    void scanMessage(ExeMessage message, QString group);
    void importDone();
    void objectUpdated(int id);
    void objectRemoved(int id);

private:
    void setUpFileList();
    void listTemplates();
    void addTemplate(HubObject *object);
    // The layout the import uses; false, after an "Error" box, when the chosen template is
    // gone or cannot be read.
    bool readLayout(DatasetHeader *header);
    // Whether the dialog may end now; while the import runs, asks and cancels it.
    bool mayEnd();
    void showError(const QString &text);

    HubImportDatasetsDialogPrivate *d;
};

#endif // HUBIMPORTDATASETSDIALOG_H
