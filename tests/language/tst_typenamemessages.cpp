/*
 * Checks that type names placed in Russian messages stand in the grammatical case their sentence
 * needs. The first fixture works from a table: each entry gives a message, its arguments and the
 * full Russian result, and the arguments are declined, put into the translated pattern and
 * compared as a whole. A further test reads a declined title from a stored record. The last
 * fixture builds the main window under Russian and takes the wording from a question box and a
 * dialog. Translations have to be installed before a text is asked for, since it is translated at
 * that moment.
 */
#include "mainwindowfixture.h"
#include "russiantranslation.h"
#include "startuprun.h"
#include "storefixture.h"

#include <hubobject.h>
#include <hubobjectmanagerdialog.h>
#include <hubobjectoperations.h>
#include <sstable.h>

#include <QCoreApplication>
#include <memory>
#include <vector>

using namespace DBNameSpace;
using namespace RussianNameSpace;

namespace {

// One argument of a message: a plain text, or a type name declined as its caller asks.
struct Arg
{
    // Decides which of the other members count. Text uses only the text, Singular and Plural use
    // the type, the case and the lower flag, and GridLabel uses the text, the type and the case.
    enum Kind { Text, Singular, Plural, GridLabel } kind;
    // UTF-8, as some values are Russian. Null for the declined names, which never read it.
    const char *text;
    ObjectType type;
    Case grammaticalCase;
    // Asks for the form used inside a sentence. It affects Singular and Plural only, as the other
    // two kinds return before it is looked at.
    bool lower;
};

// Type and case are mere fillers here, since a plain text is passed on without being declined.
Arg text(const char *value)
{
    return { Arg::Text, value, Project, Nominative, false };
}
// One object, with the name as the store gives it. The case follows the Russian wording, not the
// English: "Удаление" needs the genitive, "сетки бинирования", while "удалить" needs the
// accusative, "сетку бинирования".
Arg name(ObjectType type, Case c)
{
    return { Arg::Singular, nullptr, type, c, false };
}
// One object, named in the middle of a sentence. Abbreviations must survive this: the expected
// texts have "Импорт SPS «R1»" and "2D линии", with their capitals kept.
Arg lowerName(ObjectType type, Case c)
{
    return { Arg::Singular, nullptr, type, c, true };
}
// Several objects without a number, inside a sentence, as in "Импорт 3D площадей в базу данных".
Arg lowerNames(ObjectType type, Case c)
{
    return { Arg::Plural, nullptr, type, c, true };
}
// Several objects without a number, with the name as the store gives it, as in "Добавление 2D
// линий".
Arg names(ObjectType type, Case c)
{
    return { Arg::Plural, nullptr, type, c, false };
}
// The map view's label of a binning grid: its nominative name in lower case and its quoted name.
Arg gridLabel(const char *gridName)
{
    // The label is declined once, in the nominative, and then stands in brackets in the Russian
    // text: "(сетка бинирования «G1»)". This spares the message from having to fit it to different
    // sentences.
    return { Arg::GridLabel, gridName, BinningGrid, Nominative, true };
}

// One row of the table. A new message with a declined name needs a row that passes the same case
// as its caller, or the row tests a sentence the program does not show.
struct Message
{
    // Together with the source this is the look-up key, so both must match the catalogue exactly.
    // The same source can occur under several contexts, such as "Failed: cannot build database
    // path of %1 '%2'.", and each needs its own row.
    const char *context;
    const char *source;
    // In the order of the markers: the first argument fills %1, the second %2, and so on. A marker
    // that is repeated in the text needs just one argument.
    std::vector<Arg> args;
    // The whole expected text, not a fragment, so quotes, spaces and the final dots count as well.
    const char *russian;
};

// Every translated message that a declined type name fills, with the case its caller passes.
const Message messages[] = {
    { "QObject", "%1 Properties", { name(Window, Genitive) }, "Свойства окна" },
    { "HubDatasetsImporter",
      "Import %1 to Velmora QC database...",
      { lowerNames(Survey, Genitive) },
      "Импорт 3D площадей в базу данных Velmora QC..." },
    { "HubDatasetsImporter",
      "Import %1 '%2' from SEG-Y file '%3'...",
      { lowerName(Line, Genitive), text("L1"), text("/data/l1.sgy") },
      "Импорт 2D линии «L1» из файла SEG-Y «/data/l1.sgy»..." },
    { "HubDatasetsImporter",
      "Failed: cannot build database path of %1 '%2'.",
      { lowerName(Survey, Genitive), text("S1") },
      "Не удалось сформировать путь к базе данных 3D площади «S1»." },
    { "HubDatasetsImporter",
      "Failed: cannot register %1 '%2' into database.",
      { lowerName(Line, Accusative), text("L1") },
      "Не удалось зарегистрировать 2D линию «L1» в базе данных." },
    { "HubDatasetsImporter",
      "Database path of %1 '%2' is '%3'.",
      { lowerName(Line, Genitive), text("L1"), text("/db/North/L1") },
      "Путь к базе данных 2D линии «L1»: «/db/North/L1»." },
    { "HubDatasetsImporter",
      "Registration of %1 '%2' into database...",
      { lowerName(Survey, Genitive), text("S1") },
      "Регистрация 3D площади «S1» в базе данных..." },
    { "HubImportDatasetsDialog", "%1 Name", { name(Line, Genitive) }, "Имя 2D линии" },
    { "HubImportSpsWizard",
      "Please, enter %1 name",
      { lowerName(Sps, Genitive) },
      "Введите имя SPS" },
    { "HubImportSpsWizard",
      "Name '%1' of %2 is already used. Please, enter valid name.",
      { text("R1"), lowerName(Sps, Genitive) },
      "Имя SPS «R1» уже используется. Введите другое имя." },
    { "HubObjectCreation", "Add %1", { names(Line, Genitive) }, "Добавление 2D линий" },
    { "HubObjectCreation",
      " for %1 '%2'",
      { name(Project, Genitive), text("North") },
      " для проекта «North»" },
    { "HubObjectCreation",
      "Create New %1",
      { name(Project, Genitive) },
      "Создание нового проекта" },
    { "HubObjectCreation",
      "Add %1 for %2 '%3'",
      { name(Basemap, Nominative), name(Project, Genitive), text("North") },
      "Добавление объекта (подложка) для проекта «North»" },
    { "HubObjectOperations",
      "Remove %1 '%2'",
      { name(BinningGrid, Genitive), text("North/G1") },
      "Удаление сетки бинирования «North/G1»" },
    { "HubObjectOperations",
      "Do You want to remove %1 '%2' from database?",
      { lowerName(BinningGrid, Accusative), text("G1") },
      "Вы действительно хотите удалить сетку бинирования «G1» из базы данных?" },
    { "HubSpsImporter",
      "Import %1 '%2' to Velmora QC database...",
      { lowerName(Sps, Genitive), text("R1") },
      "Импорт SPS «R1» в базу данных Velmora QC..." },
    { "HubSpsImporter",
      "Failed: cannot build database path of %1 '%2'.",
      { lowerName(Sps, Genitive), text("R1") },
      "Не удалось сформировать путь к базе данных SPS «R1»." },
    { "HubSpsImporter",
      "Database path of %1 '%2' is '%3'.",
      { lowerName(Sps, Genitive), text("R1"), text("/db/North/R1") },
      "Путь к базе данных SPS «R1»: «/db/North/R1»." },
    { "HubSpsImporter",
      "Registration of %1 '%2' into database...",
      { lowerName(Sps, Genitive), text("R1") },
      "Регистрация SPS «R1» в базе данных..." },
    { "HubSpsImporter",
      "Failed: %1 '%2' is not registered, since no record of a text file could be read.",
      { lowerName(Sps, Nominative), text("R1") },
      "Объект SPS «R1» не зарегистрирован, так как не удалось прочитать ни одной записи "
      "текстового файла." },
    { "HubSpsImporter",
      "Failed: cannot register %1 '%2' into database.",
      { lowerName(Sps, Accusative), text("R1") },
      "Не удалось зарегистрировать SPS «R1» в базе данных." },
    { "MVGeometryAttributesCalculator",
      "Geometry attributes (for %1 '%2') calculation is in progress (step 1/4)...",
      { lowerName(BinningGrid, Genitive), text("G1") },
      "Расчёт атрибутов геометрии (для сетки бинирования «G1»), шаг 1/4..." },
    { "MVGeometryAttributesCalculator",
      "Geometry attributes (for %1 '%2') calculation is in progress (step 2/4)...",
      { lowerName(BinningGrid, Genitive), text("G1") },
      "Расчёт атрибутов геометрии (для сетки бинирования «G1»), шаг 2/4..." },
    { "MVGeometryAttributesCalculator",
      "Geometry attributes (for %1 '%2') calculation is in progress (step 3/4)...",
      { lowerName(BinningGrid, Genitive), text("G1") },
      "Расчёт атрибутов геометрии (для сетки бинирования «G1»), шаг 3/4..." },
    { "MVGeometryAttributesCalculator",
      "Geometry attributes (for %1 '%2') calculation is in progress (step 4/4)...",
      { lowerName(BinningGrid, Genitive), text("G1") },
      "Расчёт атрибутов геометрии (для сетки бинирования «G1»), шаг 4/4..." },
    { "MVGeometryAttributesCalculator",
      "Failed: cannot read traces of %1 '%2'.",
      { lowerName(Survey, Genitive), text("S1") },
      "Не удалось прочитать трассы 3D площади «S1»." },
    { "MVGeometryAttributesRebuilder",
      "Geometry attributes (for %1) rebuilding is in progress (step %2/4)...",
      { gridLabel("G1"), text("3") },
      "Перестроение атрибутов геометрии (сетка бинирования «G1»), шаг 3/4..." },
    { "MVGeometryAttributesRebuilder",
      "Failed: cannot open the attributes file of %1: %2",
      { gridLabel("G1"), text("locked") },
      "Не удалось открыть файл атрибутов (сетка бинирования «G1»): locked" },
    { "MVGeometryAttributesRebuilder",
      "Failed: cannot read the attributes file of %1: %2",
      { gridLabel("G1"), text("locked") },
      "Не удалось прочитать файл атрибутов (сетка бинирования «G1»): locked" },
    { "MVGeometryAttributesRebuilder",
      "Failed: cannot write the attributes file of %1: %2",
      { gridLabel("G1"), text("locked") },
      "Не удалось записать файл атрибутов (сетка бинирования «G1»): locked" },
    { "MVGeometryAttributesRebuilder",
      "Failed: cannot open the point file of %1: %2",
      { gridLabel("G1"), text("locked") },
      "Не удалось открыть файл точек (сетка бинирования «G1»): locked" },
    { "MVGeometryAttributesRebuilder",
      "Failed: cannot copy the point file of %1: %2",
      { gridLabel("G1"), text("locked") },
      "Не удалось скопировать файл точек (сетка бинирования «G1»): locked" },
    { "MVGeometryAttributesRebuilder",
      "Failed: cannot lay out the point file of %1: %2",
      { gridLabel("G1"), text("locked") },
      "Не удалось сформировать файл точек (сетка бинирования «G1»): locked" },
    { "MVGeometryAttributesRebuilder",
      "The files of %1 could not be replaced; its bins are cleared.",
      { gridLabel("G1") },
      "Не удалось заменить файлы (сетка бинирования «G1»); бины очищены." },
    { "MVGeometryAttributesCleaner",
      "Failed: cannot open the file '%1' of %2.",
      { text("g1.attr"), gridLabel("G1") },
      "Не удалось открыть файл «g1.attr» (сетка бинирования «G1»)." },
    { "MVGeometryAttributesCleaner",
      "Failed: cannot read the file '%1' of %2: %3",
      { text("g1.attr"), gridLabel("G1"), text("locked") },
      "Не удалось прочитать файл «g1.attr» (сетка бинирования «G1»): locked" },
    { "MVGeometryAttributesCleaner",
      "Failed: cannot write the file '%1' of %2: %3",
      { text("g1.attr"), gridLabel("G1"), text("locked") },
      "Не удалось записать файл «g1.attr» (сетка бинирования «G1»): locked" },
    { "SSAttributesCalculator",
      "Failed: cannot read seismogram '%1' of %2 '%3'.",
      { text("FFID=7"), name(Line, Genitive), text("L1") },
      "Не удалось прочитать сейсмограмму «FFID=7» 2D линии «L1»." },
    { "SSTable",
      "The files of %1 '%2' in project '%3' are missing: '%4'. Do You want to remove %1 '%2' "
      "from the project?",
      { name(Basemap, Nominative), text("B1"), text("North"), text("/maps/b1.png") },
      "Отсутствуют файлы объекта «B1» (подложка) в проекте «North»: «/maps/b1.png». Вы "
      "действительно хотите удалить объект «B1» (подложка) из проекта?" },
    { "SSTable",
      "Objects Managing of %1 '%2'",
      { name(Project, Genitive), text("North") },
      "Управление объектами проекта «North»" },
    { "SpsSSAssignGeometryExecutor",
      "Failed: %1 '%2' is missing.",
      { lowerName(Survey, Nominative), text("S1") },
      "Отсутствует 3D площадь «S1»." },
    { "SpsSSFilesRebuilder",
      "Rebuild SPS files (for %1 '%2') is in progress (step 1/ 2)...",
      { lowerName(Sps, Genitive), text("R1") },
      "Перестроение файлов SPS (для SPS «R1»), шаг 1/2..." },
    { "SpsSSFilesRebuilder",
      "Rebuild SPS files (for %1 '%2') is in progress (step 2/ 2)...",
      { lowerName(Sps, Genitive), text("R1") },
      "Перестроение файлов SPS (для SPS «R1»), шаг 2/2..." },
    { "SpsSSFilesRebuilder",
      "Failed: cannot rebuild file '%1' of %2 '%3': %4",
      { text("r1.r"), lowerName(Sps, Genitive), text("R1"), text("locked") },
      "Не удалось перестроить файл «r1.r» SPS «R1»: locked" },
    { "TDDisplay",
      "Seismogram '%1' - %2 '%3' - %4",
      { text("FFID=7"), name(Survey, Nominative), text("North/S1"), text("Окно трасс") },
      "Сейсмограмма «FFID=7» - 3D площадь «North/S1» - Окно трасс" },
    { "TDWindowsWidgetController", "%1 Settings", { names(Window, Genitive) }, "Настройки окон" },
};

} // namespace

