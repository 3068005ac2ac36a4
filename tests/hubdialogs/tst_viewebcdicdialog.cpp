/*
 * Checks how the viewer turns a 3200-byte text header into 40 lines of 80 characters. The fixtures
 * build cards as plain text, encode them one byte per character and hand them over in an in-memory
 * QBuffer, mostly straight to the static headerText(), which joins lines with CR LF. One test goes
 * through shownText() instead, which runs the modal dialog and reads back its text widget. The
 * other cases cover the starting position, short input, headers already in ASCII and Cyrillic
 * letters.
 */
#include "hubviewebcdicdialog.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

// EBCDIC code page 037 for the characters the fixtures use.
char toEbcdic037(char c)
{
    // EBCDIC letters lie in three separate runs, so one offset from 'a' would go wrong after 'i'.
    // Here 'c' gives 0x83, 'k' gives 0x92 and 's' gives 0xA2.
    if (c >= 'a' && c <= 'i')
        return char(0x81 + (c - 'a'));
    if (c >= 'j' && c <= 'r')
        return char(0x91 + (c - 'j'));
    if (c >= 's' && c <= 'z')
        return char(0xA2 + (c - 's'));
    if (c >= 'A' && c <= 'I')
        return char(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R')
        return char(0xD1 + (c - 'J'));
    if (c >= 'S' && c <= 'Z')
        return char(0xE2 + (c - 'S'));
    if (c >= '0' && c <= '9')
        return char(0xF0 + (c - '0'));
    switch (c) {
    case '.':
        return char(0x4B);
    case '<':
        return char(0x4C);
    case '(':
        return char(0x4D);
    case '+':
        return char(0x4E);
    case '&':
        return char(0x50);
    case '*':
        return char(0x5C);
    case ')':
        return char(0x5D);
    case ';':
        return char(0x5E);
    case '-':
        return char(0x60);
    case '/':
        return char(0x61);
    case ',':
        return char(0x6B);
    case '%':
        return char(0x6C);
    case '_':
        return char(0x6D);
    case '>':
        return char(0x6E);
    case '?':
        return char(0x6F);
    case ':':
        return char(0x7A);
    case '#':
        return char(0x7B);
    case '@':
        return char(0x7C);
    case '\'':
        return char(0x7D);
    case '=':
        return char(0x7E);
    case '"':
        return char(0x7F);
    // A space and any character not listed become the EBCDIC blank. The '!' of "SKIPPED!" takes
    // this path and still fills one byte.
    default:
        return char(0x40);
    }
}

// The 40 cards of a text header, each padded to 80 characters.
QStringList goldenCards()
{
    QStringList cards;
    for (int i = 1; i <= 40; ++i) {
        // Both %1 markers take the same two-digit number, so the first card starts with C01 and
        // carries #01. The text is 61 characters long, which leaves 19 blanks of padding. The
        // punctuation and the <b> tag are there to exercise the conversion and the literal
        // display.
        QString card =
            QStringLiteral("C%1 CLIENT VELMORA-TEST, LINE 12/7 (X=1.5; Y=-2%) #%1 <b>_ok?")
                .arg(i, 2, 10, QLatin1Char('0'));
        cards << card.leftJustified(80, QLatin1Char(' '));
    }
    return cards;
}

QByteArray ebcdic(const QString &text)
{
    // The result has one byte per character, so offsets in the text are also offsets in the
    // device.
    QByteArray bytes;
    for (QChar c : text)
        bytes.append(toEbcdic037(c.toLatin1()));
    return bytes;
}

// Runs the viewer on a device, closing it as soon as it shows, and returns its text.
QString shownText(QIODevice *device)
{
    HubViewEbcdicDialog dialog;
    dialog.setDevice(device);
    // exec() blocks, so the click is queued beforehand and runs once the dialog's own event loop
    // starts. Without it the test would hang.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
    // The dialog is closed by now but still on the stack, so its text widget can be read.
    // toPlainText() separates lines with a bare line feed, unlike headerText().
    return dialog.findChild<QTextEdit *>(QStringLiteral("pTextEdit"))->toPlainText();
}

} // namespace

