// velmoraqc-dbprobe HOST:PORT: exit 0 when our project-database server answers there, 1 when
// something else does, 2 when nothing answers within 2 s.
#include <dburlquery.h>
#include <dbwireframe.h>
#include <transportcipher.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTcpSocket>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The last colon separates the port, so "::1:1122" gives the host "::1" and port 1122. A
    // missing argument reads as an empty string and ends in the usage message.
    const int colon = arguments.value(1).lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = arguments.value(1).mid(colon + 1).toInt(&portOk);
    if (arguments.size() != 2 || colon <= 0 || !portOk || port <= 0 || port > 65535) {
        std::fprintf(stderr, "usage: velmoraqc-dbprobe HOST:PORT\n");
        return 1;
    }
    // The key of the program's own settings, as the client uses it.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VelmoraQC"),
                       QStringLiteral("VelmoraQC-3.1"));
    quint64 key = 0;
    // An unreadable key falls back to the default here, whereas the server refuses to start with
    // one.
    if (!TransportCipher::parseKey(
            settings.value(QStringLiteral("TransportKey"), TransportCipher::defaultKeyText())
                .toString(),
            &key))
        TransportCipher::parseKey(TransportCipher::defaultKeyText(), &key);
    TransportCipher::setTransportKey(key);

    QElapsedTimer clock;
    // One clock covers both connecting and waiting: after 1500 ms spent on the connection, 500 ms
    // remain for the reply.
    clock.start();
    const int limit = 2000;
    QTcpSocket socket;
    socket.connectToHost(arguments.at(1).left(colon), quint16(port));
    if (!socket.waitForConnected(limit))
        return 2;
    // Sent without signing in, so the answer expected below is a refusal that repeats the value of
    // "test".
    QUrl request;
    DBUrlQuery::addItem(request, QStringLiteral("query"), "databaseIsOpen");
    DBUrlQuery::addItem(request, QStringLiteral("login"), "");
    DBUrlQuery::addItem(request, QStringLiteral("test"), "1");
    socket.write(
        DBWireFrame::frame(encipherTransportText(DBUrlQuery::toString(request)).toLatin1()));
    DBWireFrame frames;
    QByteArray payload;
    // A reply may arrive in pieces, so data is added until a whole frame is there. A broken frame
    // or a closed connection exits with 1, silence on an open one with 2.
    while (!frames.takePayload(&payload)) {
        const int left = int(limit - clock.elapsed());
        if (frames.isBroken() || left <= 0 || !socket.waitForReadyRead(left))
            return frames.isBroken() || socket.state() != QAbstractSocket::ConnectedState ? 1 : 2;
        frames.append(socket.readAll());
    }
    const QUrl reply = DBUrlQuery::fromString(decipherTransportText(QString::fromLatin1(payload)));
    // Both the repeated value and the exact error text must match, so another service's reply
    // exits with 1.
    const bool ours = DBUrlQuery::itemValue(reply, QStringLiteral("test")) == QLatin1String("1")
        && DBUrlQuery::itemValue(reply, QStringLiteral("error")) == QLatin1String("Not signed in");
    return ours ? 0 : 1;
}
