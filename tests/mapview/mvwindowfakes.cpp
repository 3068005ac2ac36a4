/*
 * Gives the map window scripted layer families and geometry-attribute tools, so that a test
 * decides their answers and sees what was asked of them. Factories registered per object kind
 * build role objects and controllers, and the controllers' operations are appended to one shared
 * log. The jobs and dialogs use no log: they copy what they are given into the records of the
 * tools object and take their outcome from it. A test therefore fills the records before a command
 * runs and reads them afterwards. The registries are global, so the families and tools objects
 * have to outlive everything created from them.
 */
#include "mvwindowfakes.h"

#include <exemessage.h>
#include <exesignalrequester.h>

#include <QElapsedTimer>
#include <QThread>

namespace MVFakes {

RoleObject::RoleObject(MVNameSpace::ObjectType type, int id, int parentId,
                       MVObjectSettings *common)
    : FakeObject(type, id, parentId, common)
{
    // shownLayer() downcasts with static_cast, which is valid only for a ShownLayer, so the layer
    // left by the base constructor is replaced. It is deleted while layer() still returns it.
    delete layer();
    setLayer(new ShownLayer);
}

// The log is borrowed, not owned: every controller of one RoleFamilies appends to the same list,
// which shows the order of calls across controllers.
RoleController::RoleController(const QString &name, QStringList *log, QObject *parent)
    : FakeController(name, log, parent)
    , m_log(log)
{ }

void RoleController::note(const QString &operation) const
{
    // For kind 2 a save gives "2:save" from its own controller and "c2:save" from the common one.
    m_log->append(name + QLatin1Char(':') + operation);
}

void RoleController::showCommonSettings()
{
    note(QStringLiteral("page"));
}

void RoleController::updateRanges()
{
    note(QStringLiteral("ranges"));
}

void RoleController::rebuildTraceInfoWidgets()
{
    note(QStringLiteral("rebuildInfo"));
}

// Queries such as this one, isModified() and bindingMode() leave no log entry, so asking for state
// does not change the log a test expects.
QString RoleController::saveInfoBarState() const
{
    return infoState;
}

void RoleController::restoreInfoBarState(const QString &state)
{
    infoState = state;
    note(QStringLiteral("restoreInfo"));
}

bool RoleController::isModified() const
{
    return modified;
}

bool RoleController::saveAll()
{
    // Saving cannot fail here, and isModified() is false from now on.
    modified = false;
    note(QStringLiteral("save"));
    return true;
}

void RoleController::revertAll()
{
    // The flag ends up as after saveAll(); only the log entry tells the two apart.
    modified = false;
    note(QStringLiteral("revert"));
}

int RoleController::bindingMode() const
{
    return binding;
}

void RoleController::setBindingMode(int mode)
{
    // Any mode is kept without a range check, and its number goes into the entry: mode 2 logs
    // "binding2".
    binding = mode;
    note(QStringLiteral("binding%1").arg(mode));
}

namespace {

// The run shared by the three fake jobs, whose abstract bases differ only in their setters here.
// The record decides the result.
template<typename Base> class FakeJob : public Base
{
public:
    explicit FakeJob(JobRecord *record)
        : record(record)
    { }

    bool execute(ExeSignalRequester *requester) override
    {
        // Counted before the outcome is chosen, so cancelled and failed runs count too.
        ++record->runs;
        // Takes precedence over succeeds and ends without a message. The loop handles no events,
        // so the cancel has to come from another thread; the limit of 10 seconds ends the run if
        // none comes.
        if (record->waitsForCancel) {
            QElapsedTimer timer;
            timer.start();
            while (!this->isCancelled() && timer.elapsed() < 10000)
                QThread::msleep(5);
            return false;
        }
        if (!record->succeeds) {
            // The requester may be null; then the return value alone reports the failure.
            if (requester)
                requester->setMessage(ExeMessage(ExeMessage::Error, QStringLiteral("disk full")));
            return false;
        }
        if (requester)
            requester->setProgress(100);
        return true;
    }

protected:
    // Belongs to the FakeTools, so it can still be read after the job is deleted.
    JobRecord *record;
};

// Copies the names in list order instead of keeping the word pointers, so the record does not
// depend on how long the words live.
QStringList names(const GeometryAttributesParameters &parameters)
{
    QStringList list;
    for (const GeometryAttributeWordParameters *word : parameters)
        list.append(word->name());
    return list;
}

class FakeCalculator : public FakeJob<MVAbstractGeometryAttributesCalculator>
{
public:
    using FakeJob::FakeJob;

    void setObjectId(int id) override { record->objectId = id; }
    void setFormat(const GeoFormat &format) override { record->format = format; }
    void setParameters(const GeometryAttributesParameters &parameters) override
    {
        record->words = names(parameters);
        // The record outlives the job, so without clearing a second calculation would add its
        // flags to the first one's. Entry i of enabled belongs to entry i of words.
        record->enabled.clear();
        for (const GeometryAttributeWordParameters *word : parameters)
            record->enabled.append(word->isEnabled());
    }
    // Comes straight from the record, whether or not the run succeeded.
    QList<int> completedObjects() const override { return record->completed; }
};

class FakeRebuilder : public FakeJob<MVAbstractGeometryAttributesRebuilder>
{
public:
    using FakeJob::FakeJob;

