#ifndef NEGATIVELINEEDIT_H
#define NEGATIVELINEEDIT_H

#include "gui_global.h"

#include <QLineEdit>

// A line edit that refuses some texts: an empty one, one of its negative list (exact,
// case-sensitive), or one its validator does not accept. negated(true) while refused.
class GUI_EXPORT NegativeLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NegativeLineEdit(QWidget *parent = nullptr);
    explicit NegativeLineEdit(const QStringList &negative, QWidget *parent = nullptr);

    void setNegative(const QStringList &negative);
    QStringList negative() const;
    bool isNegated() const;

signals:
    void negated(bool refused);

private:
    QStringList m_negative;

    void check();
};

#endif // NEGATIVELINEEDIT_H
