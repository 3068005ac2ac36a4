#ifndef TDATTRIBUTESWIDGET_H
#define TDATTRIBUTESWIDGET_H

#include "attributesformat.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QListWidget;
class QToolButton;
class SelectItemsDialog;

// The values of the attributes the user watches, for the seismogram active in the attributes
// table: one row "display name: value" per chosen attribute, in the order chosen. The user adds
// attributes from the attribute format and removes the selected rows. Rows are rewritten by
// update(); the owner calls it when another seismogram becomes active.
class TDAttributesWidget : public QWidget
{
    Q_OBJECT
public:
    // Runs the attribute selection dialog; replaceable so that tests can answer it.
    using DialogRunner = std::function<int(SelectItemsDialog *)>;

    explicit TDAttributesWidget(QWidget *parent = nullptr);
    ~TDAttributesWidget() override;

    // Names (not display names) of attribute words.
    void setAttributeNames(const QStringList &names);
    QStringList attributeNames() const;

    void setDialogRunner(const DialogRunner &runner);

    // The words the widget offers: those of the geophysical table format (the technical words
    // it lacks included) without the record's object and key columns.
    static AttributesFormat attributesFormat();

public slots:
    void update();

private slots:
    void listWidgetItemSelectionChanged();
    void toolButtonAddClicked();
    void toolButtonRemoveClicked();

private:
    void createForm();
    void appendRows(int count);

    QListWidget *m_listWidget = nullptr;
    QToolButton *m_toolButtonAdd = nullptr;
    QToolButton *m_toolButtonRemove = nullptr;
    QStringList m_attributeNames;
    DialogRunner m_dialogRunner;
};

#endif // TDATTRIBUTESWIDGET_H
