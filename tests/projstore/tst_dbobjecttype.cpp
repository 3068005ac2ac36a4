/*
 * Checks the descriptors that the fixture's manager hands out for the object types: names by case
 * and count, icons, child types, URL form, and the way back from a name to a type. A table of
 * expected names drives the untranslated checks, which rely on no translator being installed. The
 * translation tests install a translator, collect their strings in locals, remove the translator
 * and only then compare. A call that should see translated names therefore has to stand between
 * the install and the removal.
 */
#include "storefixture.h"

#include <dbprojecttype.h>
#include <dburlquery.h>
#include <russiannamespace.h>

#include <QCoreApplication>
#include <QTranslator>

using namespace DBNameSpace;
using namespace RussianNameSpace;

namespace {

// Expected values for one type. The folder is compared with typeNamesConst, not typeNames; the
// same spelling appears as the directory in file paths such as P/2D Lines/L1.
struct TypeNames
{
    ObjectType type;
    const char *singular; // untranslated typeName
    const char *plural; // untranslated typeNames
    const char *folder;
    bool hasIcon;
};

// The empty strings of Body are real expectations: it has neither names nor icon, and the lookup
// of an empty name relies on that.
const TypeNames typeTable[] = {
    { Project, "Project", "Projects", "Projects", true },
    { Body, "", "", "", false },
    { Line, "2D Line", "2D Lines", "2D Lines", true },
    { Survey, "3D Survey", "3D Surveys", "3D Surveys", true },
    { Sps, "SPS", "SPS", "SPS", true },
    { Basemap, "Basemap", "Basemaps", "Basemaps", true },
    { BinningGrid, "Binning Grid", "Binning Grids", "Binning Grids", true },
    { Window, "Window", "Windows", "Windows", true },
};

// Gives every key of the project and the line a form of its own shape.
class ShapeTranslator : public QTranslator
{
public:
    // Keys consist of the English name and the case, with a leading "%n " when a count is
    // involved. A null string means "not found" to Qt, so keys not listed here fall back to the
    // source text.
    QString translate(const char *context, const char *source, const char *, int n) const override
    {
        // Both sides are wrapped because comparing the bare char pointers would compare addresses,
        // not text.
        if (QLatin1String(context) != QLatin1String("QObject"))
            return QString();
        const QString key = QString::fromLatin1(source);
        if (key == QLatin1String("%n Project Genitive"))
            return QStringLiteral("проекта"); // no blank: the whole text
        // For a count of 3 this gives "3 линии", and the test expects "линии": with a single blank
        // only the leading count is dropped.
        if (key == QLatin1String("%n 2D Line Dative"))
            return QStringLiteral("%1 линии").arg(n); // one blank: all after it
        // With several blanks the name lies between the first and the last one: a count of 7 gives
        // "7 2D линий x", which must become "2D линий". The blank inside the name has to survive.
        if (key == QLatin1String("%n 2D Line Genitive"))
            return n == 1 ? QStringLiteral("%1 2D линии x").arg(n)
                          : QStringLiteral("%1 2D линий x").arg(n);
        if (key == QLatin1String("Projects Genitive"))
            return QStringLiteral("проектов");
        // Plural keys carry no count, so only the tail after the last blank goes: "2D линиям x"
        // becomes "2D линиям".
        if (key == QLatin1String("2D Lines Dative"))
            return QStringLiteral("2D линиям x");
        return QString();
    }
    // A translator that has loaded no file reports itself empty by default, although this one does
    // supply texts.
    bool isEmpty() const override { return false; }
};

} // namespace

class DBObjectTypeTest : public StoreFixture
{
};

