#ifndef MVVIEWTEMPLATESDIALOG_H
#define MVVIEWTEMPLATESDIALOG_H

#include <QDialog>
#include <QScopedPointer>

class HubObject;
class QListWidgetItem;
class QMainWindow;
struct MVViewTemplatesDialogPrivate;

// Saves the map window's look (tool bars and docks, geometry, maximised state, visible map
// rectangle, a picture) as a view template, shows the saved ones, applies, renames and removes
// them. Templates are bodies outside every project, so all projects share them; their picture
// "<name>.png" and settings "<name>.ini" lie in "<database path>/<login>/.viewtemplates/<name>/",
// which no project can take (a leading "." is outside the object-name pattern). The store
// renames and removes no files of bodies, so this dialog renames and removes that folder.
class MVViewTemplatesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVViewTemplatesDialog(QWidget *parent = nullptr);
    ~MVViewTemplatesDialog() override;

    // The window saved and restored; it must also be the map window (MVMapWindow).
    void setView(QMainWindow *view);
    // Lists the templates; the one of that id is made current, the last one for a negative id.
    void fillList(int selectId);

    // The folder of a template's files; empty when the files have no safe place.
    static QString templateFolder(const QString &name);

private slots:
    void delegateCloseEditor();
    void listWidgetCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void toolButtonSaveClicked();
    void toolButtonLoadClicked();
    void toolButtonRemoveClicked();

private:
    void buildForm();
    void showPicture(const QPixmap &picture);
    QString proposedName() const;
    // Writes the template's picture and settings; the failure naming the folder or file that
    // could not be written, empty when all went well.
    QString writeFiles(const QString &name, const QPixmap &picture);
    // Removes a template's object, then its folder; false, with nothing removed, when the store
    // refuses.
    static bool removeTemplate(HubObject *body);
    // Renames the folder and its two files; false (nothing renamed) when one step fails.
    static bool renameFiles(const QString &oldName, const QString &newName);

    QScopedPointer<MVViewTemplatesDialogPrivate> d;
};

#endif // MVVIEWTEMPLATESDIALOG_H
