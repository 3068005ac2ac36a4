#ifndef HUBCREATEPROJECTDIALOG_H
#define HUBCREATEPROJECTDIALOG_H

#include <QDialog>

#include <functional>

class HubBody;
class HubObject;
class Ui_HubCreateProjectDialog;

// Asks for a project's name and grouping keys; exec() then makes the project: its folder, its
// store record and its attributes database holding the keys.
class HubCreateProjectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HubCreateProjectDialog(QWidget *parent = nullptr);
    ~HubCreateProjectDialog() override;

    // 1 when the project was made; 0 when the user cancelled or the making stopped with a
    // message, leaving neither folder nor record behind.
    int exec() override;
    // The project made by the last exec() that returned 1; null otherwise.
    HubObject *project() const;

    // Runs the templates editor modally on a template id (-1: none chosen). The editor belongs
    // to a module built on this one, so the program installs it; without one "Edit..." is hidden.
    using TemplatesEditor = std::function<void(QWidget *parent, int currentId)>;
    static void setTemplatesEditor(const TemplatesEditor &editor);

private slots:
    void radioButtonSourcesToggled(bool on);
    void radioButtonReceiversToggled(bool on);
    void radioButtonCustomTemplateToggled(bool on);
    void comboBoxTemplatesCurrentIndexChanged(int index);
    void pushButtonEditClicked();
    void objectUpdated(int id);
    void objectRemoved(int id);

private:
    void setKeys(const QStringList &keys);
    QStringList keys() const;
    void appendTemplate(const HubBody *keysTemplate);
    // Steps of exec() after the user accepted; null after a message.
    HubObject *createProject(const QString &name);
    bool clearFolder(const QString &name, const QString &folder);
    bool writeKeys(HubObject *project);
    void showError(const QString &text);

    Ui_HubCreateProjectDialog *m_form;
    HubObject *m_project = nullptr;
};

#endif // HUBCREATEPROJECTDIALOG_H
