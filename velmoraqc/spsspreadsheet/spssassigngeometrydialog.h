#ifndef SPSSASSIGNGEOMETRYDIALOG_H
#define SPSSASSIGNGEOMETRYDIALOG_H

#include <exemessage.h>

#include <QDialog>
#include <QStringList>

class QFile;
struct SpsSSAssignGeometryDialogPrivate;

namespace Ui {
class SpsSSAssignGeometryDialog;
}

// Collects SEG-Y files, from the project's datasets or from disk, and writes the geometry of
// one SPS object into new files beside them, with a message log and a progress bar. Every way
// of closing it while the job runs asks first; a Yes cancels the job and waits for it.
class SpsSSAssignGeometryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SpsSSAssignGeometryDialog(QWidget *parent = nullptr);
    // Remembers the chooser's folder only after a finished run was closed.
    ~SpsSSAssignGeometryDialog() override;

    void setSpsId(int id);
    // Adds the SEG-Y files that are not listed yet; the files that cannot be opened or read
    // are named in one warning.
    void addFiles(const QStringList &fileNames);
    bool isRunning() const;

public slots:
    void pushButtonAddFromDatabaseClicked();
    void pushButtonAddSEGYFilesClicked();
    void pushButtonRemoveClicked();
    void pushButtonClearClicked();
    void tableWidgetSelectionChanged();
    void pushButtonShowLogClicked();
    void pushButtonAssignGeometryClicked();
    void scanMessage(const ExeMessage &message, const QString &group);
    void assignDone();
    // Escape takes the close box's path.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addFileRow(QFile *file);
    void enableButtons();
    void readSettings();
    void writeSettings();

    Ui::SpsSSAssignGeometryDialog *ui;
    SpsSSAssignGeometryDialogPrivate *d;
};

#endif // SPSSASSIGNGEOMETRYDIALOG_H