// Turns table rows into finished texts: argument() makes one value and render() joins them. Both
// need the two catalogues to be loaded, which the test checks first.
class TypeNameMessages : public StoreFixture
{
protected:
    // The value for one marker. Text and GridLabel return straight away, while the other two go on
    // to the common last line, where the lower flag is applied.
    QString argument(const Arg &arg) const
    {
        QString value;
        switch (arg.kind) {
        case Arg::Text:
            return QString::fromUtf8(arg.text);
        case Arg::Singular:
            // The count of 1 selects the singular: a binning grid in the genitive gives "сетки
            // бинирования".
            value = manager->typeName(arg.type, arg.grammaticalCase, 1);
            break;
        case Arg::Plural:
            value = manager->typeNames(arg.type, arg.grammaticalCase);
            break;
        case Arg::GridLabel:
            // The label is itself a translated pattern, which gives it Russian quotes: "сетка
            // бинирования «G1»". Both values are filled in by a single arg() call, so a percent
            // sign in the grid's name cannot be mistaken for a marker.
            return QCoreApplication::translate("MVGeometryAttributesJobReport", "%1 '%2'")
                .arg(RussianNameSpace::inSentence(
                         manager->typeName(arg.type, arg.grammaticalCase, 1)),
                     QString::fromUtf8(arg.text));
        }
        return arg.lower ? RussianNameSpace::inSentence(value) : value;
    }

