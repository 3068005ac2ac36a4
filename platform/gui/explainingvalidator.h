#ifndef EXPLAININGVALIDATOR_H
#define EXPLAININGVALIDATOR_H

#include "gui_global.h"

#include <QRegularExpressionValidator>

class QLineEdit;

// A pattern validator that says why it refuses: where a plain validator drops a typed or pasted
// character without a word ("0.3-1.5s" becomes "03-15s"), this one shows its rule in a tool tip
// under the line edit and counts the refusal.
class GUI_EXPORT ExplainingValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    ExplainingValidator(const QString &pattern, const QString &rule, QLineEdit *edit);

    QString rule() const { return m_rule; }
    // Without a rule a refusal is silent, as with a plain validator.
    void setRule(const QString &rule) { m_rule = rule; }
    // How often the rule was shown for a refused text of the visible line edit.
    int refusalCount() const { return m_refusals; }

    State validate(QString &input, int &pos) const override;

private:
    QLineEdit *m_edit;
    QString m_rule;
    mutable int m_refusals = 0;
};

#endif // EXPLAININGVALIDATOR_H
