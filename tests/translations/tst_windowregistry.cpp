// The window registry against the sources: every window, dialog and designer form of the
// program has a maker, and every maker names a class the sources hold.

#include "windowregistry.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The folders whose windows the registry covers.
const char *const scannedFolders[] = { "velmoraqc", "platform/gui" };

// Abstract bases: never built themselves, each of their classes is.
const QSet<QString> abstractBases = {
    QStringLiteral("MVAbstractAddGeometryAttributeWordDialog"),
    QStringLiteral("MVAbstractGeometryAttributesParametersDialog"),
    QStringLiteral("PaletteDialog"),
};

// A file that cannot be opened reads as an empty string, so the scans simply find no class in it.
// No error is raised here.
QString read(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList sourceFiles(const QString &suffix)
{
    QStringList files;
    for (const char *folder : scannedFolders) {
        // The suffix comes with its dot, so ".h" becomes the filter "*.h". VELMORA_SOURCE_DIR has
        // to be a string literal, since it is joined to "/" at compile time.
        QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR "/") + QLatin1String(folder),
                        { QStringLiteral("*") + suffix }, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

// Each class declared in the headers with its public bases.
QMap<QString, QStringList> classBases()
{
    // Matches a class that has a base list and a body; a forward declaration has no colon and is
    // passed over. "class GUI_EXPORT Foo final : public QDialog, private Bar {" gives Foo and the
    // text "public QDialog, private Bar ". An "enum class Kind : int {" matches too, but gets no
    // bases, as it has no "public".
    static const QRegularExpression declaration(QStringLiteral(
            "\\bclass\\s+(?:\\w+_EXPORT\\s+)?(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]*)\\{"));
    static const QRegularExpression base(QStringLiteral("\\bpublic\\s+([\\w:]+)"));
    QMap<QString, QStringList> bases;
    for (const QString &header : sourceFiles(QStringLiteral(".h"))) {
        const QString text = read(header);
        for (auto match = declaration.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            QStringList names;
            for (auto b = base.globalMatch(found.captured(2)); b.hasNext();)
                names << b.next().captured(1);
            // Appends instead of assigning, so a class name found in two headers keeps the bases
            // of both.
            bases[found.captured(1)] << names;
        }
    }
    return bases;
}

// Classes deriving, directly or through others, from QDialog, QMainWindow or QWizard.
QSet<QString> windowClasses()
{
    const QMap<QString, QStringList> bases = classBases();
    QSet<QString> windows = { QStringLiteral("QDialog"), QStringLiteral("QMainWindow"),
                              QStringLiteral("QWizard") };
    // The map is ordered by name, not by inheritance, so a class can come up before its base.
    // Passes repeat until one adds nothing: with A from B and B from QDialog, the first pass adds
    // B, the second A, and the third ends the loop.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
            if (windows.contains(it.key()))
                continue;
            for (const QString &name : it.value()) {
                if (windows.contains(name)) {
                    windows << it.key();
                    grown = true;
                    break;
                }
            }
        }
    }
    // The three Qt classes only seed the search. Left in, they would be reported as classes
    // without a maker.
    for (const char *qt : { "QDialog", "QMainWindow", "QWizard" })
        windows.remove(QLatin1String(qt));
    return windows;
}

// The class names of the designer forms.
QSet<QString> formClasses()
{
    static const QRegularExpression formClass(QStringLiteral("<class>\\s*(\\w+)\\s*</class>"));
    QSet<QString> forms;
    for (const QString &form : sourceFiles(QStringLiteral(".ui"))) {
        // Takes the first class element, which in a designer file names the form itself; those of
        // custom widgets come further down.
        const auto match = formClass.match(read(form));
        if (match.hasMatch())
            forms << match.captured(1);
    }
    return forms;
}

QSet<QString> coveredClasses()
{
    // A set hides a name that two makers share, so the second test looks for duplicates on its
    // own.
    QSet<QString> covered;
    for (const WindowMaker &maker : windowMakers()) {
        covered << maker.className;
        for (const QString &form : maker.forms)
            covered << form;
    }
    return covered;
}

QString sorted(const QSet<QString> &names)
{
    // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
    QStringList list = names.values();
    list.sort();
    return list.join(QStringLiteral(", "));
}

} // namespace

TEST(WindowRegistry, EveryWindowDialogAndFormHasAMaker)
{
    const QSet<QString> windows = windowClasses();
    const QSet<QString> forms = formClasses();
    // A scan that finds nothing proves nothing.
    ASSERT_TRUE(windows.contains(QStringLiteral("SSTable")));
    ASSERT_TRUE(windows.contains(QStringLiteral("MVGeometryAttributesParametersDialog")));
    ASSERT_TRUE(forms.contains(QStringLiteral("MVGridSettingsWidget")));
    const QSet<QString> missing = (windows + forms - abstractBases) - coveredClasses();
    EXPECT_TRUE(missing.isEmpty()) << "classes without a maker: " << qPrintable(sorted(missing));
}

TEST(WindowRegistry, EveryMakerNamesAClassOfTheSources)
{
    // The abstract bases are taken out here too, so a maker named after one of them is reported as
    // unknown.
    const QSet<QString> known = windowClasses() + formClasses() - abstractBases;
    QSet<QString> unknown = coveredClasses() - known;
    EXPECT_TRUE(unknown.isEmpty()) << "makers of no window, dialog or form class: "
                                   << qPrintable(sorted(unknown));
    QSet<QString> seen;
    for (const WindowMaker &maker : windowMakers()) {
        EXPECT_FALSE(seen.contains(maker.className)) << "two makers of "
                                                     << qPrintable(maker.className);
        seen << maker.className;
    }
}
