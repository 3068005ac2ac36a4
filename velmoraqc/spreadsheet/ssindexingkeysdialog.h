#ifndef SSINDEXINGKEYSDIALOG_H
#define SSINDEXINGKEYSDIALOG_H

#include <QDialog>
#include <QStringList>

class QListWidgetItem;
class QTableWidget;

namespace Ui {
class SSIndexingKeysDialog;
}

// The grouping-keys templates every new project may use: named lists of trace-header words,
// stored as body objects without parent. OK writes them; Cancel stores nothing.
class SSIndexingKeysDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SSIndexingKeysDialog(QWidget *parent = nullptr);
    ~SSIndexingKeysDialog() override;

    // Makes this dialog the project-creation dialog's "Edit..." editor.
    static void installAsTemplatesEditor();
    // Reads the stored templates; currentId's becomes current, the last one for a negative id.
    void setTemplates(int currentId);

private slots:
    void listWidgetTemplatesCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void toolButtonAddTemplateClicked();
    void toolButtonRemoveTemplateClicked();
    void tableWidgetKeysItemSelectionChanged();
    void toolButtonRemoveKeyClicked();
    void toolButtonClearKeysClicked();
    void toolButtonUpKeyClicked();
    void toolButtonDownKeyClicked();
    void toolButtonAddKeyClicked();
    void tableWidgetPossibleKeysItemSelectionChanged();
    void pushButtonOkClicked();

private:
    void appendTemplate(const QString &name, int id, const QStringList &keys);
    QStringList shownKeys() const;
    void fillAvailable();
    void swapKeys(int row, int other);
    // Removes dropped templates, then stores every listed one; false after an error box.
    bool save();

    QList<QStringList> m_keys; // parallel to the template list
    Ui::SSIndexingKeysDialog *ui;
};

#endif // SSINDEXINGKEYSDIALOG_H
