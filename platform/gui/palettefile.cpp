/*
 * Converts palettes to and from their text form and moves that text to and from files. toText()
 * and fromText() work on bytes alone; write() and read() add the file access and its messages.
 * Parsing stops at the first bad line and reports its number, counted from 1. The caller gives the
 * expected header and kind, and both must match before any pick is read.
 */
#include "palettefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const char *const lineEnd = "\r\n";

QString kindText(Palette::Kind kind)
{
    return kind == Palette::Discrete ? QStringLiteral("kind=discrete")
                                     : QStringLiteral("kind=interpolated");
}

QString chopLineEnd(QString text)
{
    // Removes all trailing CR and LF characters, so a header given with or without a line end
    // compares the same.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

bool fail(QString *error, int line, const QString &what)
{
    // Callers may pass a null error. The result is always false, so that a check can report and
    // leave in one return statement.
    if (error)
        *error = PaletteFile::tr("Line %1: %2").arg(line).arg(what);
    return false;
}

} // namespace

QByteArray PaletteFile::toText(const Palette &palette, const QString &header)
{
    QByteArray text = chopLineEnd(header).toUtf8() + lineEnd;
    text += kindText(palette.kind()).toUtf8() + lineEnd;
    for (const Palette::Pick &pick : palette.picks()) {
        // Nine significant digits, with a decimal point whatever the locale: 1/3 becomes
        // 0.333333333. The alpha digits come first in the colour, as in #FF0000FF for opaque blue.
        text += QByteArray::number(pick.first, 'g', 9) + ' '
            + pick.second.name(QColor::HexArgb).toUpper().toLatin1() + lineEnd;
    }
    return text;
}

bool PaletteFile::fromText(const QByteArray &text, const QString &header, Palette::Kind kind,
                           Palette *palette, QString *error)
{
    // Splitting at LF and then chopping the CR accepts files with either LF or CR LF line ends.
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = chopLineEnd(line);
    // Empty lines at the end are tolerated; one between picks has no fields and is refused below.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty() || lines.first() != chopLineEnd(header))
        return fail(error, 1, tr("not a palette file of this kind of window"));
    if (lines.size() < 2 || lines.at(1).trimmed() != kindText(kind))
        return fail(error, 2, tr("expected \"%1\"").arg(kindText(kind)));
    if (lines.size() < 3)
        return fail(error, 3, tr("the palette has no colour"));
    Palette result(kind);
    // Lies below the valid range, so a first pick at 0 passes the test for increasing positions.
    double previous = -1.0;
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = fields.size() == 2;
        const double position = ok ? fields.first().toDouble(&ok) : 0.0;
        if (!ok)
            return fail(error, i + 1, tr("expected a position and a colour"));
        if (position < 0.0 || position > 1.0)
            return fail(error, i + 1, tr("position %1 outside 0 to 1").arg(fields.first()));
        // Equal positions are refused too, since setColorAt() would let the second pick replace
        // the first.
        if (position <= previous)
            return fail(error, i + 1, tr("positions must increase"));
        const QColor color(fields.at(1));
        // QColor also understands names such as "red"; the test for # limits the file to the
        // numeric form.
        if (!fields.at(1).startsWith(QLatin1Char('#')) || !color.isValid())
            return fail(error, i + 1, tr("bad colour \"%1\"").arg(fields.at(1)));
        result.setColorAt(position, color);
        previous = position;
    }
    *palette = result;
    return true;
}

bool PaletteFile::write(const QString &fileName, const Palette &palette, const QString &header,
                        QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves an existing file intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(toText(palette, header)) < 0
        || !file.commit()) {
        if (error)
            *error = tr("Cannot write file '%1': %2")
                         .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    return true;
}

bool PaletteFile::read(const QString &fileName, const QString &header, Palette::Kind kind,
                       Palette *palette, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Cannot open file '%1': %2")
                         .arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    // From here on errors name a line of the text, not the file.
    return fromText(file.readAll(), header, kind, palette, error);
}