    // Gives the finished Russian text of a row. If the catalogue lacks the message, translate()
    // returns the English source and the comparison shows it.
    QString render(const Message &message) const
    {
        // The translation may put the markers in another order. For "Name '%1' of %2 is already
        // used..." the result begins "Имя SPS «R1»", with the second argument ahead of the first.
        QString result = QCoreApplication::translate(message.context, message.source);
        // Each arg() call replaces the lowest numbered marker left, wherever it occurs. In the
        // question about missing files the first call fills both places of %1 and the second both
        // of %2. Values go in one after another, so a value in the table must not contain a marker
        // such as %2 itself, or a later argument would be put into it.
        for (const Arg &arg : message.args)
            result = result.arg(argument(arg));
        return result;
    }

    // The declined type names come from this catalogue.
    BuiltTranslation store { QStringLiteral("projstore_ru.qm") };
    // Installed next to the store's catalogue, because a message and the type name inside it need
    // not come from the same one.
    BuiltTranslation program { QStringLiteral("velmoraqc_ru.qm") };
};

TEST_F(TypeNameMessages, RenderInRussianWithTheCaseTheirCallerPasses)
{
    // Stopping here gives one clear reason. Without a catalogue the rows that depend on it would
    // each fail with an English text.
    ASSERT_TRUE(store.loaded()) << "missing " << qPrintable(store.path());
    ASSERT_TRUE(program.loaded()) << "missing " << qPrintable(program.path());
    // A wrong row does not end the loop, so a single run lists all the messages that differ.
    for (const Message &message : messages) {
        const QString rendered = render(message);
        EXPECT_EQ(rendered.toStdString(), message.russian)
            << message.context << " \"" << message.source << "\" renders \"" << qPrintable(rendered)
            << "\"";
    }
}

