#ifndef PALETTEFILE_H
#define PALETTEFILE_H

#include "gui_global.h"
#include "palette.h"

#include <QCoreApplication>
#include <QString>

// A palette as a text file: the caller's header line, "kind=interpolated" or
// "kind=discrete", then one "position #AARRGGBB" line per pick; UTF-8, CR LF.
class GUI_EXPORT PaletteFile
{
    Q_DECLARE_TR_FUNCTIONS(PaletteFile)

public:
    static QByteArray toText(const Palette &palette, const QString &header);
    // Refuses a foreign header, another kind, no pick, a position outside [0, 1] or not
    // increasing, or a bad colour; *palette is only changed on success.
    static bool fromText(const QByteArray &text, const QString &header, Palette::Kind kind,
                         Palette *palette, QString *error);

    static bool write(const QString &fileName, const Palette &palette, const QString &header,
                      QString *error);
    static bool read(const QString &fileName, const QString &header, Palette::Kind kind,
                     Palette *palette, QString *error);
};

#endif // PALETTEFILE_H
