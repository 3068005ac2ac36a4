#ifndef HUBADDREMAPWORDDIALOG_H
#define HUBADDREMAPWORDDIALOG_H

#include "datasetheaderword.h"

#include <QDialog>
#include <QList>

// Asks for a custom trace-header word: a name not in use, its first byte in the 240-byte trace
// header and a data coding that ends within the header.
class HubAddRemapWordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HubAddRemapWordDialog(const QStringList &names, QWidget *parent = nullptr);
    ~HubAddRemapWordDialog() override;

    // Built anew at each call: position 0-based, custom flag set.
    DatasetHeaderWord word() const;

    // The codings that fit at a 1-based byte position, in the order they are offered.
    static QList<DatasetNameSpace::DataCoding> codings(int position);

public slots:
    void spinBoxPositionChanged(int position);

private:
    struct Form;
    Form *m_form;

    void updateOkButton();
    DatasetNameSpace::DataCoding chosenCoding() const;
};

#endif // HUBADDREMAPWORDDIALOG_H
