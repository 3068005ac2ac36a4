/*
 * Shows a tree of a project's objects with OK and Cancel and hands back the ids of the ticked
 * ones. The setters only store the project and the type mask; exec() fills the tree from them and
 * keeps the map from tree rows to object ids. selectedObjects() reads the ticks through that map,
 * so its answer belongs to the latest exec().
 */
#include "hubselectobjectsdialog.h"

#include "hubobjecttreewidget.h"
#include "hubprojecttree.h"

#include <QGridLayout>
#include <QMap>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Holds plain pointers and deletes none of them: the widgets are children of the dialog, and the
// layout owns the spacer.
struct Form
{
    QGridLayout *gridLayout;
    HubObjectTreeWidget *pWidgetObjects;
    QSpacerItem *horizontalSpacer;
    QPushButton *pushButton;
    QPushButton *pushButton_2;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("HubSelectObjectsDialog"));
        dialog->resize(362, 286);
        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        pWidgetObjects = new HubObjectTreeWidget(dialog);
        pWidgetObjects->setObjectName(QStringLiteral("pWidgetObjects"));
        pWidgetObjects->setFocusPolicy(Qt::StrongFocus);
        gridLayout->addWidget(pWidgetObjects, 0, 0, 1, 3);
        horizontalSpacer = new QSpacerItem(179, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        gridLayout->addItem(horizontalSpacer, 1, 0);
        pushButton = new QPushButton(dialog);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        gridLayout->addWidget(pushButton, 1, 1);
        pushButton_2 = new QPushButton(dialog);
        pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
        gridLayout->addWidget(pushButton_2, 1, 2);

        // Sets texts on both buttons, so it must follow their creation.
        retranslateUi(dialog);
        QObject::connect(pushButton, &QPushButton::clicked, dialog, &QDialog::accept);
        QObject::connect(pushButton_2, &QPushButton::clicked, dialog, &QDialog::reject);
        // Finds children by object name, so the names must be set before this call.
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(HubSelectObjectsDialog::tr("Dialog"));
        pushButton->setText(HubSelectObjectsDialog::tr("OK"));
        pushButton_2->setText(HubSelectObjectsDialog::tr("Cancel"));
    }
};

} // namespace

struct HubSelectObjectsDialogPrivate
{
    // No project until setProjectId() is called.
    int projectId = -1;
    int objectTypes = 0;
    // Tree row id to object id, object rows only.
    QMap<int, int> rows;
    Form form;
};

HubSelectObjectsDialog::HubSelectObjectsDialog(QWidget *parent)
    : QDialog(parent)
    , d(new HubSelectObjectsDialogPrivate)
{
    // Creates the tree widget that the next line uses.
    d->form.setupUi(this);
    d->form.pWidgetObjects->setExtraVisible(false);
}

// Defined here, where the private struct is complete, because QScopedPointer deletes it.
HubSelectObjectsDialog::~HubSelectObjectsDialog() = default;

void HubSelectObjectsDialog::setProjectId(int id)
{
    d->projectId = id;
}

void HubSelectObjectsDialog::setObjectTypes(int mask)
{
    d->objectTypes = mask;
}

// The project and the types must be set before this call; a later change shows only at the next
// one.
int HubSelectObjectsDialog::exec()
{
    // The ids of an earlier filling name no rows after clear(): start from an empty map.
    d->form.pWidgetObjects->clear();
    d->rows = hubFillProjectTree(d->form.pWidgetObjects, d->projectId, d->objectTypes);
    return QDialog::exec();
}

// Before the first exec() the map is empty.
QList<int> HubSelectObjectsDialog::selectedObjects() const
{
    return hubCheckedObjects(d->form.pWidgetObjects, d->rows);
}
