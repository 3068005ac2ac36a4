/*
 * Checks the catalogue of processing procedures, their parameters and the answers each parameter
 * offers. Most tests read a small XML text, written to the temporary home before each test,
 * through a subclass that loads a given file. They cover lookups by name, the fallback for unknown
 * names, and the choice of parameters whose dependences are met by the values set so far. The last
 * test instead walks the built-in catalogue and checks that its entries fit together.
 */
#include "noxprocedureparameters.h"
#include "noxtestenv.h"

namespace {

// A catalogue read from a file of the test instead of the built-in one.
class FixtureCatalogue : public NoxProcedureParameters
{
public:
    // A file that cannot be opened or parsed is not reported here; the catalogue just stays empty.
    explicit FixtureCatalogue(const QString &fileName) { readParameters(fileName); }
};

// The odd entries are deliberate: answer value 1 and the parameter "mode" come twice, one
// parameter and one procedure have no short name, and "twice" is defined two times. Attributes
// appear in both quote styles, and is_source has the value 2 to show that more than 1 counts as
// true.
const char fixture[] = R"(<?xml version="1.0"?>
<procedures>
  <!-- a comment between procedures -->
  <procedure short_name="filter" full_name="Band filter" is_source="0">
    <parameter short_name="type" full_name="Type" is_id="0">
      <answer value="0" describe="Trapezoid"/>
      <answer value="1" describe="Old text"/>
      <answer value="1" describe="Butterworth"/>
    </parameter>
    <parameter short_name="f1" full_name="Low cut">
      <dependence short_name="type" answer="0"/>
    </parameter>
    <parameter short_name="slope" full_name="Slope">
      <dependence short_name="type" answer="1"/>
      <dependence short_name="mode" answer="steep"/>
    </parameter>
    <parameter full_name="No short name"/>
    <parameter short_name="mode" full_name="First mode"/>
    <parameter short_name="mode" full_name="Second mode" is_strlist="1"/>
  </procedure>
  <procedure short_name='input' is_source='2'>
    <parameter short_name='dataset' full_name='Dataset' is_id='1'/>
  </procedure>
  <procedure full_name="Nameless"/>
  <procedure short_name="twice" full_name="First"/>
  <procedure short_name="twice" full_name="Second"/>
  <other short_name="ignored"/>
</procedures>
)";

class NoxProcedureParametersTest : public NoxTempHomeTest
{
protected:
    void SetUp() override
    {
        NoxTempHomeTest::SetUp();
        writeFile(path("params.xml"), fixture);
    }
};

TEST_F(NoxProcedureParametersTest, ProceduresAndNames)
{
    FixtureCatalogue catalogue(path("params.xml"));
    // The nameless procedure and the unrelated element are left out, and "twice" is listed once,
    // with the data of its later definition.
    EXPECT_EQ(catalogue.procedureNames(), QStringList({ "filter", "input", "twice" }));
    EXPECT_EQ(catalogue.fullProcedureName("filter"), "Band filter");
    EXPECT_EQ(catalogue.fullProcedureName("input"), "") << "no full_name attribute";
    EXPECT_EQ(catalogue.fullProcedureName("twice"), "Second");
    // An unknown name comes back as it was given, while a known procedure without full_name gives
    // an empty text.
    EXPECT_EQ(catalogue.fullProcedureName("unknown"), "unknown");
    EXPECT_EQ(catalogue.procedureNames().size(), 3) << "lookups add nothing";
    EXPECT_TRUE(catalogue.isSource("input"));
    EXPECT_FALSE(catalogue.isSource("filter"));
    EXPECT_FALSE(catalogue.isSource("unknown"));
}

TEST_F(NoxProcedureParametersTest, ParameterLookups)
{
    FixtureCatalogue catalogue(path("params.xml"));
    const struct
    {
        // For unknown names fullName repeats the name asked for and the flags are false. Of the
        // two "mode" entries the later one answers, which is why is_strlist is set there.
        const char *procedure, *parameter, *fullName;
        bool contained, isId, isStrList;
    } cases[] = {
        { "filter", "type", "Type", true, false, false },
        { "input", "dataset", "Dataset", true, true, false },
        { "filter", "mode", "Second mode", true, false, true },
        { "filter", "", "", false, false, false },
        { "filter", "unknown", "unknown", false, false, false },
        { "unknown", "type", "type", false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + "/" + c.parameter);
        EXPECT_EQ(catalogue.fullParameterName(c.procedure, c.parameter), c.fullName);
        EXPECT_EQ(catalogue.parameterContains(c.procedure, c.parameter), c.contained);
        EXPECT_EQ(catalogue.isID(c.procedure, c.parameter), c.isId);
        EXPECT_EQ(catalogue.isStrList(c.procedure, c.parameter), c.isStrList);
    }
}

TEST_F(NoxProcedureParametersTest, AnswerDescriptions)
{
    FixtureCatalogue catalogue(path("params.xml"));
    EXPECT_EQ(catalogue.answerDescribe("filter", "type", "0"), "Trapezoid");
    // Value 1 is described twice in the fixture, and the later description replaces "Old text".
    EXPECT_EQ(catalogue.answerDescribe("filter", "type", "1"), "Butterworth");
    // An answer without a description is returned as it is. The same holds for f1, which offers no
    // answers, and for an unknown procedure.
    EXPECT_EQ(catalogue.answerDescribe("filter", "type", "7"), "7");
    EXPECT_EQ(catalogue.answerDescribe("filter", "f1", "0"), "0");
    EXPECT_EQ(catalogue.answerDescribe("unknown", "type", "0"), "0");
}

