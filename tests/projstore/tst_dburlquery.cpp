/*
 * Checks that keys and values put into a QUrl query by DBUrlQuery come back unchanged, both from
 * the URL and from its text form. Items go in through addItem or, directly on a text, through
 * Writer, and come out through items, itemValue, hasItem or Reader. Fixed expected texts pin the
 * encoding, while the other tests compare two routes to the same result. The last test holds
 * fromString against QUrl's strict parser over fixed and generated texts.
 */
#include <dburlquery.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Many of these look already encoded or hold query delimiters. "%25" must come back as those three
// characters: decoding once too often would give "%", and a "+" must not turn into a space.
const char *const awkwardValues[] = { "",
                                      "plain",
                                      "a&b=c",
                                      "+",
                                      " leading and trailing ",
                                      "#fragment",
                                      "%",
                                      "%25",
                                      "%26",
                                      "%2B",
                                      "%%41",
                                      "?x=1&y",
                                      "line\nbreak\r\n",
                                      "tab\there",
                                      "'quote' \"double\"",
                                      "%1 %2",
                                      "Проект Северный",
                                      "日本",
                                      "\\back/slash",
                                      "semi;colon|pipe",
                                      "[brackets]" };

} // namespace

TEST(DBUrlQuery, EveryValueRoundTripsThroughTheText)
{
    QUrl url;
    // All values share one key, so this also shows that repeated keys are kept side by side and in
    // order instead of replacing each other.
    for (const char *value : awkwardValues)
        DBUrlQuery::addItem(url, QStringLiteral("k"), QString::fromUtf8(value));
    const QUrl back = DBUrlQuery::fromString(DBUrlQuery::toString(url));
    const QList<DBUrlQuery::Item> items = DBUrlQuery::items(back);
    // The size has to match before the loop, because the loop index is also used to read
    // awkwardValues.
    ASSERT_EQ(items.size(), int(sizeof(awkwardValues) / sizeof(*awkwardValues)));
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items.at(i).first, "k");
        EXPECT_EQ(items.at(i).second, QString::fromUtf8(awkwardValues[i]));
    }
}

TEST(DBUrlQuery, KeysAreLookedUpAndKeepTheirOrder)
{
    QUrl url;
    DBUrlQuery::addItem(url, QStringLiteral("query"), "getObjectIds");
    DBUrlQuery::addItem(url, QStringLiteral("a&b"), QString::fromUtf8("x=y"));
    DBUrlQuery::addItem(url, QStringLiteral("count"), QVariant(7));
    DBUrlQuery::addItem(url, QStringLiteral("flag"), QVariant(false));
    DBUrlQuery::addItem(url, QStringLiteral("query"), "second");
    EXPECT_EQ(DBUrlQuery::itemValue(url, QStringLiteral("a&b")), "x=y");
    // With a repeated key the first item wins, so "second" is reachable only by walking the items.
    EXPECT_EQ(DBUrlQuery::itemValue(url, QStringLiteral("query")), "getObjectIds");
    // A missing key reads as an empty string, just as an empty value does; hasItem is what tells
    // the two apart.
    EXPECT_EQ(DBUrlQuery::itemValue(url, QStringLiteral("missing")), "");
    EXPECT_TRUE(DBUrlQuery::hasItem(url, QStringLiteral("flag")));
    EXPECT_FALSE(DBUrlQuery::hasItem(url, QStringLiteral("missing")));
    // Delimiters inside a key or value are encoded, so "a&b" becomes a%26b and "x=y" becomes
    // x%3Dy; the bare & and = are left to separate items.
    EXPECT_EQ(DBUrlQuery::toString(url),
              "?query=getObjectIds&a%26b=x%3Dy&count=7&flag=false&query=second");
}

TEST(DBUrlQuery, PlainValuesStayReadable)
{
    QUrl url;
    DBUrlQuery::addItem(url, QStringLiteral("creationTime"),
                        QVariant(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9))));
    DBUrlQuery::addItem(url, QStringLiteral("size"), "0;0");
    // Colons and semicolons have no special meaning to this format and stay as they are, which
    // keeps times and sizes legible in the text.
    EXPECT_EQ(DBUrlQuery::toString(url), "?creationTime=2026-12-12T14:05:09&size=0;0");
    EXPECT_TRUE(DBUrlQuery::items(QUrl()).isEmpty());
}

TEST(DBUrlQuery, OtherCharactersTravelAsPercentEncodedUtf8)
{
    QUrl url;
    DBUrlQuery::addItem(url, QString::fromUtf8("имя"), QString::fromUtf8("Проект A+B"));
    // A space is written as %20 and a real plus as %2B, so neither depends on the form convention
    // in which "+" means a space.
    EXPECT_EQ(DBUrlQuery::toString(url),
              "?%D0%B8%D0%BC%D1%8F=%D0%9F%D1%80%D0%BE%D0%B5%D0%BA%D1%82%20A%2BB");
    EXPECT_EQ(DBUrlQuery::itemValue(url, QString::fromUtf8("имя")),
              QString::fromUtf8("Проект A+B"));
}

