#ifndef MVSELECTFILEDIALOG_H
#define MVSELECTFILEDIALOG_H

#include <QDialog>

class NegativeLineEdit;
class QLineEdit;
class QPushButton;

// Picks a file and names the project object made from it: the file's base name is proposed and
// may be edited. OK needs a name that is not empty, matches the object-name pattern in full and
// is not one of the refused names, so no name can make a folder outside the pattern.
class MVSelectFileDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MVSelectFileDialog(QWidget *parent = nullptr);
    ~MVSelectFileDialog() override;

    void setCompleterWords(const QStringList &words);
    void setNegative(const QStringList &names);
    // The folder the file chooser opens in; after a choice, the chosen file's folder.
    void setPath(const QString &folder);
    QString path() const;
    void setFilter(const QString &filter);
    QString name() const;
    // The chosen file with native separators.
    QString fileName() const;

private slots:
    void buttonBrowseClicked();

private:
    NegativeLineEdit *m_name;
    QLineEdit *m_file;
    QPushButton *m_ok;
    QString m_path;
    QString m_filter;
};

#endif // MVSELECTFILEDIALOG_H
