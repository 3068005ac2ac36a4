#ifndef ENTERNAMEDIALOG_H
#define ENTERNAMEDIALOG_H

#include "gui_global.h"

#include <QDialog>

class NegativeLineEdit;
class QPushButton;

// Asks for a name that matches a pattern in full and is not in use; the words complete it.
class GUI_EXPORT EnterNameDialog : public QDialog
{
    Q_OBJECT
public:
    EnterNameDialog(const QStringList &namesInUse, const QStringList &words, const QString &pattern,
                    QWidget *parent = nullptr);
    EnterNameDialog(const QString &proposed, const QStringList &namesInUse,
                    const QStringList &words, const QString &pattern, QWidget *parent = nullptr);

    QString name() const;
    void setLabelText(const QString &text);

    NegativeLineEdit *lineEdit() const;
    bool isOkEnabled() const;

private:
    NegativeLineEdit *m_edit;
    QPushButton *m_ok;
};

#endif // ENTERNAMEDIALOG_H
