/*
 * Loads an XML catalogue into a map keyed by procedure short name and answers queries from it.
 * Loading runs top down: readParameters() checks the root and passes each procedure element to
 * readProcedure(), which passes each parameter element to readParameter(). Elements without a
 * short name are dropped at both levels, since nothing could look them up. Most queries about one
 * parameter go through parameter(), whose null result triggers their fallback. The first
 * instance() call does the loading, and the queries leave the catalogue unchanged.
 */
#include "noxprocedureparameters.h"

#include <QDomDocument>
#include <QFile>

namespace {

NoxProcedureParameters *catalogueInstance = nullptr;

// "1" gives true; a missing attribute, "0" and a text that is not a number, such as "true", all
// give false.
bool flag(const QDomElement &element, const QString &attribute)
{
    return element.attribute(attribute, QStringLiteral("0")).toInt() != 0;
}

// The child elements of parent with the tag, in document order.
QList<QDomElement> children(const QDomElement &parent, const QString &tag)
{
    QList<QDomElement> result;
    // Only direct children are visited, so an element with the same tag deeper in the tree is not
    // collected.
    for (QDomElement child = parent.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
        result << child;
    return result;
}

} // namespace

NoxProcedureParameters::NoxProcedureParameters()
{
    getParameters();
}

NoxProcedureParameters::~NoxProcedureParameters() = default;
NoxProcedureParameters::NoxProcedureParameters(const NoxProcedureParameters &other) = default;
NoxProcedureParameters &
NoxProcedureParameters::operator=(const NoxProcedureParameters &other) = default;

NoxProcedureParameters *NoxProcedureParameters::instance()
{
    if (!catalogueInstance)
        catalogueInstance = new NoxProcedureParameters;
    return catalogueInstance;
}

// Ends the life of pointers obtained from instance(); a later instance() call reads the catalogue
// again.
void NoxProcedureParameters::deleteInstance()
{
    delete catalogueInstance;
    catalogueInstance = nullptr;
}

void NoxProcedureParameters::getParameters()
{
    readParameters(QStringLiteral(":/params.xml"));
}

void NoxProcedureParameters::readParameters(const QString &fileName)
{
    // Cleared before anything can fail, so an unreadable file or a wrong root element leaves an
    // empty catalogue instead of the previous one.
    catalogue.clear();
    QFile file(fileName);
    QDomDocument document;
    // The order matters: the document is parsed from the file only once it has been opened.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || !document.setContent(&file))
        return;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("procedures"))
        return;
    // When two procedures have the same short name, the later one replaces the earlier one
    // completely.
    for (const QDomElement &element : children(root, QStringLiteral("procedure"))) {
        const Procedure procedure = readProcedure(element);
        if (!procedure.shortName.isEmpty())
            catalogue.insert(procedure.shortName, procedure);
    }
}

// A result with an empty short name tells the caller to skip the element, so the remaining
// attributes are not read in that case.
Procedure NoxProcedureParameters::readProcedure(const QDomElement &element)
{
    Procedure procedure;
    procedure.shortName = element.attribute(QStringLiteral("short_name"));
    if (procedure.shortName.isEmpty())
        return procedure;
    procedure.fullName = element.attribute(QStringLiteral("full_name"));
    procedure.isSource = flag(element, QStringLiteral("is_source"));
    for (const QDomElement &child : children(element, QStringLiteral("parameter"))) {
        const ProcedureParameter parameter = readParameter(child);
        if (parameter.shortName.isEmpty())
            continue;
        procedure.parameters.insert(parameter.shortName, parameter);
        // This list carries the document order, which parametersShortNames() and parameterList()
        // follow.
        procedure.parameterNames << parameter.shortName;
    }
    return procedure;
}

