/*
 * Checks the declined Russian names of the store's object types against a written-out table. For
 * each type, case and count, a form is taken from the table by the count's class and compared with
 * what the type's descriptor returns, and then the name is given back to the manager, which must
 * find the same type. A second test covers an abbreviation that does not decline and case values
 * outside the valid range. Only the store's own catalogue is loaded, and both tests stop if it is
 * not there.
 */
#include "russiantranslation.h"
#include "storefixture.h"

#include <dbobjecttype.h>

using namespace DBNameSpace;
using namespace RussianNameSpace;

namespace {

// Russian agrees a noun with a count in one of three forms.
enum Form { One, Few, Many };

struct CountForm
{
    int count;
    Form form;
};

// The form depends on the last two digits: 11 to 14 give Many, otherwise a last digit of 1 gives
// One, 2 to 4 give Few, and the rest give Many. So 21 is One, but 11 and 111 are Many although
// they also end in 1.
const CountForm counts[] = { { 0, Many }, { 1, One },  { 2, Few },   { 5, Many },  { 11, Many },
                             { 21, One }, { 22, Few }, { 25, Many }, { 111, Many } };

// Form's values serve as column numbers (One 0, Few 1, Many 2), and column 3 holds the plural
// without a count. Reordering the enumeration would break the look-up.
struct TypeForms
{
    ObjectType type;
    // Per case from nominative to locative: the forms for one, few and many, then the plural.
    const char *forms[6][4];
};

// Outside the nominative and accusative, Few, Many and the plural share one form. The plural still
// needs its own column: after a count of 2 the project is "проекта", but with no count it is
// "проекты".
const TypeForms declensions[] = {
    { Project,
      { { "проект", "проекта", "проектов", "проекты" },
        { "проекта", "проектов", "проектов", "проектов" },
        { "проекту", "проектам", "проектам", "проектам" },
        { "проект", "проекта", "проектов", "проекты" },
        { "проектом", "проектами", "проектами", "проектами" },
        { "проекте", "проектах", "проектах", "проектах" } } },
    { Line,
      { { "2D линия", "2D линии", "2D линий", "2D линии" },
        { "2D линии", "2D линий", "2D линий", "2D линий" },
        { "2D линии", "2D линиям", "2D линиям", "2D линиям" },
        { "2D линию", "2D линии", "2D линий", "2D линии" },
        { "2D линией", "2D линиями", "2D линиями", "2D линиями" },
        { "2D линии", "2D линиях", "2D линиях", "2D линиях" } } },
    { Survey,
      { { "3D площадь", "3D площади", "3D площадей", "3D площади" },
        { "3D площади", "3D площадей", "3D площадей", "3D площадей" },
        { "3D площади", "3D площадям", "3D площадям", "3D площадям" },
        { "3D площадь", "3D площади", "3D площадей", "3D площади" },
        { "3D площадью", "3D площадями", "3D площадями", "3D площадями" },
        { "3D площади", "3D площадях", "3D площадях", "3D площадях" } } },
    { Basemap,
      { { "подложка", "подложки", "подложек", "подложки" },
        { "подложки", "подложек", "подложек", "подложек" },
        { "подложке", "подложкам", "подложкам", "подложкам" },
        { "подложку", "подложки", "подложек", "подложки" },
        { "подложкой", "подложками", "подложками", "подложками" },
        { "подложке", "подложках", "подложках", "подложках" } } },
    { BinningGrid,
      { { "сетка бинирования", "сетки бинирования", "сеток бинирования", "сетки бинирования" },
        { "сетки бинирования", "сеток бинирования", "сеток бинирования", "сеток бинирования" },
        { "сетке бинирования", "сеткам бинирования", "сеткам бинирования", "сеткам бинирования" },
        { "сетку бинирования", "сетки бинирования", "сеток бинирования", "сетки бинирования" },
        { "сеткой бинирования", "сетками бинирования", "сетками бинирования",
          "сетками бинирования" },
        { "сетке бинирования", "сетках бинирования", "сетках бинирования",
          "сетках бинирования" } } },
    { Window,
      { { "окно", "окна", "окон", "окна" },
        { "окна", "окон", "окон", "окон" },
        { "окну", "окнам", "окнам", "окнам" },
        { "окно", "окна", "окон", "окна" },
        { "окном", "окнами", "окнами", "окнами" },
        { "окне", "окнах", "окнах", "окнах" } } },
};

// Indexed by case, in the same order as the rows of forms, and used only in failure messages.
const char *const caseNames[] = { "nominative", "genitive",     "dative",
                                  "accusative", "instrumental", "locative" };

} // namespace

class RussianDeclension : public StoreFixture
{
protected:
    // Created with the fixture and kept until it is destroyed, so the translation is in place
    // throughout the test body.
    BuiltTranslation russian { QStringLiteral("projstore_ru.qm") };
};

// Every name the store declines for a message, for every count class that Russian tells apart,
// and the plurals; the store's look-up by text finds the type again from each of them.
TEST_F(RussianDeclension, TypeNamesFollowRussianCasesAndCounts)
{
    ASSERT_TRUE(russian.loaded()) << "missing " << qPrintable(russian.path());
    for (const auto &type : declensions) {
        const DBObjectType *descriptor = manager->objectType(type.type);
        ASSERT_NE(descriptor, nullptr) << type.type;
        // Relies on the six cases having consecutive values from 0 to 5, as c is also the row
        // number in forms.
        for (int c = Nominative; c <= Locative; ++c) {
            const auto grammaticalCase = Case(c);
            for (const CountForm &row : counts) {
                // For the project in the genitive, count 21 is of class One and must give
                // "проекта", while 22 is Few and must give "проектов".
                const QString name = descriptor->typeName(grammaticalCase, row.count);
                EXPECT_EQ(name.toStdString(), type.forms[c][row.form])
                    << "type " << type.type << ", " << caseNames[c] << ", count " << row.count
                    << ": got '" << qPrintable(name) << "'";
                // One text can serve several cases and counts, such as "2D линии", so the look-up
                // has to lead to the type whichever of them produced it.
                EXPECT_EQ(manager->type(name), type.type) << qPrintable(name);
            }
            const QString plural = descriptor->typeNames(grammaticalCase);
            EXPECT_EQ(plural.toStdString(), type.forms[c][3])
                << "type " << type.type << ", plural " << caseNames[c] << ": got '"
                << qPrintable(plural) << "'";
            EXPECT_EQ(manager->type(plural), type.type) << qPrintable(plural);
        }
    }
}

// The SPS name is the same abbreviation in every case, and a case outside the six gives nothing
// in Russian as in English.
TEST_F(RussianDeclension, AbbreviationAndUnknownCases)
{
    ASSERT_TRUE(russian.loaded()) << "missing " << qPrintable(russian.path());
    const DBObjectType *sps = manager->objectType(Sps);
    for (int c = Nominative; c <= Locative; ++c) {
        for (const CountForm &row : counts)
            EXPECT_EQ(sps->typeName(Case(c), row.count), "SPS") << caseNames[c];
        EXPECT_EQ(sps->typeNames(Case(c)), "SPS") << caseNames[c];
    }
    EXPECT_EQ(manager->type(QStringLiteral("SPS")), Sps);
    for (const auto &type : declensions) {
        // The values just below and just above the six valid cases. Both must give an empty text,
        // not the name in some other case.
        for (int c : { -1, 6 }) {
            EXPECT_EQ(manager->objectType(type.type)->typeName(Case(c), 2), "") << type.type;
            EXPECT_EQ(manager->objectType(type.type)->typeNames(Case(c)), "") << type.type;
        }
    }
}
