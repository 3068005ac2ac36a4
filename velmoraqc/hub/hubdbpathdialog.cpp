#include "hubdbpathdialog.h"

#include <prompter.h>

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

struct HubDBPathDialog::Form
{
    QGridLayout *gridLayout;
    QLabel *label;
    QHBoxLayout *horizontalLayout_2;
    QLabel *label_2;
    QLineEdit *lineEdit;
    QPushButton *pushButtonBrowse;
    QHBoxLayout *horizontalLayout;
    QSpacerItem *horizontalSpacer;
    QPushButton *pushButtonOk;
    QPushButton *pushButtonCancel;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("HubDBPathDialog"));
        dialog->resize(398, 113);
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        label = new QLabel(dialog);
        label->setObjectName(QStringLiteral("label"));
        gridLayout->addWidget(label, 0, 0);

        horizontalLayout_2 = new QHBoxLayout;
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        label_2 = new QLabel(dialog);
        label_2->setObjectName(QStringLiteral("label_2"));
        lineEdit = new QLineEdit(dialog);
        lineEdit->setObjectName(QStringLiteral("lineEdit"));
        lineEdit->setReadOnly(true);
        lineEdit->setFocusPolicy(Qt::NoFocus);
        pushButtonBrowse = new QPushButton(dialog);
        pushButtonBrowse->setObjectName(QStringLiteral("pushButtonBrowse"));
        horizontalLayout_2->addWidget(label_2);
        horizontalLayout_2->addWidget(lineEdit);
        horizontalLayout_2->addWidget(pushButtonBrowse);
        gridLayout->addLayout(horizontalLayout_2, 1, 0);

        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalSpacer = new QSpacerItem(198, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        pushButtonOk = new QPushButton(dialog);
        pushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
        pushButtonCancel = new QPushButton(dialog);
        pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
        horizontalLayout->addItem(horizontalSpacer);
        horizontalLayout->addWidget(pushButtonOk);
        horizontalLayout->addWidget(pushButtonCancel);
        gridLayout->addLayout(horizontalLayout, 2, 0);

        retranslateUi(dialog);
        QObject::connect(pushButtonOk, &QPushButton::clicked, dialog, &QDialog::accept);
        QObject::connect(pushButtonCancel, &QPushButton::clicked, dialog, &QDialog::reject);
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(HubDBPathDialog::tr("Dialog"));
        label->setText(HubDBPathDialog::tr("Database path is a directory where Your data are "
                                           "stored.\nPlease, select the database path to use."));
        label_2->setText(HubDBPathDialog::tr("Database path:"));
        pushButtonBrowse->setText(HubDBPathDialog::tr("Browse..."));
        pushButtonOk->setText(HubDBPathDialog::tr("OK"));
        pushButtonCancel->setText(HubDBPathDialog::tr("Cancel"));
    }
};

HubDBPathDialog::HubDBPathDialog(const QString &path, QWidget *parent)
    : QDialog(parent)
    , m_form(new Form)
{
    m_form->setupUi(this);
    connect(m_form->pushButtonBrowse, &QPushButton::clicked, this,
            &HubDBPathDialog::buttonBrowseClicked);
    setPath(path);
}

HubDBPathDialog::~HubDBPathDialog()
{
    delete m_form;
}

void HubDBPathDialog::setPath(const QString &path)
{
    m_form->lineEdit->setText(QDir::toNativeSeparators(path));
}

QString HubDBPathDialog::path() const
{
    return m_form->lineEdit->text();
}

void HubDBPathDialog::buttonBrowseClicked()
{
    const QString folder =
        Prompter::instance()->existingFolder(this, tr("Select Database Path"), path());
    if (!folder.isEmpty())
        setPath(folder);
}
