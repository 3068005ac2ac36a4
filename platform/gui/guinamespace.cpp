/*
 * Gathers helpers for the settings file, the list of used words, text measures, number texts and
 * table widths. The word functions share one list in the INI file: appendUsedWord reads it,
 * changes it and writes it back, while sortedUsedWords sorts a copy, so the stored order stays by
 * last use. The table functions work from present widths and contents, so they belong after the
 * columns are filled and sized.
 */
#include "guinamespace.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>

namespace {

const char *const usedWordsGroup = "Gui";
const char *const usedWordsKey = "LastUsedWords";

// Index of the exponent marker of a number text, or the text's length.
int exponentIndex(const QString &text, const QLocale &locale)
{
    const QChar exponent = locale.exponential();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == exponent || text.at(i) == QLatin1Char('e')
            || text.at(i) == QLatin1Char('E'))
            return i;
    }
    return text.size();
}

} // namespace

namespace GuiNameSpace {

QString organizationName()
{
    return QStringLiteral("Velmora");
}

QSettings programSettings()
{
    // QSettings cannot be copied; returning it by value relies on C++17 building it directly in
    // the caller's variable.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, organizationName(),
                     settingsFileName());
}

QString settingsFileName()
{
    return QStringLiteral("VelmoraQC");
}

QString loginSettingsFileName()
{
    return QStringLiteral("VelmoraQC-Login");
}

int maximumUsedWords()
{
    return 100;
}

QStringList lastUsedWords()
{
    QSettings settings = programSettings();
    settings.beginGroup(QLatin1String(usedWordsGroup));
    // A missing key gives an empty list.
    return settings.value(QLatin1String(usedWordsKey)).toStringList();
}

QStringList sortedUsedWords()
{
    QStringList words = lastUsedWords();
    // Case counts, so "Zeta" comes before "alpha".
    words.sort(Qt::CaseSensitive);
    return words;
}

void appendUsedWord(const QString &word)
{
    if (word.isEmpty())
        return;
    QStringList words = lastUsedWords();
    // Removed first, so a repeated word moves instead of appearing twice: a, b, c with b used
    // again becomes b, a, c.
    words.removeAll(word);
    words.prepend(word);
    while (words.size() > maximumUsedWords())
        words.removeLast();
    QSettings settings = programSettings();
    settings.beginGroup(QLatin1String(usedWordsGroup));
    settings.setValue(QLatin1String(usedWordsKey), words);
}

double textWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double textHeight(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0.0;
    // A line break at the end counts as one more line.
    const int lines = text.count(QLatin1Char('\n')) + 1;
    return QFontMetricsF(font).lineSpacing() * lines;
}

QString adjustDoubleDecimals(const QString &text)
{
    const QLocale locale;
    const int exponent = exponentIndex(text, locale);
    // The exponent is set aside so that its zeros survive: with a point as decimal sign,
    // "1.500e+10" becomes "1.5e+10", while "2.000" loses its point too and becomes "2".
    QString mantissa = text.left(exponent);
    const QString tail = text.mid(exponent);
    const int point = mantissa.indexOf(locale.decimalPoint());
    if (point >= 0) {
        int end = mantissa.size();
        while (end > point + 1 && mantissa.at(end - 1) == QLatin1Char('0'))
            --end;
        if (end == point + 1)
            end = point;
        mantissa.truncate(end);
    }
    const QString result = mantissa + tail;
    // A text such as "-0.000000" has been cut to "-0" by now.
    if (result == QLatin1String("-0"))
        return QStringLiteral("0");
    return result;
}

void setSectionSizeForTitle(QHeaderView *header, int section, int size)
{
    header->resizeSection(section, qMax(size, header->sectionSizeHint(section)));
}

void fitSectionsToTitles(QHeaderView *header)
{
    for (int section = 0; section < header->count(); ++section)
        setSectionSizeForTitle(header, section, header->sectionSize(section));
}

void keepColumnsInView(QTableView *table)
{
    const QHeaderView *rows = table->verticalHeader();
    // isHidden is true only after an explicit hide, so the row titles count even before the table
    // is shown; the scroll bar's room counts even while it is hidden.
    table->setMinimumWidth(table->horizontalHeader()->length()
                           + (rows->isHidden() ? 0 : rows->sizeHint().width())
                           + 2 * table->frameWidth()
                           + table->verticalScrollBar()->sizeHint().width());
}

void widenColumnToContents(QTableView *table, int column)
{
    // Public through the base class only.
    const QAbstractItemView *view = table;
    table->setColumnWidth(column, qMax(table->columnWidth(column), view->sizeHintForColumn(column)));
}

} // namespace GuiNameSpace
