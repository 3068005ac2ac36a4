#ifndef HUBDBPATHDIALOG_H
#define HUBDBPATHDIALOG_H

#include <QDialog>

// Shows the database path read-only and lets the user pick another folder for it.
class HubDBPathDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HubDBPathDialog(const QString &path, QWidget *parent = nullptr);
    ~HubDBPathDialog() override;

    void setPath(const QString &path);
    // The chosen path with native separators.
    QString path() const;

private slots:
    void buttonBrowseClicked();

private:
    struct Form;
    Form *m_form;
};

#endif // HUBDBPATHDIALOG_H