    void setObjectId(int id) override { record->objectId = id; }
    void setOldFormat(const GeoFormat &format) override { record->oldFormat = format; }
    // The new format and words share the fields the calculator uses; only the old ones have fields
    // of their own.
    void setNewFormat(const GeoFormat &format) override { record->format = format; }
    void setOldParameters(const GeometryAttributesParameters &parameters) override
    {
        record->oldWords = names(parameters);
    }
    void setNewParameters(const GeometryAttributesParameters &parameters) override
    {
        record->words = names(parameters);
    }
};

class FakeCleaner : public FakeJob<MVAbstractGeometryAttributesCleaner>
{
public:
    using FakeJob::FakeJob;

    void setObjectId(int id) override { record->objectId = id; }
    void setWordNames(const QStringList &words) override { record->words = words; }
};

class FakeParametersDialog : public MVAbstractGeometryAttributesParametersDialog
{
public:
    FakeParametersDialog(QWidget *parent, FakeTools *tools)
        : MVAbstractGeometryAttributesParametersDialog(parent)
        , m_tools(tools)
    { }

    // The user's edits are made here, at the hand-over, and not while the dialog runs. They work
    // on the dialog's members, so format() and parameters() return the edited values.
    void setFormatAndParameters(const GeoFormat &format,
                                const GeometryAttributesParameters &parameters) override
    {
        m_format = format;
        m_parameters = parameters;
        if (m_tools->editWords)
            m_tools->editWords(m_format, m_parameters);
    }
    GeoFormat format() const override { return m_format; }
    GeometryAttributesParameters parameters() override { return m_parameters; }

private:
    FakeTools *m_tools;
    GeoFormat m_format;
    GeometryAttributesParameters m_parameters;
};

class FakeAddWordDialog : public MVAbstractAddGeometryAttributeWordDialog
{
public:
    FakeAddWordDialog(QWidget *parent, FakeTools *tools)
        : MVAbstractAddGeometryAttributeWordDialog(parent)
        , m_tools(tools)
    { }

    // The names are only noted: name() gives the prepared word even if it is among them.
    void setNegative(const QStringList &names) override { m_tools->refused = names; }
    QString name() const override { return m_tools->newWordName; }
    GeometryAttributesNameSpace::Word type() const override { return m_tools->newWordType; }

private:
    FakeTools *m_tools;
};

} // namespace

RoleFamilies::RoleFamilies()
    : fakes(true, true)
{
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        m_registrations.add<MVObjectManager::ObjectFactory>(
            &MVObjectManager::registerObjectType, type,
            [type](int id, int parentId, MVObjectSettings *common) {
                return new RoleObject(type, id, parentId, common);
            });
        const QString name = QString::number(type);
        // The name is captured by value because it ends with the loop pass; the log is reached
        // through this, so the families object must stay where it is while registered.
        m_registrations.add<MVObjectWidgetController::Factory>(
            &MVObjectWidgetController::registerController, type,
            [this, name](QObject *window) { return new RoleController(name, &fakes.log, window); });
        // Kinds without common settings get no common factory from here.
        if (MVNameSpace::hasCommonSettings(type))
            m_registrations.add<MVObjectWidgetController::Factory>(
                &MVObjectWidgetController::registerCommonController, type,
                [this, name](QObject *window) {
                    return new RoleController(QLatin1Char('c') + name, &fakes.log, window);
                });
    }
}

// Null if the registered controller is not a RoleController.
RoleController *RoleFamilies::controller(int type) const
{
    return qobject_cast<RoleController *>(MVObjectWidgetController::controller(type));
}

RoleController *RoleFamilies::commonController(int type) const
{
    return qobject_cast<RoleController *>(MVObjectWidgetController::commonController(type));
}

// Takes the place of the current tools and remembers them for the destructor, so nested instances
// must end in reverse order.
FakeTools::FakeTools()
    : m_previous(MVGeometryAttributesTools::registerTools(this))
{ }

FakeTools::~FakeTools()
{
    MVGeometryAttributesTools::registerTools(m_previous);
}

MVAbstractGeometryAttributesCalculator *FakeTools::createCalculator()
{
    // Each call makes a new job over the same record, so runs adds up over all jobs of this kind.
    return new FakeCalculator(&calculator);
}

MVAbstractGeometryAttributesRebuilder *FakeTools::createRebuilder()
{
    return new FakeRebuilder(&rebuilder);
}

MVAbstractGeometryAttributesCleaner *FakeTools::createCleaner()
{
    return new FakeCleaner(&cleaner);
}

MVAbstractGeometryAttributesParametersDialog *FakeTools::createParametersDialog(QWidget *parent)
{
    return new FakeParametersDialog(parent, this);
}

MVAbstractAddGeometryAttributeWordDialog *FakeTools::createAddWordDialog(QWidget *parent)
{
    return new FakeAddWordDialog(parent, this);
}

} // namespace MVFakes
