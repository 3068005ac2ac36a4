#ifndef HUBREMAPSDIALOG_H
#define HUBREMAPSDIALOG_H

#include <QDialog>

class DatasetHeader;
class DatasetHeaderWord;
class QListWidgetItem;
class QTableWidgetItem;
struct HubRemapsDialogPrivate;

// Editor of the trace-header remap templates: top-level bodies of the store whose text is a
// trace-header layout. Nothing is stored before "OK".
class HubRemapsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HubRemapsDialog(QWidget *parent = nullptr);
    ~HubRemapsDialog() override;

    // Fills the list from the store and makes the template with that id current; a negative id
    // makes the last one current.
    void loadTemplates(int objectId);

    // A stored template's text to its layout, and back.
    static DatasetHeader readHeader(const QString &data);
    static QString headerData(const DatasetHeader &header);

private slots:
    void listWidgetTemplatesCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void toolButtonAddTemplateClicked();
    void toolButtonRemoveTemplateClicked();
    void pushButtonBrowseClicked();
    void spinBoxTraceIndexValueChanged(int value);
    void tableWidgetCurrentItemChanged(QTableWidgetItem *current);
    void toolButtonAddWordClicked();
    void toolButtonRemoveWordClicked();
    void toolButtonClearWordsClicked();
    void pushButtonOkClicked();

private:
    QListWidgetItem *addTemplateItem(const QString &name, int objectId,
                                     const DatasetHeader &header);
    DatasetHeaderWord word(int row) const;
    void setWord(int row, const DatasetHeaderWord &word);
    void updateClearWordsButton();
    bool isCustom(int row) const;
    // Closes the preview file after a refused choice, with a critical box.
    void refusePreviewFile(const QString &text);
    // Stores every entry; false, after an "Error" box, when the store refused one.
    bool saveTemplates();
    void showError(const QString &text);

    HubRemapsDialogPrivate *d;
};

#endif // HUBREMAPSDIALOG_H
