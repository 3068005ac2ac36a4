/*
 * Builds the sign-in page in code and gives it its texts. setupUi() works from the outside in:
 * dialog, stacked widget, page, then the rows of the page's grid. It ends with retranslateUi(),
 * which needs the labels, check box and buttons to exist. The widgets have parents under the
 * dialog, which deletes them; the form object only keeps pointers. Cancel is connected here, while
 * the Sign In button is left to the dialog class.
 */
#include "signindialogform.h"
#include "signindialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *createField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFocusPolicy(Qt::WheelFocus);
    return field;
}

// Takes up the free width of a row: after the check box it keeps the box to the left, before the
// buttons it moves them to the right.
QSpacerItem *horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

void SignInDialogForm::setupUi(QDialog *dialog)
{
    dialog->resize(391, 364);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/velmoraqc.ico")));

    auto *dialogLayout = new QVBoxLayout(dialog);
    // Without margins here the page reaches the edges of the dialog, and its own layout sets the
    // spacing.
    dialogLayout->setContentsMargins(0, 0, 0, 0);
    pStackedWidget = new QStackedWidget(dialog);
    pStackedWidget->setObjectName(QStringLiteral("pStackedWidget"));
    dialogLayout->addWidget(pStackedWidget);
    pWidgetSignIn = new QWidget(pStackedWidget);
    pWidgetSignIn->setObjectName(QStringLiteral("pWidgetSignIn"));
    pStackedWidget->addWidget(pWidgetSignIn);

    auto *pageLayout = new QGridLayout(pWidgetSignIn);
    auto *fieldsLayout = new QGridLayout;
    label = new QLabel(pWidgetSignIn);
    label->setObjectName(QStringLiteral("label"));
    label_2 = new QLabel(pWidgetSignIn);
    label_2->setObjectName(QStringLiteral("label_2"));
    pLineEditLogin = createField(pWidgetSignIn, "pLineEditLogin");
    pLineEditPassword = createField(pWidgetSignIn, "pLineEditPassword");
    fieldsLayout->addWidget(label, 0, 0);
    fieldsLayout->addWidget(pLineEditLogin, 0, 1);
    fieldsLayout->addWidget(label_2, 1, 0);
    fieldsLayout->addWidget(pLineEditPassword, 1, 1);
    // Extra width goes to the fields; the labels keep theirs.
    fieldsLayout->setColumnStretch(1, 1);
    pageLayout->addLayout(fieldsLayout, 0, 0, 1, 2);

    auto *saveLayout = new QHBoxLayout;
    pCheckBoxSaveLogin = new QCheckBox(pWidgetSignIn);
    pCheckBoxSaveLogin->setObjectName(QStringLiteral("pCheckBoxSaveLogin"));
    saveLayout->addWidget(pCheckBoxSaveLogin);
    saveLayout->addItem(horizontalSpacer());
    pageLayout->addLayout(saveLayout, 1, 0, 1, 2);

    // Row 2 takes the spare height, which keeps the fields at the top and the buttons at the
    // bottom.
    pageLayout->addItem(new QSpacerItem(20, 129, QSizePolicy::Minimum, QSizePolicy::Expanding), 2,
                        0);

    auto *buttonsLayout = new QHBoxLayout;
    buttonsLayout->addItem(horizontalSpacer());
    pPushButtonSignIn = new QPushButton(pWidgetSignIn);
    pPushButtonSignIn->setObjectName(QStringLiteral("pPushButtonSignIn"));
    // Stays disabled until SignInDialog::updateSignInButton() finds both fields complete.
    pPushButtonSignIn->setEnabled(false);
    pushButton_2 = new QPushButton(pWidgetSignIn);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    buttonsLayout->addWidget(pPushButtonSignIn);
    buttonsLayout->addWidget(pushButton_2);
    pageLayout->addLayout(buttonsLayout, 3, 0, 1, 2);

    pStackedWidget->setCurrentWidget(pWidgetSignIn);
    QWidget::setTabOrder(pLineEditLogin, pLineEditPassword);
    QWidget::setTabOrder(pLineEditPassword, pCheckBoxSaveLogin);
    QWidget::setTabOrder(pCheckBoxSaveLogin, pPushButtonSignIn);
    QWidget::setTabOrder(pPushButtonSignIn, pushButton_2);
    // Rejecting also means that the dialog's destructor saves nothing.
    QObject::connect(pushButton_2, &QPushButton::clicked, dialog, &QDialog::reject);
    retranslateUi(dialog);
}

void SignInDialogForm::retranslateUi(QDialog *dialog)
{
    // The texts are looked up in the translation context of SignInDialog, as this class is no
    // QObject and has no tr() of its own.
    dialog->setWindowTitle(SignInDialog::tr("Sign In - Velmora QC"));
    pCheckBoxSaveLogin->setText(SignInDialog::tr("Save login"));
    pPushButtonSignIn->setText(SignInDialog::tr("Sign In"));
    pushButton_2->setText(SignInDialog::tr("Cancel"));
    label->setText(SignInDialog::tr("Login or e-mail:"));
    label_2->setText(SignInDialog::tr("Password:"));
}
