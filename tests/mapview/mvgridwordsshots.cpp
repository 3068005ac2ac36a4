// Pictures of the geometry-attribute word dialogs for a look by eye. Writes PNGs into the folder
// given (default "mvgridwords").
//   cmake --build build --target mvgridwordsshots && xvfb-run -a build/bin/mvgridwordsshots [FOLDER]
#include <geometryattributesparameters.h>
#include <mvaddgeometryattributeworddialog.h>
#include <mvgeometryattributesparametersdialog.h>
#include <negativelineedit.h>
#include <offsetlimitationparameters.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget *widget, const QDir &folder, const QString &name)
{
    widget->show();
    QTest::qWait(50);
    const QString path = folder.filePath(name);
    const bool saved = widget->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("mvgridwords"));
    QDir().mkpath(folder.path());
    bool ok = true;

    MVAddGeometryAttributeWordDialog add;
    add.setWindowTitle(QStringLiteral("Add Geometry Attribute"));
    add.setNegative({ QStringLiteral("Fold") });
    add.findChild<NegativeLineEdit *>(QStringLiteral("pLineEditName"))
        ->setText(QStringLiteral("Far offset rose"));
    ok = save(&add, folder, QStringLiteral("addword.png")) && ok;
    add.findChild<NegativeLineEdit *>(QStringLiteral("pLineEditName"))
        ->setText(QStringLiteral("Fold"));
    ok = save(&add, folder, QStringLiteral("addword-taken.png")) && ok;

    GeometryAttributesParameters words = GeometryAttributesParameters::standartParameters();
    auto *fold = static_cast<OffsetLimitationParameters *>(words[QStringLiteral("Fold")]);
    fold->setEnableOffsetLimitation(true);
    fold->setMinimumOffset(500.0f);
    fold->setMaximumOffset(3500.0f);
    MVGeometryAttributesParametersDialog parameters;
    parameters.setWindowTitle(QStringLiteral("Geometry Attributes Configuration"));
    parameters.setFormatAndParameters(GeometryAttributesNameSpace::standartFormat(), words);
    ok = save(&parameters, folder, QStringLiteral("parameters-common.png")) && ok;
    parameters.findChild<QTabBar *>(QStringLiteral("pTabBar"))->setCurrentIndex(1);
    ok = save(&parameters, folder, QStringLiteral("parameters-offsets.png")) && ok;
    parameters.findChild<QListWidget *>(QStringLiteral("pListWidget"))->setCurrentRow(1);
    ok = save(&parameters, folder, QStringLiteral("parameters-plain.png")) && ok;
    words = parameters.parameters();
    words.deleteAll();
    return ok ? 0 : 1;
}