TEST_F(DBObjectTypeTest, UntranslatedNamesForEveryTypeAndCase)
{
    for (const TypeNames &t : typeTable) {
        const DBObjectType *descriptor = manager->objectType(t.type);
        ASSERT_NE(descriptor, nullptr) << t.type;
        EXPECT_EQ(descriptor->typeId(), t.type);
        EXPECT_EQ(descriptor->typeNamesConst(), t.folder);
        EXPECT_EQ(descriptor->icon().isNull(), !t.hasIcon) << t.type;
        EXPECT_EQ(descriptor->isContainer(), t.type == Project);
        for (int c = Nominative; c <= Locative; ++c) {
            // Russian would choose different forms for these counts; without a translator each of
            // them must give the same singular name.
            for (int count : { 0, 1, 2, 5, 21 }) {
                EXPECT_EQ(descriptor->typeName(Case(c), count), t.singular) << t.type << " " << c;
            }
            EXPECT_EQ(descriptor->typeNames(Case(c)), t.plural) << t.type << " " << c;
        }
        // Values just outside the range of cases must give empty names instead of the name in some
        // neighbouring case.
        for (int c : { -1, 6 }) {
            EXPECT_EQ(descriptor->typeName(Case(c), 1), "") << t.type << " " << c;
            EXPECT_EQ(descriptor->typeNames(Case(c)), "") << t.type << " " << c;
        }
    }
}

TEST_F(DBObjectTypeTest, CommentsNameTheType)
{
    EXPECT_EQ(manager->objectType(Basemap)->comment(), "Basemap is image object");
    EXPECT_EQ(manager->objectType(Project)->comment(), "Project is container for other objects");
    EXPECT_EQ(manager->objectType(Line)->comment(), "2D Line is seismic object");
    EXPECT_EQ(manager->objectType(Sps)->comment(), "SPS is seismic object");
    EXPECT_EQ(manager->objectType(Body)->comment(), "");
}

TEST_F(DBObjectTypeTest, TranslatedFormsAreCutAtTheirBlanks)
{
    ShapeTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const DBObjectType *project = manager->objectType(Project);
    const DBObjectType *line = manager->objectType(Line);
    const QString projectGenitive = project->typeName(Genitive, 3);
    const QString lineDative = line->typeName(Dative, 3);
    const QString lineGenitiveOne = line->typeName(Genitive, 1);
    const QString lineGenitiveMany = line->typeName(Genitive, 7);
    const QString projectsGenitive = project->typeNames(Genitive);
    const QString linesDative = line->typeNames(Dative);
    // Only the genitive key with a count other than 1 yields this text, so finding Line by it
    // shows that the lookup also compares counted forms, not just nominatives.
    const ObjectType byName = manager->type(QString::fromUtf8("2D линий"));
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(projectGenitive, QString::fromUtf8("проекта"));
    EXPECT_EQ(lineDative, QString::fromUtf8("линии"));
    EXPECT_EQ(lineGenitiveOne, QString::fromUtf8("2D линии"));
    EXPECT_EQ(lineGenitiveMany, QString::fromUtf8("2D линий"));
    EXPECT_EQ(projectsGenitive, QString::fromUtf8("проектов"));
    EXPECT_EQ(linesDative, QString::fromUtf8("2D линиям"));
    EXPECT_EQ(byName, Line);
}

TEST_F(DBObjectTypeTest, RegistryReadsShortNamesAndChildTypes)
{
    EXPECT_EQ(manager->objectType(Sps)->shortName(), "SPS");
    EXPECT_EQ(manager->objectType(BinningGrid)->shortName(), "BinningGrid");
    const auto *project = dynamic_cast<const DBProjectType *>(manager->objectType(Project));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->childTypes(),
              (QList<ObjectType> { Body, Line, Survey, Sps, Basemap, BinningGrid, Window }));
    // 3 lies between the values of Body (2) and Line (4) and belongs to no type, so the lookup
    // must return null.
    EXPECT_EQ(manager->objectType(ObjectType(3)), nullptr);
}

