#ifndef NOXHELP_H
#define NOXHELP_H

#include "noxbase_global.h"

#include <QObject>
#include <QString>

class QProcess;
class QTimer;

// Shows pages of the product help in Qt Assistant: starts the viewer with the help collection
// when it is not running, drives it through its remote-control commands and stops it when the
// application quits. "help.conf" in the working directory may set the help "language"
// (default Eng), the collection file "doc_path" and the viewer program "assistant_path".
class NOXBASE_EXPORT NoxHelp : public QObject
{
    Q_OBJECT

public:
    explicit NoxHelp(QObject *parent = nullptr);
    ~NoxHelp() override;

    // The help namespace of the collection, the host part of page addresses.
    static QString helpNamespace();

public slots:
    void show(const QString &page);
    void close();

private slots:
    void runCommand();

private:
    bool startViewer(const QString &program, const QString &collection);
    void sendCommand(const QString &command);
    void delayCommand(const QString &command);
    static QString defaultViewer();

    QProcess *viewer;
    QString pendingCommand;
    QTimer *delay;
};

#endif // NOXHELP_H
