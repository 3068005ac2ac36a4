#ifndef SHOWNTEXTS_H
#define SHOWNTEXTS_H

#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

// A text a window shows, with the widget and property it comes from.
struct ShownText
{
    QString where;
    QString text;
};

// The static texts of the window and everything in it: its title, menus, actions and their
// tips, labels, buttons, group boxes, wizard page titles, tabs, dock titles, header sections,
// combo items, spin box affixes, place holders and tool tips. Widgets the window keeps hidden
// are left out (pages behind a stack's or a wizard's current one are not). Cell texts of
// tables, trees and lists are never read: they are the project's data.
QVector<ShownText> shownTexts(QWidget *window);

// Texts the window cuts, each as "where: text (width < needed)": widgets narrower than the
// minimum width they ask for; labels (plots' too), buttons, check boxes, radio buttons and group
// boxes narrower than their minimum size hint; header sections narrower than their titles; tree
// and list items (layer names, attribute names) their column cuts; combo boxes whose closed box
// cuts any of their items; fields narrower than their text, or than a usual field when empty; tab
// bars too narrow for their tabs without scroll arrows.
QStringList narrowWidgets(QWidget *window);

// Lets layouts follow a change: their requests climb one widget per round of the event loop, so a
// window growing to a larger page's minimum has done so after a dozen rounds.
void settleLayouts();

// Finds the Latin words of a text that are neither allowed nor data. Removed before the search:
// HTML tags, mnemonics, placeholders, shortcuts after a tab, key combinations, file patterns,
// colour codes and absolute paths, then each data name and each allowed word as a whole word.
class LatinWords
{
public:
    LatinWords(const QStringList &allowed, const QStringList &dataNames);

    QStringList find(const QString &text) const;

    // The words of translations/latin-allowlist.txt under the source tree, or of the file
    // VELMORA_LATIN_ALLOWLIST names; empty (with the error) when neither is readable.
    static QStringList readAllowlist(QString *error);

private:
    // The text with each word replaced by a blank where no character of the class
    // WORDCHARACTERS (a regular expression's class body) touches it.
    QString removeWhole(const QStringList &words, const QString &text,
                        const QString &wordCharacters) const;

    QStringList m_allowed;
    QStringList m_dataNames;
};

#endif // SHOWNTEXTS_H
