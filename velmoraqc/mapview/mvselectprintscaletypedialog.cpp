/*
 * Asks for the scale before printing, with the choice widgets above a Print and a Cancel button.
 * Print only accepts the dialog; the caller then reads the scale type and value, which are passed
 * on from MVScaleChoice.
 */
#include "mvselectprintscaletypedialog.h"

#include "mvscalechoice.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

MVSelectPrintScaleTypeDialog::MVSelectPrintScaleTypeDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Dialog"));
    resize(362, 118);
    auto *layout = new QVBoxLayout(this);
    // Runs before the button row is added, so the choice and its trailing stretch come first and
    // the buttons stay at the bottom.
    m_choice.reset(new MVScaleChoice(layout));
    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(tr("Print"));
    print->setObjectName(QStringLiteral("pushButton"));
    print->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("pushButton_2"));
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

MVSelectPrintScaleTypeDialog::~MVSelectPrintScaleTypeDialog() = default;

int MVSelectPrintScaleTypeDialog::scaleType() const
{
    return m_choice->scaleType();
}

// Meaningful only when scaleType() is 2, as the number is there for the screen scale too.
double MVSelectPrintScaleTypeDialog::scale() const
{
    return m_choice->scale();
}