TEST_F(NoxProcedureParametersTest, ShortNamesInCatalogueOrder)
{
    FixtureCatalogue catalogue(path("params.xml"));
    // The values matter only when the procedure is unknown: then their keys are returned, and
    // since QVariantMap is sorted by key, "a" comes before "z" despite the order here.
    const QVariantMap values { { "z", 1 }, { "a", 2 } };
    // The list has one item per entry in file order, so "mode" stands in it twice. The parameter
    // without a short name is missing.
    EXPECT_EQ(catalogue.parametersShortNames("filter", values),
              QStringList({ "type", "f1", "slope", "mode", "mode" }));
    EXPECT_EQ(catalogue.parametersShortNames("unknown", values), QStringList({ "a", "z" }));
}

// Full names show which definition was used: a repeated "mode" appears as "Second mode" at both of
// its places.
QStringList names(const QList<ProcedureParameter> &parameters)
{
    QStringList result;
    for (const ProcedureParameter &parameter : parameters)
        result << parameter.fullName;
    return result;
}

TEST_F(NoxProcedureParametersTest, ApplicableParametersFollowDependences)
{
    FixtureCatalogue catalogue(path("params.xml"));
    // A parameter applies when all its dependences are met, and one without dependences applies at
    // any time. With type 1 alone, Low cut fails because it wants 0, and Slope fails because mode
    // is not "steep"; setting both brings Slope in. The number 0 and the text "0" are equal as
    // answers.
    const struct
    {
        const char *what;
        QVariantMap values;
        QStringList applicable;
    } cases[] = {
        { "nothing chosen", {}, { "Type", "Second mode", "Second mode" } },
        { "text answer 0",
          { { "type", "0" } },
          { "Type", "Low cut", "Second mode", "Second mode" } },
        { "number answer 0",
          { { "type", 0 } },
          { "Type", "Low cut", "Second mode", "Second mode" } },
        { "answer 1, one of two dependences",
          { { "type", 1 } },
          { "Type", "Second mode", "Second mode" } },
        { "both dependences met",
          { { "type", "1" }, { "mode", "steep" } },
          { "Type", "Slope", "Second mode", "Second mode" } },
        { "other answer",
          { { "type", "2" }, { "mode", "steep" } },
          { "Type", "Second mode", "Second mode" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(names(catalogue.parameterList("filter", c.values)), c.applicable) << c.what;
    EXPECT_TRUE(catalogue.parameterList("unknown", {}).isEmpty());
}

TEST_F(NoxProcedureParametersTest, UnreadableCataloguesAreEmpty)
{
    writeFile(path("other.xml"), "<catalogue><procedure short_name='a'/></catalogue>");
    writeFile(path("broken.xml"), "<procedures><procedure short_name='a'>");
    // Three kinds of failure: a different root element, XML that breaks off, and no file. In
    // broken.xml a complete start tag comes before the break, yet nothing of it is kept.
    for (const char *file : { "other.xml", "broken.xml", "absent.xml" }) {
        FixtureCatalogue catalogue(path(file));
        EXPECT_TRUE(catalogue.procedureNames().isEmpty()) << file;
        EXPECT_EQ(catalogue.fullProcedureName("a"), "a");
    }
}

// The shipped catalogue is consistent: every dependence names a parameter of its own
// procedure and one of its answers, and choosing those answers makes the parameter apply.
TEST(NoxShippedCatalogueTest, DependencesAreConsistent)
{
    NoxProcedureParameters *catalogue = NoxProcedureParameters::instance();
    ASSERT_FALSE(catalogue->procedureNames().isEmpty());
    for (const QString &procedure : catalogue->procedureNames()) {
        SCOPED_TRACE(procedure.toStdString());
        EXPECT_NE(catalogue->fullProcedureName(procedure), "");
        // An empty value map will do, because the procedure is known and its names come from the
        // catalogue itself.
        const QStringList parameters = catalogue->parametersShortNames(procedure, {});
        for (const QString &name : parameters) {
            EXPECT_NE(catalogue->fullParameterName(procedure, name), "") << qPrintable(name);
            // The list keeps repeated names, so a count above 1 would reveal a parameter defined
            // twice, where lookups see only the later one.
            EXPECT_EQ(parameters.count(name), 1) << qPrintable(name);
        }
    }
    // Dependences are only visible through the parameters that apply, so walk the answers.
    for (const QString &procedure : catalogue->procedureNames()) {
        QVariantMap chosen;
        // The walk starts from the parameters that apply with nothing chosen and then sets one
        // answer at a time, never two together.
        QList<ProcedureParameter> applicable = catalogue->parameterList(procedure, chosen);
        for (const ProcedureParameter &parameter : applicable) {
            for (auto it = parameter.answers.cbegin(); it != parameter.answers.cend(); ++it) {
                const QVariantMap values { { parameter.shortName, it.key() } };
                for (const ProcedureParameter &dependent :
                     catalogue->parameterList(procedure, values)) {
                    for (auto dep = dependent.dependences.cbegin();
                         dep != dependent.dependences.cend(); ++dep) {
                        EXPECT_TRUE(catalogue->parameterContains(procedure, dep.key()));
                        // answerDescribe returns the value itself when it knows no description. A
                        // text that differs from the value therefore proves that the dependence
                        // names a real answer, which also means that no such answer may be
                        // described by its own value.
                        EXPECT_NE(
                            catalogue->answerDescribe(procedure, dep.key(), dep.value().toString()),
                            dep.value().toString())
                            << qPrintable(procedure + "/" + dependent.shortName);
                    }
                }
            }
        }
        // A value for a name that no parameter has must neither add nor remove parameters.
        EXPECT_EQ(catalogue->parameterList(procedure, { { "no such", 1 } }).size(),
                  applicable.size());
    }
}

} // namespace