// The information pane's section title, through the record itself.
TEST_F(TypeNameMessages, RecordInformationTitleIsDeclined)
{
    ASSERT_TRUE(store.loaded()) << "missing " << qPrintable(store.path());
    // A project is created with -1 for its parent, and the basemap below it takes the project's
    // id. A failure gives null, and the manager's last error is then printed as the reason.
    DBObject *project = manager->createObject(Project, QStringLiteral("North"), -1);
    ASSERT_NE(project, nullptr) << qPrintable(manager->lastError());
    DBObject *basemap = manager->createObject(Basemap, QStringLiteral("B1"), project->objectId());
    ASSERT_NE(basemap, nullptr) << qPrintable(manager->lastError());
    const QString info = basemap->objectInfo();
    // The title needs the genitive, "подложки"; an undeclined name would read "Свойства подложка".
    EXPECT_TRUE(info.contains(QString::fromUtf8("<h2>Свойства подложки</h2>"))) << qPrintable(info);
}

// The same messages as the program shows them, under all seven translations.
class TypeNameMessagesShown : public MainWindowTest
{
protected:
    // The translators are installed before the base class sets up, so that texts fixed while the
    // windows are built are Russian too.
    void SetUp() override
    {
        m_russian.reset(new RussianTranslation);
        ASSERT_TRUE(m_russian->missing().isEmpty())
            << "missing " << qPrintable(m_russian->missing().join(QStringLiteral(", ")));
        MainWindowTest::SetUp();
    }
    // The reverse of the set-up: the base class takes down what it built while the translators are
    // still installed, and they go last.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        m_russian.reset();
    }

    // Held by pointer so that set-up and tear-down decide when the translators come and go.
    std::unique_ptr<RussianTranslation> m_russian;
};