TEST(HubViewEbcdicDialog, GoldenHeaderGivesFortyLinesOfEighty)
{
    // The 400 bytes after the header must stay unread, which the position check at the end proves.
    QByteArray file = ebcdic(goldenCards().join(QString())) + QByteArray(400, '\0');
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));

    const QString text = HubViewEbcdicDialog::headerText(&buffer);
    EXPECT_EQ(text, goldenCards().join(QStringLiteral("\r\n")));
    // 40 cards of 80 make 3200 characters, and the 39 breaks between them add two each, giving
    // 3278. There is no break after the last card.
    EXPECT_EQ(text.size(), 3200 + 39 * 2);
    EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(buffer.pos(), 3200);
}

TEST(HubViewEbcdicDialog, ShowsMarkupLiterally)
{
    QByteArray file = ebcdic(goldenCards().join(QString()));
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));

    const QStringList lines = shownText(&buffer).split(QLatin1Char('\n'));
    // A wrong line count has to stop the test here, because at() below needs 40 entries.
    ASSERT_EQ(lines.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(lines.at(i).trimmed(), goldenCards().at(i).trimmed()) << "line " << i + 1;
    EXPECT_TRUE(lines.first().contains(QStringLiteral("<b>_ok?")));
}

TEST(HubViewEbcdicDialog, ReadsFromTheDevicePosition)
{
    QByteArray file = ebcdic(QStringLiteral("SKIPPED!")) + ebcdic(goldenCards().join(QString()));
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Moves past the eight extra bytes. A reader that went back to the start would shift the cards
    // by eight columns.
    buffer.read(8);

    EXPECT_EQ(HubViewEbcdicDialog::headerText(&buffer), goldenCards().join(QStringLiteral("\r\n")));
}

TEST(HubViewEbcdicDialog, ShortDeviceShowsBlanks)
{
    QByteArray file = ebcdic(QStringLiteral("C01 SHORT"));
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));

    // Nine characters are padded with 71 blanks, and 39 blank cards follow, so missing bytes must
    // read as blanks.
    QStringList expected(QStringLiteral("C01 SHORT").leftJustified(80, QLatin1Char(' ')));
    for (int i = 1; i < 40; ++i)
        expected << QString(80, QLatin1Char(' '));
    EXPECT_EQ(HubViewEbcdicDialog::headerText(&buffer), expected.join(QStringLiteral("\r\n")));
}

TEST(HubViewEbcdicDialog, AsciiHeadersShowAsWritten)
{
    const QString golden = goldenCards().join(QStringLiteral("\r\n"));
    QStringList cut;
    // Dropping column 80 loses only padding and makes room for the line feed, so 40 cards still
    // take 3200 bytes.
    for (const QString &card : goldenCards())
        cut << card.left(79);
    QStringList shortCards(QStringLiteral("C01 SHORT").leftJustified(80, QLatin1Char(' ')));
    for (int i = 1; i < 40; ++i)
        shortCards << QString(80, QLatin1Char(' '));
    // Writers that put a blank first card before the others, of NULs or of blanks.
    const QString lastCards = goldenCards().mid(0, 39).join(QString());
    // One blank card and 39 others keep the total at 3200 bytes. The first card alone gives no
    // hint of the encoding here.
    const QString blankFirst = QString(80, QLatin1Char(' ')) + QStringLiteral("\r\n")
        + goldenCards().mid(0, 39).join(QStringLiteral("\r\n"));
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        { "cards of 80", goldenCards().join(QString()).toLatin1(), golden },
        // Writers that end each card with a line feed in column 80.
        { "line feeds", (cut.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1(),
          (cut.join(QStringLiteral(" \r\n")) + QLatin1Char(' ')) },
        { "short", QByteArray("C01 SHORT"), shortCards.join(QStringLiteral("\r\n")) },
        { "NULs first", QByteArray(80, '\0') + lastCards.toLatin1(), blankFirst },
        { "blanks first", QByteArray(80, ' ') + lastCards.toLatin1(), blankFirst },
    };
    for (const auto &c : cases) {
        // QBuffer takes a pointer to a byte array it may change, so the const case is copied
        // first.
        QByteArray file = c.bytes;
        QBuffer buffer(&file);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(HubViewEbcdicDialog::headerText(&buffer), c.shown) << c.name;
    }
}

TEST(HubViewEbcdicDialog, CyrillicLettersOfTheHeaderShowAsSuch)
{
    // Code page 1025 letters of the conversion table: 0x77 "а", 0x78 "б", 0xB8 "Ю".
    QByteArray file = QByteArray("\x77\x78\xB8", 3) + QByteArray(3197, '\x40');
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_TRUE(HubViewEbcdicDialog::headerText(&buffer).startsWith(QStringLiteral("абЮ ")));
}
