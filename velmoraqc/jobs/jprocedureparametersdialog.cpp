/*
 * Builds a frame of Reset, OK and Cancel around an editor that is supplied later through
 * setWidget(). Reset goes to the editor alone, while OK and Cancel only set the dialog's result.
 * Reading the edited values back is left to whoever ran the dialog.
 */
#include "jprocedureparametersdialog.h"

#include "jprocedureparameterswidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

JProcedureParametersDialog::JProcedureParametersDialog(QWidget *parent)
    : QDialog(parent)
    , m_container(new QWidget(this))
{
    resize(308, 150);
    m_container->setObjectName(QStringLiteral("widget"));
    auto *reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("pushButtonReset"));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("pushButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pushButton_2"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_container, 0, 0, 1, 4);
    layout->addWidget(reset, 1, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    layout->addWidget(ok, 1, 2);
    layout->addWidget(cancel, 1, 3);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &JProcedureParametersDialog::buttonResetClicked);
}

void JProcedureParametersDialog::setWidget(JProcedureParametersWidget *widget)
{
    // On the first call both deletes act on null and do nothing. The old layout has to go because
    // a widget that already has a layout does not accept another.
    delete m_widget;
    delete m_container->layout();
    m_widget = widget;
    auto *layout = new QHBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    if (widget)
        layout->addWidget(widget);
}

void JProcedureParametersDialog::buttonResetClicked()
{
    // There is no editor before setWidget() or after it was given null.
    if (m_widget)
        m_widget->reset();
}
