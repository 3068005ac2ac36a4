/*
 * Builds a small dialog round a NegativeLineEdit, which is given the names in use and tells
 * through isNegated whether its text is refused. Three checks work together: the validator refuses
 * text that breaks the pattern while it is typed, the negated signal switches the OK button, and
 * the accepted handler asks isNegated once more before closing.
 */
#include "enternamedialog.h"

#include "explainingvalidator.h"
#include "negativelineedit.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Room of a title bar besides its title: the window's icon and three buttons, with margins.
const int titleBarExtras = 160;

} // namespace

EnterNameDialog::EnterNameDialog(const QStringList &namesInUse, const QStringList &words,
                                 const QString &pattern, QWidget *parent)
    : EnterNameDialog(QString(), namesInUse, words, pattern, parent)
{ }

EnterNameDialog::EnterNameDialog(const QString &proposed, const QStringList &namesInUse,
                                 const QStringList &words, const QString &pattern, QWidget *parent)
    : QDialog(parent)
    , m_edit(new NegativeLineEdit(namesInUse, this))
{
    setWindowTitle(tr("Enter Name"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Name:"), this);
    // setLabelText finds the label by this name.
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    layout->addWidget(m_edit);
    if (!pattern.isEmpty()) {
        // The rule starts empty, so refusals stay silent until setPatternRule; with an empty
        // pattern there is no validator and setPatternRule does nothing.
        m_validator = new ExplainingValidator(pattern, QString(), m_edit);
        m_edit->setValidator(m_validator);
    }
    if (!words.isEmpty()) {
        auto *completer = new QCompleter(words, m_edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        m_edit->setCompleter(completer);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!m_edit->isNegated())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_edit, &NegativeLineEdit::negated, m_ok, &QPushButton::setDisabled);
    m_edit->setText(proposed);
    // Set from the state itself, so the button's first state does not depend on setText causing a
    // negated signal.
    m_ok->setDisabled(m_edit->isNegated());
}

QString EnterNameDialog::name() const
{
    return m_edit->text();
}

void EnterNameDialog::setLabelText(const QString &text)
{
    if (auto *label = findChild<QLabel *>(QStringLiteral("label")))
        label->setText(text);
}

void EnterNameDialog::setPatternRule(const QString &rule)
{
    if (m_validator)
        m_validator->setRule(rule);
}

NegativeLineEdit *EnterNameDialog::lineEdit() const
{
    return m_edit;
}

bool EnterNameDialog::isOkEnabled() const
{
    return m_ok->isEnabled();
}

void EnterNameDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // setWindowTitle in the constructor already gets here, before m_ok is set, so this handler
    // must not use m_ok.
    if (event->type() != QEvent::WindowTitleChange)
        return;
    // The title bar's font is the system's; the application's bold font is as wide or wider.
    QFont font = this->font();
    font.setBold(true);
    // A title 200 pixels wide gives a minimum width of 360.
    setMinimumWidth(QFontMetrics(font).horizontalAdvance(windowTitle()) + titleBarExtras);
}