// Decoded items are remembered per URL: a URL changed after a read, and the copies it leaves
// behind, must each give their own items.
TEST(DBUrlQuery, ChangedUrlsAreReadAgain)
{
    QUrl url;
    DBUrlQuery::addItem(url, QStringLiteral("a"), "1");
    EXPECT_EQ(DBUrlQuery::itemValue(url, QStringLiteral("a")), "1");
    // Taken after a read, so the copy starts out with whatever was remembered for url; the next
    // addItem must change url alone.
    const QUrl copy = url;
    DBUrlQuery::addItem(url, QStringLiteral("b"), "2");
    EXPECT_EQ(DBUrlQuery::itemValue(url, QStringLiteral("b")), "2");
    EXPECT_FALSE(DBUrlQuery::hasItem(copy, QStringLiteral("b")));
    // This change goes through QUrl itself and not through DBUrlQuery, so remembered items have to
    // be matched to the URL's present content.
    url.setQuery(QStringLiteral("a=3"));
    EXPECT_EQ(DBUrlQuery::itemValue(url, QStringLiteral("a")), "3");
    EXPECT_EQ(DBUrlQuery::itemValue(copy, QStringLiteral("a")), "1");
    const DBUrlQuery::Reader reader(copy);
    // The reader must keep answering from the copy's items after the other URL is reset.
    url = QUrl();
    EXPECT_EQ(reader.value(QStringLiteral("a")), "1");
    EXPECT_FALSE(DBUrlQuery::hasItem(url, QStringLiteral("a")));
}

TEST(DBUrlQuery, ATextTakesItemsLikeItsUrl)
{
    for (const char *value : awkwardValues) {
        QUrl url;
        DBUrlQuery::addItem(url, QStringLiteral("query"), "x");
        QString text = DBUrlQuery::toString(url);
        DBUrlQuery::Writer(text).add(QStringLiteral("k&"), QString::fromUtf8(value));
        // Must run before the addItem below: this overload returns the text with one more item,
        // while url itself still lacks it.
        EXPECT_EQ(DBUrlQuery::toString(url, QStringLiteral("k&"), QString::fromUtf8(value)), text);
        DBUrlQuery::addItem(url, QStringLiteral("k&"), QString::fromUtf8(value));
        EXPECT_EQ(DBUrlQuery::toString(url), text) << value;
    }
    QString empty;
    // The first item written to an empty text also brings the leading "?"; later ones are joined
    // with "&".
    DBUrlQuery::Writer(empty).add(QStringLiteral("test"), "1");
    EXPECT_EQ(empty, "?test=1");
    EXPECT_EQ(DBUrlQuery::toString(QUrl(), QStringLiteral("test"), "1"), "?test=1");
}

// Texts that are plain queries are read the cheaper way; every text must give the URL the
// strict parser gives, valid or not.
TEST(DBUrlQuery, TextsReadAsTheStrictParserReadsThem)
{
    // Covers well-formed codes in either letter case, items without a value or a key, cut-off and
    // non-hex codes such as "%4" and "%zz", characters that a strict query does not allow, and
    // texts that do not begin with "?".
    const char *const texts[] = { "",
                                  "?",
                                  "?a=1&b=x%3Dy&c=%D0%B8",
                                  "?a=%41%2b&b",
                                  "?a=1&&=&b=+",
                                  "?a=%zz",
                                  "?a=%4",
                                  "?a=1%",
                                  "?a=b c",
                                  "?a=b#c",
                                  "?a=[x]",
                                  "?a=\"q\"",
                                  "?a=b\\c",
                                  "?a=é",
                                  "a=1",
                                  "http://host/?a=1",
                                  "?a=1\n" };
    QStringList strings;
    for (const char *text : texts)
        strings << QString::fromUtf8(text);
    for (const char *value : awkwardValues)
        strings << DBUrlQuery::toString(QUrl(), QStringLiteral("k"), QString::fromUtf8(value));
    // Random queries over the characters that matter: codes, delimiters and a few foreign ones.
    const QString alphabet = QString::fromUtf8("%%%4aAfFgz09=&+?/:@!$'()*,;-._~ #[]\\\"<>^`{|}é\t");
    // The fixed seed makes each run try the same 20000 texts, so a failure can be repeated.
    QRandomGenerator random(11);
    for (int i = 0; i < 20000; ++i) {
        QString text = QStringLiteral("?");
        // bounded(12) yields 0 to 11, so a bare "?" turns up too. The extra "%" entries in the
        // alphabet make whole and broken codes more frequent.
        for (int length = random.bounded(12); length > 0; --length)
            text += alphabet.at(random.bounded(alphabet.size()));
        strings << text;
    }
    for (const QString &string : qAsConst(strings)) {
        const std::string text = string.toStdString();
        const QUrl strict(string, QUrl::StrictMode);
        const QUrl url = DBUrlQuery::fromString(string);
        // Validity, encoded form and decoded items are compared separately, since two invalid URLs
        // could agree on the first and still differ in what they hold.
        EXPECT_EQ(url.isValid(), strict.isValid()) << text;
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), strict.toString(QUrl::FullyEncoded)) << text;
        EXPECT_EQ(DBUrlQuery::items(url), DBUrlQuery::items(strict)) << text;
    }
}
