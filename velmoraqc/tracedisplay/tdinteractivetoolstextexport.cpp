/*
 * Asks for a file name, writes the text through a QSaveFile and commits it, so the chosen file is
 * replaced only by a successful commit. Cancelling the dialog returns false without a message,
 * while a failed open or commit is reported. The folder is stored last, after the commit.
 */
#include "tdinteractivetoolstextexport.h"

#include "guinamespace.h"
#include "prompter.h"
#include "staysontopguard.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTextStream>

namespace {

// Built on first use and shared by all saves. While it is empty, save makes a plain QSaveFile
// itself.
TDInteractiveToolsTextExport::FileFactory &fileFactory()
{
    static TDInteractiveToolsTextExport::FileFactory factory;
    return factory;
}

} // namespace

void TDInteractiveToolsTextExport::setFileFactory(const FileFactory &factory)
{
    fileFactory() = factory;
}

bool TDInteractiveToolsTextExport::save(QWidget *parent, const QString &key, const QString &title,
                                        const QString &text)
{
    StaysOnTopGuard guard(parent);
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup("TraceDisplay");
    const QString folder = settings.value(key, QDir::homePath()).toString();
    const QString fileName = Prompter::instance()->saveFileName(
        parent, title, folder, tr("Text files (*.txt);;All files (*)"));
    if (fileName.isEmpty())
        return false;
    std::unique_ptr<QSaveFile> file =
        fileFactory() ? fileFactory()(fileName) : std::make_unique<QSaveFile>(fileName);
    if (!file->open(QIODevice::WriteOnly)) {
        showError(parent, tr("Cannot open file '%1'"), fileName);
        return false;
    }
    QTextStream stream(file.get());
    stream << text;
    stream.flush();
    // After cancelWriting the commit below returns false, so a stream error ends in the same
    // message as a failed commit.
    if (stream.status() != QTextStream::Ok)
        file->cancelWriting();
    if (!file->commit()) {
        showError(parent, tr("Cannot write file '%1'"), fileName);
        return false;
    }
    settings.setValue(key, QFileInfo(fileName).absolutePath());
    settings.endGroup();
    return true;
}

void TDInteractiveToolsTextExport::showError(QWidget *parent, const QString &text,
                                             const QString &fileName)
{
    Prompter::instance()->choose(parent, QMessageBox::Critical, tr("Error"),
                                 text.arg(QDir::toNativeSeparators(fileName)), { tr("OK") });
}
