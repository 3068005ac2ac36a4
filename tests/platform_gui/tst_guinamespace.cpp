/*
 * Checks helpers that depend on global Qt state: number trimming follows the default locale, text
 * measures follow a font, and the list of used words lives in an INI file. LocaleGuard and
 * TemporaryConfig change that state from their constructors, so each must be alive before the
 * helper under test is called. The scope of the guard object decides how long the change lasts.
 */
#include "guinamespace.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct DecimalsCase
{
    const char *locale;
    const char *input;
    const char *expected;
};

class LocaleGuard
{
public:
    // The old default is copied in the initialiser list, before setDefault() replaces it; read in
    // the other order, the destructor would restore the test's own locale.
    explicit LocaleGuard(const char *name)
        : m_old(QLocale())
    {
        QLocale::setDefault(QLocale(name));
    }
    ~LocaleGuard() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

// Points the user-scope INI files at a temporary folder for one test.
class TemporaryConfig
{
public:
    // setPath() does not affect QSettings objects that already exist, so this object has to be
    // created before the first call that opens the settings.
    TemporaryConfig()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    ~TemporaryConfig()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString());
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace

// These names form the path of the INI file, as the persistence test below shows. Changing one
// would make the program look in another place and leave earlier settings behind.
TEST(GuiNameSpace, SettingsNames)
{
    EXPECT_EQ(GuiNameSpace::organizationName(), QStringLiteral("Velmora"));
    EXPECT_EQ(GuiNameSpace::settingsFileName(), QStringLiteral("VelmoraQC"));
    EXPECT_EQ(GuiNameSpace::loginSettingsFileName(), QStringLiteral("VelmoraQC-Login"));
}

TEST(GuiNameSpace, AdjustDoubleDecimalsTable)
{
    // Zeros go only after the locale's decimal point: "100" keeps its zeros, and "1.000" in de_DE
    // is one thousand. An exponent is kept whole, so "1e+10" does not lose its last digit. A point
    // with nothing left behind it goes too, and a zero result loses its minus sign.
    const DecimalsCase cases[] = {
        { "en_US", "1,234.500", "1,234.5" },
        { "en_US", "2.000000", "2" },
        { "en_US", "2.", "2" },
        { "en_US", "-0.000", "0" },
        { "en_US", "-0", "0" },
        { "en_US", "100", "100" },
        { "en_US", "0.10", "0.1" },
        { "en_US", "1.2500e+03", "1.25e+03" },
        { "en_US", "1e+10", "1e+10" },
        { "en_US", "-12.0400", "-12.04" },
        { "en_US", "", "" },
        { "de_DE", "1.234,500", "1.234,5" },
        { "de_DE", "2,000000", "2" },
        { "de_DE", "1.000", "1.000" },
        { "de_DE", "-0,0", "0" },
    };
    for (const DecimalsCase &c : cases) {
        // Created inside the loop, so the locale is put back before the next case sets its own.
        LocaleGuard guard(c.locale);
        EXPECT_EQ(GuiNameSpace::adjustDoubleDecimals(QString::fromLatin1(c.input)),
                  QString::fromLatin1(c.expected))
            << c.locale << " " << c.input;
    }
}

TEST(GuiNameSpace, TextSize)
{
    const QFont font = QApplication::font();
    const QFontMetricsF metrics(font);
    EXPECT_DOUBLE_EQ(GuiNameSpace::textWidth(QStringLiteral("Velmora"), font),
                     metrics.horizontalAdvance(QStringLiteral("Velmora")));
    // An empty text has no height, not the height of one line; otherwise the height is the number
    // of lines times the line spacing.
    EXPECT_DOUBLE_EQ(GuiNameSpace::textHeight(QString(), font), 0.0);
    EXPECT_DOUBLE_EQ(GuiNameSpace::textHeight(QStringLiteral("a"), font), metrics.lineSpacing());
    EXPECT_DOUBLE_EQ(GuiNameSpace::textHeight(QStringLiteral("a\nb\nc"), font),
                     3 * metrics.lineSpacing());
}

TEST(GuiNameSpace, UsedWordsOrderAndDedupe)
{
    TemporaryConfig config;
    EXPECT_TRUE(GuiNameSpace::lastUsedWords().isEmpty());
    GuiNameSpace::appendUsedWord(QStringLiteral("line"));
    GuiNameSpace::appendUsedWord(QStringLiteral("survey"));
    GuiNameSpace::appendUsedWord(QString());
    GuiNameSpace::appendUsedWord(QStringLiteral("line"));
    // New words go to the front, the empty one is dropped, and the second "line" moves the
    // existing entry forward without adding another: line, then survey line, then line survey.
    EXPECT_EQ(GuiNameSpace::lastUsedWords(),
              QStringList({ QStringLiteral("line"), QStringLiteral("survey") }));
}

TEST(GuiNameSpace, UsedWordsCapAndPersistence)
{
    TemporaryConfig config;
    const int extra = 5;
    for (int i = 0; i < GuiNameSpace::maximumUsedWords() + extra; ++i)
        GuiNameSpace::appendUsedWord(QStringLiteral("w%1").arg(i));
    const QStringList words = GuiNameSpace::lastUsedWords();
    ASSERT_EQ(words.size(), GuiNameSpace::maximumUsedWords());
    EXPECT_EQ(words.first(),
              QStringLiteral("w%1").arg(GuiNameSpace::maximumUsedWords() + extra - 1));
    // With a limit of N, the words w0 to w(N + 4) are added. The newest, w(N + 4), comes first,
    // and the five oldest, w0 to w4, fall off the end, which leaves w5 last.
    EXPECT_EQ(words.last(), QStringLiteral("w%1").arg(extra));

    // Stored in the program's INI file under the group "Gui".
    QSettings file(QSettings::IniFormat, QSettings::UserScope, GuiNameSpace::organizationName(),
                   GuiNameSpace::settingsFileName());
    // Shows that the redirection worked and that the list did not go to the user's own settings.
    EXPECT_TRUE(file.fileName().startsWith(config.path()));
    EXPECT_EQ(file.value(QStringLiteral("Gui/LastUsedWords")).toStringList(), words);
}