TEST_F(DBObjectTypeTest, UrlFormOfTypes)
{
    // An item that is not a number becomes type 0 and keeps its place: ",4" splits into an empty
    // item and 4, giving 0 and Line. An entirely empty text gives an empty list, not a single 0.
    const struct
    {
        const char *childTypes;
        QList<ObjectType> expected;
    } cases[] = { { ",4", { ObjectType(0), Line } },
                  { "", {} },
                  { "2,x,8", { Body, ObjectType(0), Survey } } };
    for (const auto &c : cases) {
        // Each case needs a new descriptor because reading adds to the child types already there.
        // The scoped pointer owns it, unlike the descriptors got from objectType.
        QScopedPointer<DBObjectType> descriptor(local->createClassObjectType(Project));
        auto *project = static_cast<DBProjectType *>(descriptor.data());
        QUrl url;
        DBUrlQuery::addItem(url, QStringLiteral("shortName"), "Project");
        DBUrlQuery::addItem(url, QStringLiteral("childTypes"), c.childTypes);
        project->readFromUrl(url);
        EXPECT_EQ(project->shortName(), "Project");
        EXPECT_EQ(project->childTypes(), c.expected) << c.childTypes;
        // The second read doubles the list: "2,x,8" then holds six entries.
        project->readFromUrl(url);
        EXPECT_EQ(project->childTypes(), c.expected + c.expected) << "read twice appends";
    }
    QUrl written;
    manager->objectType(Project)->writeToUrl(written);
    EXPECT_EQ(DBUrlQuery::toString(written), "?shortName=Project&childTypes=2,4,8,16,32,64,128");
    QUrl line;
    manager->objectType(Line)->writeToUrl(line);
    EXPECT_EQ(DBUrlQuery::toString(line), "?shortName=Line");

    QScopedPointer<DBObjectType> empty(local->createClassObjectType(Survey));
    empty->readFromUrl(QUrl());
    EXPECT_EQ(empty->shortName(), "");
}

TEST_F(DBObjectTypeTest, TypeByName)
{
    // Body is the type whose names are empty, so an empty name finds it. An unknown name yields
    // Project, which means the result alone cannot tell a wrong name from a real project.
    EXPECT_EQ(manager->type(""), Body);
    EXPECT_EQ(manager->type("no such type"), Project);
    EXPECT_EQ(manager->type("Binning Grids"), BinningGrid);
    EXPECT_EQ(manager->type("3D Survey"), Survey);
    EXPECT_EQ(manager->type("SPS"), Sps);
}

TEST_F(DBObjectTypeTest, RussianTranslationDeclinesTheNames)
{
    QTranslator russian;
    ASSERT_TRUE(russian.load(QStringLiteral(":/translations/projstore_ru.qm")));
    QCoreApplication::installTranslator(&russian);
    const DBObjectType *line = manager->objectType(Line);
    const DBObjectType *grid = manager->objectType(BinningGrid);
    // The order must match the expected list below. The counts exercise the Russian plural rule:
    // 21 takes the same form as 1, 3 takes the "few" form, and 11 takes the "many" form despite
    // its last digit.
    const QStringList names = { line->typeName(Genitive, 5),
                                line->typeName(Nominative, 1),
                                line->typeName(Nominative, 3),
                                line->typeName(Nominative, 21),
                                grid->typeName(Instrumental, 2),
                                manager->objectType(Window)->typeNames(Dative),
                                manager->objectType(Project)->typeName(Accusative, 11),
                                manager->objectType(Sps)->typeName(Genitive, 2),
                                line->comment() };
    const ObjectType byName = manager->type(QString::fromUtf8("сеток бинирования"));
    QCoreApplication::removeTranslator(&russian);
    EXPECT_EQ(names,
              (QStringList { QString::fromUtf8("2D линий"), QString::fromUtf8("2D линия"),
                             QString::fromUtf8("2D линии"), QString::fromUtf8("2D линия"),
                             QString::fromUtf8("сетками бинирования"), QString::fromUtf8("окнам"),
                             QString::fromUtf8("проектов"), "SPS",
                             QString::fromUtf8("2D линия - сейсмический объект") }));
    EXPECT_EQ(byName, BinningGrid);
}

// Inside a sentence a name reads in lower case, but its abbreviations keep their capitals.
TEST(RussianNameSpaceTest, InSentenceKeepsAbbreviations)
{
    // A word with one capital is lowered, even if it is a single letter ("X" becomes "x"), while
    // "SPS" and "2D" stay. In "2D Line" the words are treated separately, giving "2D line".
    const struct
    {
        const char *name;
        const char *inSentence;
    } rows[] = {
        { "2D Line", "2D line" },
        { "3D Surveys", "3D surveys" },
        { "SPS", "SPS" },
        { "Binning Grid", "binning grid" },
        { "X", "x" },
        { "Окна", "окна" },
        { "2D линии", "2D линии" },
        { "", "" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(RussianNameSpace::inSentence(QString::fromUtf8(row.name)),
                  QString::fromUtf8(row.inSentence))
            << row.name;
}
