#ifndef ENTERNAMEDIALOG_H
#define ENTERNAMEDIALOG_H

#include "gui_global.h"

#include <QDialog>

class ExplainingValidator;
class NegativeLineEdit;
class QPushButton;

// Asks for a name that matches a pattern in full and is not in use; the words complete it. With
// a rule, a refused character shows the rule instead of vanishing without a word.
class GUI_EXPORT EnterNameDialog : public QDialog
{
    Q_OBJECT
public:
    EnterNameDialog(const QStringList &namesInUse, const QStringList &words, const QString &pattern,
                    QWidget *parent = nullptr);
    EnterNameDialog(const QString &proposed, const QStringList &namesInUse,
                    const QStringList &words, const QString &pattern, QWidget *parent = nullptr);
    // Explains the pattern's refusals with RULE.
    void setPatternRule(const QString &rule);

    QString name() const;
    void setLabelText(const QString &text);

    NegativeLineEdit *lineEdit() const;
    bool isOkEnabled() const;

protected:
    // A title ("Add Binning Grid", a longer translation) is wider than the small dialog: the
    // dialog keeps room for it beside the title bar's buttons.
    void changeEvent(QEvent *event) override;

private:
    NegativeLineEdit *m_edit;
    ExplainingValidator *m_validator = nullptr;
    QPushButton *m_ok;
};

#endif // ENTERNAMEDIALOG_H
