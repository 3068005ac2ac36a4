#ifndef GUINAMESPACE_H
#define GUINAMESPACE_H

#include "gui_global.h"

#include <QFont>
#include <QSettings>
#include <QString>
#include <QStringList>

class QHeaderView;
class QTableView;

namespace GuiNameSpace {

// Organisation name of every QSettings of the program.
GUI_EXPORT QString organizationName();
// Application name of the program's INI settings file.
GUI_EXPORT QString settingsFileName();
// The program's INI settings file of the user.
GUI_EXPORT QSettings programSettings();
// Application name of the sign-in settings file.
GUI_EXPORT QString loginSettingsFileName();

// Words the user entered lately, most recent first.
GUI_EXPORT QStringList lastUsedWords();
// The same words in alphabetical order, as name completers offer them.
GUI_EXPORT QStringList sortedUsedWords();
// Records a word: moves it to the front, keeps at most maximumUsedWords().
GUI_EXPORT void appendUsedWord(const QString &word);
GUI_EXPORT int maximumUsedWords();

// Size of a text in a font, in pixels.
GUI_EXPORT double textWidth(const QString &text, const QFont &font);
GUI_EXPORT double textHeight(const QString &text, const QFont &font);

// A number text without trailing zeros after the locale's decimal point.
GUI_EXPORT QString adjustDoubleDecimals(const QString &text);

// Sets section SECTION of the header to SIZE, or larger where its title needs it: a width chosen
// for an English title cuts a longer translation or a second title line.
GUI_EXPORT void setSectionSizeForTitle(QHeaderView *header, int section, int size);
// The same for every section at its present size.
GUI_EXPORT void fitSectionsToTitles(QHeaderView *header);
// Makes the table at least as wide as its columns at their present widths, with its row titles,
// frame and vertical scroll bar: a stretched last column is then never cut.
GUI_EXPORT void keepColumnsInView(QTableView *table);
// Widens the column to its widest cell (never narrower than it is): texts of fixed choices
// (codings, translated names) show whole, and the table scrolls sideways instead.
GUI_EXPORT void widenColumnToContents(QTableView *table, int column);

} // namespace GuiNameSpace

#endif // GUINAMESPACE_H
