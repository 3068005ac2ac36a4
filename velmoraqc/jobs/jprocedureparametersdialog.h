#ifndef JPROCEDUREPARAMETERSDIALOG_H
#define JPROCEDUREPARAMETERSDIALOG_H

#include <QDialog>

class JProcedureParametersWidget;
class QPushButton;

// Hosts the editor of one procedure's parameters. The procedure changes only when the caller
// applies the editor after OK.
class JProcedureParametersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit JProcedureParametersDialog(QWidget *parent = nullptr);

    // Replaces (and deletes) a previously hosted editor; the dialog owns the new one.
    void setWidget(JProcedureParametersWidget *widget);
    JProcedureParametersWidget *widget() const { return m_widget; }

private slots:
    void buttonResetClicked();

private:
    QWidget *m_container;
    JProcedureParametersWidget *m_widget = nullptr;
};

#endif // JPROCEDUREPARAMETERSDIALOG_H
