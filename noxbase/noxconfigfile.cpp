/*
 * Reads a file of quoted parameters into a map, sets the remaining lines aside, and writes both
 * back on request. The file is read once, in the constructor; later queries use the map, and
 * setParams() replaces the map before it writes. socketPath() is separate and takes its folder
 * from the command line.
 */
#include "noxconfigfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Group 1: leading semicolons (exactly one comments the line out), 2: name, 3: value.
const QRegularExpression &paramPattern()
{
    // The value needs at least one character, so a line such as name = ''; does not match and is
    // kept among the other lines.
    static const QRegularExpression pattern(
        QStringLiteral("\\s*(;*)\\s*(\\w+)\\s*=\\s*'([^']+)'\\s*;"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const char *const userFolderName = ".nox-5kr";

} // namespace

NoxConfigFile::NoxConfigFile(const QString &fileName)
    : m_fileName(fileName)
{
    read();
}

void NoxConfigFile::read()
{
    QFile file(m_fileName);
    // A file that cannot be opened leaves the map empty, so param() returns its defaults.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        const QRegularExpressionMatch match = paramPattern().match(line);
        // A single leading semicolon keeps the line as text, while ";;a = 'b';" still sets a. When
        // a name repeats, insert() lets the last line win.
        if (match.hasMatch() && match.capturedRef(1) != QLatin1String(";"))
            m_params.insert(match.captured(2), match.captured(3));
        else
            otherLines.append(line);
    }
}

QString NoxConfigFile::param(const QString &name, const QString &defaultValue) const
{
    return m_params.value(name, defaultValue);
}

bool NoxConfigFile::isChecked(const QString &name) const
{
    const QString value = m_params.value(name);
    return value == QLatin1String("on") || value == QLatin1String("yes");
}

QMap<QString, QString> NoxConfigFile::params() const
{
    return m_params;
}

bool NoxConfigFile::setParams(const QMap<QString, QString> &newParams)
{
    m_params = newParams;
    QFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    // The map iterates by key, so parameters come out sorted by name and not in their former
    // order.
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        stream << it.key() << " = '" << it.value() << "';\n";
    for (const QString &line : qAsConst(otherLines))
        stream << line << '\n';
    // Pushes the buffered text to the file first, so that status() covers those writes too.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

QDir NoxConfigFile::configPath()
{
    QDir dir = QDir::home();
    // cd() changes dir only on success. If both the first cd() and mkdir() fail, dir is still the
    // home folder.
    if (!dir.cd(QLatin1String(userFolderName)) && dir.mkdir(QLatin1String(userFolderName)))
        dir.cd(QLatin1String(userFolderName));
    return dir;
}

QString socketPath(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\s*data_path\\s*=\\s*[\"']*([:/A-Za-z_0-9\\-.]*)[\"']*"));
    QString folder;
    const QStringList arguments = QCoreApplication::arguments();
    // No early exit: the last matching argument decides. With data_path=/tmp/a and the name "s"
    // the result is /tmp/a/s.
    for (const QString &argument : arguments) {
        const QRegularExpressionMatch match = pattern.match(argument);
        if (match.hasMatch())
            folder = match.captured(1);
    }
    if (folder.isEmpty())
        return name;
    const QDir dir(QDir::fromNativeSeparators(QDir::cleanPath(folder)));
    return QDir::toNativeSeparators(dir.absoluteFilePath(name));
}
