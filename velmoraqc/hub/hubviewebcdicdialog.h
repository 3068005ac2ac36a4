#ifndef HUBVIEWEBCDICDIALOG_H
#define HUBVIEWEBCDICDIALOG_H

#include <QDialog>

class QIODevice;
class QTextEdit;
class QPushButton;

// Shows the 3200-byte text header of a SEG-Y file (EBCDIC, or ASCII as revision 1 allows) as 40
// lines of 80 characters.
class HubViewEbcdicDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HubViewEbcdicDialog(QWidget *parent = nullptr);
    ~HubViewEbcdicDialog() override;

    // Not owned; the header is read from its current position.
    void setDevice(QIODevice *device);

    // Reads the header into the text edit, then runs the dialog modally.
    int exec() override;

    // The text of the 3200 bytes the device yields next; bytes it lacks read as blanks.
    static QString headerText(QIODevice *device);

private:
    struct Form;
    QIODevice *m_device = nullptr;
    Form *m_form;
};

#endif // HUBVIEWEBCDICDIALOG_H