// Answers map a stored value to its description. Dependences map the short name of another
// parameter to the answer it must have: short_name "mode" with answer "2" ties this parameter to
// mode being 2. parameterList() evaluates them.
ProcedureParameter NoxProcedureParameters::readParameter(const QDomElement &element)
{
    ProcedureParameter parameter;
    parameter.shortName = element.attribute(QStringLiteral("short_name"));
    parameter.fullName = element.attribute(QStringLiteral("full_name"));
    parameter.isId = flag(element, QStringLiteral("is_id"));
    parameter.isStrList = flag(element, QStringLiteral("is_strlist"));
    for (const QDomElement &answer : children(element, QStringLiteral("answer")))
        parameter.answers.insert(answer.attribute(QStringLiteral("value")),
                                 answer.attribute(QStringLiteral("describe")));
    for (const QDomElement &dependence : children(element, QStringLiteral("dependence")))
        parameter.dependences.insert(dependence.attribute(QStringLiteral("short_name")),
                                     dependence.attribute(QStringLiteral("answer")));
    return parameter;
}

// Null means that either the procedure or the parameter is unknown. The pointer leads into the
// catalogue itself, so it is valid only until the catalogue is reloaded or destroyed.
const ProcedureParameter *NoxProcedureParameters::parameter(const QString &procedure,
                                                            const QString &name) const
{
    const auto found = catalogue.constFind(procedure);
    if (found == catalogue.cend())
        return nullptr;
    // The last of equal keys read is the first one found.
    const auto it = found->parameters.constFind(name);
    return it == found->parameters.cend() ? nullptr : &*it;
}

// Sorted by short name, as the map keeps its keys, not in document order.
QStringList NoxProcedureParameters::procedureNames() const
{
    return catalogue.keys();
}

// The fallback covers unknown procedures only; a known one without a full_name attribute gives an
// empty string.
QString NoxProcedureParameters::fullProcedureName(const QString &procedure) const
{
    const auto it = catalogue.constFind(procedure);
    return it == catalogue.cend() ? procedure : it->fullName;
}

QString NoxProcedureParameters::fullParameterName(const QString &procedure,
                                                  const QString &parameterName) const
{
    const ProcedureParameter *found = parameter(procedure, parameterName);
    return found ? found->fullName : parameterName;
}

// An unknown name is answered from a default-constructed Procedure.
bool NoxProcedureParameters::isSource(const QString &procedure) const
{
    return catalogue.value(procedure).isSource;
}

bool NoxProcedureParameters::isID(const QString &procedure, const QString &parameterName) const
{
    const ProcedureParameter *found = parameter(procedure, parameterName);
    return found && found->isId;
}

bool NoxProcedureParameters::isStrList(const QString &procedure, const QString &parameterName) const
{
    const ProcedureParameter *found = parameter(procedure, parameterName);
    return found && found->isStrList;
}

bool NoxProcedureParameters::parameterContains(const QString &procedure,
                                               const QString &parameterName) const
{
    return parameter(procedure, parameterName) != nullptr;
}

// The answer comes back unchanged when the procedure, the parameter or the answer itself is
// unknown.
QString NoxProcedureParameters::answerDescribe(const QString &procedure,
                                               const QString &parameterName,
                                               const QString &answer) const
{
    const ProcedureParameter *found = parameter(procedure, parameterName);
    return found ? found->answers.value(answer, answer) : answer;
}

QStringList
NoxProcedureParameters::parametersShortNames(const QString &procedure,
                                             const QMap<QString, QVariant> &values) const
{
    const auto it = catalogue.constFind(procedure);
    return it == catalogue.cend() ? QStringList(values.keys()) : it->parameterNames;
}

// An unknown procedure gives an empty list, whereas parametersShortNames() falls back to the given
// keys. Only values decides: an answer present there counts even if the parameter it belongs to
// does not apply itself.
QList<ProcedureParameter>
NoxProcedureParameters::parameterList(const QString &procedure,
                                      const QMap<QString, QVariant> &values) const
{
    QList<ProcedureParameter> result;
    const auto found = catalogue.constFind(procedure);
    if (found == catalogue.cend())
        return result;
    for (const QString &name : found->parameterNames) {
        const ProcedureParameter candidate = found->parameters.value(name);
        bool applies = true;
        // Stops at the first unmet dependence. If a parameter requires mode to be "2", it is
        // listed for mode "2" and left out for mode "1" or when mode has no answer yet. Without
        // dependences the loop does not run and the parameter applies.
        for (auto it = candidate.dependences.cbegin();
             applies && it != candidate.dependences.cend(); ++it)
            applies = values.contains(it.key()) && values.value(it.key()) == it.value();
        if (applies)
            result << candidate;
    }
    return result;
}
