#ifndef SIGNINDIALOGFORM_H
#define SIGNINDIALOGFORM_H

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

// The widgets of the sign-in dialog: one page with the login and password fields, the
// "Save login" check box and the two buttons.
class SignInDialogForm
{
public:
    QStackedWidget *pStackedWidget = nullptr;
    QWidget *pWidgetSignIn = nullptr;
    QLabel *label = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *pLineEditLogin = nullptr;
    QLineEdit *pLineEditPassword = nullptr;
    QCheckBox *pCheckBoxSaveLogin = nullptr;
    QPushButton *pPushButtonSignIn = nullptr;
    QPushButton *pushButton_2 = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

#endif // SIGNINDIALOGFORM_H
