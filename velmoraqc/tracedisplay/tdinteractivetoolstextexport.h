#ifndef TDINTERACTIVETOOLSTEXTEXPORT_H
#define TDINTERACTIVETOOLSTEXTEXPORT_H

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>

class QSaveFile;
class QWidget;

// Writes a tool's text to a file the user picks, starting in the folder last used for that kind
// of export. The text goes through a QSaveFile: a failed write leaves an existing file as it
// was, is reported, and does not become the remembered folder.
class TDInteractiveToolsTextExport
{
    Q_DECLARE_TR_FUNCTIONS(TDInteractiveToolsTextExport)

public:
    // key: the folder's key in the "TraceDisplay" settings group. True when the file was
    // written.
    static bool save(QWidget *parent, const QString &key, const QString &title,
                     const QString &text);

    using FileFactory = std::function<std::unique_ptr<QSaveFile>(const QString &fileName)>;
    // The file the text is written through (tests give one that fails); null restores the
    // plain QSaveFile.
    static void setFileFactory(const FileFactory &factory);

private:
    static void showError(QWidget *parent, const QString &text, const QString &fileName);
};

#endif // TDINTERACTIVETOOLSTEXTEXPORT_H