// The question and the dialog title are taken from the running program, so this also covers the
// case its own code passes, which the table can only repeat.
TEST_F(TypeNameMessagesShown, RemovalQuestionAndObjectsManagingTitle)
{
    openDatabase();
    const int project = createProject(QStringLiteral("North"));
    HubObject *window = manager()->createObject(DBNameSpace::Window, QStringLiteral("W1"), project);
    ASSERT_NE(window, nullptr);
    // Kept apart from the pointer, so that the last check can look the object up afresh without
    // touching memory that a removal would have freed.
    const int windowId = window->objectId();
    // The question goes to the scripted prompter and is not confirmed here, so the call must
    // return false and leave the object in place.
    EXPECT_FALSE(removeObjectAsk(windowId, nullptr));
    ASSERT_EQ(m_environment.prompter.boxes.size(), 1);
    // The title has the full path and the genitive, "окна «/North/W1»". The question has the bare
    // name and the accusative, "окно «W1»".
    EXPECT_EQ(m_environment.prompter.boxes[0].title.toStdString(), "Удаление окна «/North/W1»");
    EXPECT_EQ(m_environment.prompter.boxes[0].text.toStdString(),
              "Вы действительно хотите удалить окно «W1» из базы данных?");
    EXPECT_NE(manager()->object(windowId), nullptr);

    SSTable *table = SSTable::instance();
    // The project has to be open before its objects are managed, as the dialog's title names it.
    table->openProject(project);
    QString title;
    // Registered before the call that opens the dialog. If the dialog never appears, the title
    // stays empty and the last comparison fails.
    whenModal<HubObjectManagerDialog>([&title](HubObjectManagerDialog *dialog) {
        title = dialog->windowTitle();
        // Closes the dialog without accepting it, so that the call which opened it can return.
        dialog->reject();
    });
    table->objectsManagingTriggered();
    EXPECT_EQ(title.toStdString(), "Управление объектами проекта «North»");
}
