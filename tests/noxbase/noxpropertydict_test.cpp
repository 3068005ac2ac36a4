/*
 * Checks how NoxPropertyDict stores values with a name for each key, writes them to DOM elements
 * and reads them back. Round trips hand the element from toXml straight to fromXml, while the
 * reading rules start from literal XML passed through parse. Whole trees are compared as the
 * strings xmlText makes of them. Plain values return as text, so expectations after reading are
 * strings even where a number went in.
 */
#include "noxpropertydict.h"
#include "noxtestenv.h"

#include <QDomDocument>

namespace {

// The element as compact XML-like text with its attributes in name order (the DOM keeps
// no fixed attribute order).
QString xmlText(const QDomElement &element)
{
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        // The two-argument arg() fills both places in one pass, so a name containing %2 is not
        // substituted again. The leading space separates the attributes once they are joined with
        // nothing between them.
        attributes << QString(" %1=\"%2\"").arg(attribute.name(), attribute.value());
    }
    attributes.sort();
    QString children;
    // Only child elements are visited, so an element holding just text or comments prints as
    // self-closed.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        children += xmlText(child);
    const QString open = "<" + element.tagName() + attributes.join(QString());
    return children.isEmpty() ? open + "/>"
                              : open + ">" + children + "</" + element.tagName() + ">";
}

QDomElement parse(const QString &xml)
{
    QDomDocument document;
    // A parse failure is recorded but does not stop the test, because the ASSERT macros cannot be
    // used in a function that returns a value.
    EXPECT_TRUE(document.setContent(xml));
    return document.documentElement();
}

TEST(NoxPropertyDictTest, PlainValueRoundTrip)
{
    NoxPropertyDict dict;
    dict.insert("a", 1, "Alpha");
    const QDomElement element = dict.toXml();
    EXPECT_EQ(element.tagName(), "property");
    const QDomElement item = element.firstChildElement();
    EXPECT_EQ(item.tagName(), "item");
    EXPECT_EQ(item.attribute("key"), "a");
    EXPECT_EQ(item.attribute("name"), "Alpha");
    EXPECT_EQ(item.attribute("value"), "1");
    EXPECT_TRUE(item.nextSiblingElement().isNull());

    NoxPropertyDict read;
    EXPECT_TRUE(read.fromXml(element));
    EXPECT_EQ(read.value("a"), QVariant(QString("1")));
    EXPECT_EQ(read.value("a").type(), QVariant::String) << "values come back as text";
    EXPECT_EQ(read.name("a"), "Alpha");
}

TEST(NoxPropertyDictTest, NestedDictionaryKeepsNamesInTheOuterOne)
{
    NoxPropertyDict grid;
    grid.insert("step", 12.5, "Step");
    grid.insert("origin", "0;0", QString());
    NoxPropertyDict dict;
    // The nested dictionary is stored as a plain map, which has no room for names, so its names
    // must move to the outer dictionary here or they would be lost.
    dict.insert("grid", grid, "Grid");
    dict.insert("title", "Карта", "Заголовок");
    EXPECT_EQ(dict.name("step"), "Step");
    EXPECT_EQ(dict.value("grid").type(), QVariant::Map);

    const QDomElement element = dict.toXml();
    EXPECT_EQ(xmlText(element),
              "<property><item key=\"grid\" name=\"Grid\">"
              "<item key=\"origin\" name=\"\" value=\"0;0\"/>"
              "<item key=\"step\" name=\"Step\" value=\"12.5\"/></item>"
              "<item key=\"title\" name=\"Заголовок\" value=\"Карта\"/></property>");

    NoxPropertyDict read;
    read.fromXml(element);
    EXPECT_EQ(read.value("grid").toMap().value("step"), QVariant(QString("12.5")));
    EXPECT_EQ(read.value("title"), QVariant(QString("Карта")));
    EXPECT_EQ(read.name("step"), "Step");
    EXPECT_EQ(read.name("title"), "Заголовок");
    // The step went in as the number 12.5 and came back as text, yet a second writing must give
    // the same output.
    EXPECT_EQ(xmlText(read.toXml()), xmlText(element));
}

TEST(NoxPropertyDictTest, EmptyNestedDictionaryReadsBackAsEmptyText)
{
    NoxPropertyDict dict;
    dict.insert("empty", NoxPropertyDict(), "Nothing");
    // An empty nested dictionary leaves an item with neither children nor a value attribute. That
    // is also how an item without a value looks, so reading cannot restore the map and gives empty
    // text.
    const QDomElement item = dict.toXml().firstChildElement();
    EXPECT_FALSE(item.hasChildNodes());
    EXPECT_FALSE(item.hasAttribute("value"));
    NoxPropertyDict read;
    read.fromXml(dict.toXml());
    EXPECT_EQ(read.value("empty"), QVariant(QString()));
}

TEST(NoxPropertyDictTest, ReadingRules)
{
    const struct
    {
        const char *what;
        const char *xml;
        QVariantMap values;
    } cases[] = {
        { "key from the tag name", "<p><depth value='5'/></p>", { { "depth", "5" } } },
        { "no value attribute", "<p><item key='a'/></p>", { { "a", "" } } },
        { "comments and text skipped",
          "<p><!-- c --> text <item key='a' value='1'/> more</p>",
          { { "a", "1" } } },
        { "later key wins",
          "<p><item key='a' value='1'/><item key='a' value='2'/></p>",
          { { "a", "2" } } },
        { "children beat the value attribute",
          "<p><item key='g' value='x'><item key='s' value='1'/></item></p>",
          { { "g", QVariantMap { { "s", "1" } } } } },
        { "a text child makes a nested dictionary",
          "<p><item key='g' value='x'>t</item></p>",
          { { "g", QVariantMap() } } },
        { "any container tag", "<settings/>", {} },
    };
    for (const auto &c : cases) {
        NoxPropertyDict read;
        // This entry is there before reading so that the loop shows values being replaced, not
        // merged: the last case expects an empty map.
        read.insert("old", 1, "Old");
        EXPECT_TRUE(read.fromXml(parse(c.xml)));
        // Converting to the base map compares the values alone, leaving names out.
        EXPECT_EQ(QVariantMap(read), c.values) << c.what;
        EXPECT_EQ(read.name("old"), "Old") << "names of keys no longer present are kept";
    }
}

TEST(NoxPropertyDictTest, ConstructionFromValuesAndCopies)
{
    NoxPropertyDict dict(QVariantMap { { "b", 2 }, { "a", true } });
    EXPECT_EQ(dict.name("a"), "");
    dict.insert("c", 3); // the map's own insert stays available
    // Replaces the value true from the constructor and gives the key its first name.
    dict.insert("a", false, "A");
    NoxPropertyDict copy = dict;
    // Changing the source after the copy shows that both the values and the names of the copy are
    // independent.
    dict.insert("a", true, "Changed");
    EXPECT_EQ(copy.name("a"), "A");
    EXPECT_EQ(copy.value("a"), QVariant(false));
    EXPECT_EQ(xmlText(copy.toXml()),
              "<property><item key=\"a\" name=\"A\" value=\"false\"/>"
              "<item key=\"b\" name=\"\" value=\"2\"/>"
              "<item key=\"c\" name=\"\" value=\"3\"/></property>");
}

} // namespace
