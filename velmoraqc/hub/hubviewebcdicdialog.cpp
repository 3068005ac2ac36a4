/*
 * Reads the text header of a SEG-Y file from a device and shows it in a read-only modal dialog.
 * setDevice() only stores the pointer; exec() passes it to headerText(), fills the text edit and
 * then runs the dialog until it is closed. Reading moves the device on, so it must stand at the
 * header before each exec(): a second run without a seek shows the bytes that follow.
 */
#include "hubviewebcdicdialog.h"

#include <segyfileheader.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIODevice>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextCodec>
#include <QTextEdit>

namespace {
const int headerSize = 3200;
const int lineLength = 80;
// The blank in the header's own code: padding is added before toText() converts the buffer, so it
// has to be EBCDIC there too.
const char ebcdicBlank = 0x40;
} // namespace

// Holds plain pointers to widgets that the dialog owns as their Qt parent.
struct HubViewEbcdicDialog::Form
{
    QTextEdit *pTextEdit;
    QPushButton *pushButton;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("HubViewEbcdicDialog"));
        dialog->resize(485, 425);
        auto *grid = new QGridLayout(dialog);
        pTextEdit = new QTextEdit(dialog);
        pTextEdit->setObjectName(QStringLiteral("pTextEdit"));
        pTextEdit->setReadOnly(true);
        grid->addWidget(pTextEdit, 0, 0);
        auto *row = new QHBoxLayout;
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        pushButton = new QPushButton(dialog);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        row->addWidget(pushButton);
        grid->addLayout(row, 1, 0);
        dialog->setWindowTitle(HubViewEbcdicDialog::tr("Dialog"));
        pushButton->setText(HubViewEbcdicDialog::tr("Close"));
        QObject::connect(pushButton, &QPushButton::clicked, dialog, &QDialog::accept);
    }
};

HubViewEbcdicDialog::HubViewEbcdicDialog(QWidget *parent)
    : QDialog(parent)
    , m_form(new Form)
{
    m_form->setupUi(this);
}

HubViewEbcdicDialog::~HubViewEbcdicDialog()
{
    // Frees the pointer struct alone; the widgets go with the dialog, their parent.
    delete m_form;
}

void HubViewEbcdicDialog::setDevice(QIODevice *device)
{
    m_device = device;
}

QString HubViewEbcdicDialog::headerText(QIODevice *device)
{
    QByteArray buffer = device ? device->read(headerSize) : QByteArray();
    // The code the trace reader decides on; bytes a short device lacks read as its blanks.
    const bool ascii = SegyFileHeader::isAsciiText(buffer.constData(), buffer.size());
    // Makes the buffer exactly 3200 bytes, which the conversion and the loop below rely on: 3000
    // bytes read get 200 blanks, a null device gives 3200.
    buffer = buffer.leftJustified(headerSize, ascii ? ' ' : ebcdicBlank, true);
    // EBCDIC, or the ASCII that revision 1 allows, into code page 866 text.
    SegyFileHeader::toText(buffer.data(), buffer.data(), headerSize, ascii);

    QByteArray lines;
    lines.reserve(headerSize + 2 * (headerSize / lineLength));
    for (int i = 0; i < headerSize; ++i) {
        // Breaks go before bytes 80, 160 and so on up to 3120, so 40 lines have 39 breaks and none
        // at either end.
        if (i > 0 && i % lineLength == 0)
            lines.append("\r\n");
        lines.append(buffer.at(i));
    }
    QTextCodec *codec = QTextCodec::codecForName("IBM 866");
    // Without the codec the bytes are taken as Latin-1, which keeps the layout and the ASCII
    // characters.
    return codec ? codec->toUnicode(lines) : QString::fromLatin1(lines);
}

int HubViewEbcdicDialog::exec()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Plain text: a header may hold "<...>", which rich-text detection would swallow.
    m_form->pTextEdit->setPlainText(headerText(m_device));
    // Override cursors stack, so this one is taken off before the modal loop starts, or it would
    // stay for as long as the dialog is open.
    QApplication::restoreOverrideCursor();
    return QDialog::exec();
}
