#include "explainingvalidator.h"

#include <QLineEdit>
#include <QToolTip>

ExplainingValidator::ExplainingValidator(const QString &pattern, const QString &rule,
                                         QLineEdit *edit)
    : QRegularExpressionValidator(QRegularExpression(pattern), edit)
    , m_edit(edit)
    , m_rule(rule)
{ }

QValidator::State ExplainingValidator::validate(QString &input, int &pos) const
{
    const State state = QRegularExpressionValidator::validate(input, pos);
    // Only where the user can see it: a hidden edit's text is the program's own.
    if (state == Invalid && m_edit->isVisible() && !m_rule.isEmpty()) {
        ++m_refusals;
        QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), m_rule, m_edit);
    }
    return state;
}
