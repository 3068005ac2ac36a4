/*
 * Checks the dialog that makes a new header word from a name, a position and a coding. The tests
 * reach its widgets through Form, change them as a user would, and read back the offered codings,
 * the OK button or the finished word(). Tables of cases pin the rules: a coding is offered only
 * where its bytes end by position 240, and OK needs a well-formed name that is not in use yet.
 */
#include "hubaddremapworddialog.h"

#include "negativelineedit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace DatasetNameSpace;

namespace {

// Looks the widgets up by object name. The pointers belong to the dialog, so a Form must not
// outlive it, and a renamed widget would leave a null here.
struct Form
{
    explicit Form(HubAddRemapWordDialog &dialog)
        : name(dialog.findChild<NegativeLineEdit *>(QStringLiteral("pLineEditName")))
        , position(dialog.findChild<QSpinBox *>(QStringLiteral("pSpinBoxPosition")))
        , coding(dialog.findChild<QComboBox *>(QStringLiteral("pComboBoxCoding")))
        , ok(dialog.findChild<QPushButton *>(QStringLiteral("pPushButtonOk")))
    { }
    QStringList codings() const
    {
        QStringList texts;
        for (int i = 0; i < coding->count(); ++i)
            texts << coding->itemText(i);
        return texts;
    }
    NegativeLineEdit *name;
    QSpinBox *position;
    QComboBox *coding;
    QPushButton *ok;
};

// Turns codings into the texts the combo box shows. Lists are compared whole, so the order of the
// entries is checked too.
QStringList texts(const QList<DataCoding> &codings)
{
    QStringList result;
    for (DataCoding c : codings)
        result << toString(c);
    return result;
}

} // namespace

TEST(HubAddRemapWordDialog, StartsAtPositionOneWithAllCodingsAndOkDisabled)
{
    HubAddRemapWordDialog dialog({});
    Form form(dialog);
    EXPECT_EQ(dialog.size(), QSize(250, 148));
    EXPECT_EQ(form.position->minimum(), 1);
    EXPECT_EQ(form.position->maximum(), 240);
    EXPECT_EQ(form.position->value(), 1);
    EXPECT_EQ(
        form.codings(),
        texts({ Integer1Coding, Integer2Coding, Integer4Coding, IbmFloatCoding, IeeeFloatCoding }));
    EXPECT_EQ(form.coding->currentIndex(), 0);
    EXPECT_FALSE(form.ok->isEnabled());
}

TEST(HubAddRemapWordDialog, CodingsFollowThePosition)
{
    const QList<DataCoding> all = { Integer1Coding, Integer2Coding, Integer4Coding, IbmFloatCoding,
                                    IeeeFloatCoding };
    // Position 237 is the last with room for four bytes, 237 to 240. At 238 a four-byte word would
    // end at 241, so only the one- and two-byte codings remain, and at 240 just the one-byte
    // coding.
    const struct
    {
        int position;
        QList<DataCoding> codings;
    } cases[] = {
        { 1, all },
        { 237, all },
        { 238, { Integer1Coding, Integer2Coding } },
        { 239, { Integer1Coding, Integer2Coding } },
        { 240, { Integer1Coding } },
    };
    // One dialog goes through all the cases, so the list has to follow each change of position and
    // not just the opening one.
    HubAddRemapWordDialog dialog({});
    Form form(dialog);
    for (const auto &c : cases) {
        form.position->setValue(c.position);
        EXPECT_EQ(form.codings(), texts(c.codings)) << "position " << c.position;
    }
}

TEST(HubAddRemapWordDialog, PositionChangeKeepsOrReplacesTheCoding)
{
    // A coding survives as long as each new position still offers it. IbmFloatCoding is lost at
    // 238 and replaced by Integer1Coding, and going back to 237 does not restore it.
    const struct
    {
        DataCoding chosen;
        QList<int> positions;
        DataCoding expected;
    } cases[] = {
        { Integer2Coding, { 100, 239 }, Integer2Coding },
        { IbmFloatCoding, { 237, 238, 237 }, Integer1Coding },
        { Integer2Coding, { 240 }, Integer1Coding },
        { IeeeFloatCoding, { 10, 237 }, IeeeFloatCoding },
    };
    for (const auto &c : cases) {
        HubAddRemapWordDialog dialog({});
        Form form(dialog);
        // OK stays disabled without a name, so one is set for the check of the button below.
        form.name->setText(QStringLiteral("Word"));
        form.coding->setCurrentText(toString(c.chosen));
        for (int p : c.positions)
            form.position->setValue(p);
        EXPECT_EQ(form.coding->currentText(), toString(c.expected));
        EXPECT_EQ(dialog.word().dataCoding(), c.expected);
        EXPECT_TRUE(form.ok->isEnabled());
        EXPECT_EQ(form.codings(), texts(HubAddRemapWordDialog::codings(c.positions.last())));
    }
}

TEST(HubAddRemapWordDialog, WordHasZeroBasedPositionAndCustomFlag)
{
    // Both ends of the range and one value between: 1, 17 and 240 on the form become 0, 16 and 239
    // in the word.
    for (int position : { 1, 17, 240 }) {
        HubAddRemapWordDialog dialog({});
        Form form(dialog);
        form.name->setText(QStringLiteral("My_Word2"));
        form.position->setValue(position);
        const DatasetHeaderWord word = dialog.word();
        EXPECT_EQ(word.name(), QStringLiteral("My_Word2"));
        EXPECT_EQ(word.position(), position - 1);
        EXPECT_EQ(word.dataCoding(), Integer1Coding);
        EXPECT_TRUE(word.isCustom());
        EXPECT_FALSE(word.isScalar());
    }
}

TEST(HubAddRemapWordDialog, NamesInUseAndBadNamesKeepOkDisabled)
{
    const struct
    {
        const char *typed;
        const char *shown;
        bool ok;
    } cases[] = {
        { "Offset", "Offset", false }, // in use
        { "offset", "offset", true }, // in use only in another case
        { "_x1", "_x1", true },
        { "9abc", "abc", true }, // a leading digit cannot be typed
        { "a b-c", "abc", true }, // nor blanks or hyphens
        { "", "", false },
    };
    for (const auto &c : cases) {
        HubAddRemapWordDialog dialog({ QStringLiteral("Offset"), QStringLiteral("Channel") });
        Form form(dialog);
        // Key presses are filtered like a user's typing, whereas setText() on a line edit bypasses
        // its validator.
        QTest::keyClicks(form.name, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.name->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(form.ok->isEnabled(), c.ok) << c.typed;
    }
}

TEST(HubAddRemapWordDialog, OkAcceptsAndCancelRejects)
{
    for (const char *button : { "pPushButtonOk", "pushButtonCancel" }) {
        HubAddRemapWordDialog dialog({});
        Form form(dialog);
        form.name->setText(QStringLiteral("W"));
        // exec() does not return until the dialog closes, so the click is queued first and
        // delivered once exec()'s event loop runs.
        QMetaObject::invokeMethod(
            &dialog,
            [&dialog, button] {
                dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
            },
            Qt::QueuedConnection);
        const int expected =
            QByteArray(button) == "pPushButtonOk" ? QDialog::Accepted : QDialog::Rejected;
        EXPECT_EQ(dialog.exec(), expected) << button;
    }
}
