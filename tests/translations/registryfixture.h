#ifndef REGISTRYFIXTURE_H
#define REGISTRYFIXTURE_H

#include "tdwindowfixture.h"
#include "windowregistry.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QTranslator;

// The makers' project, opened in the main window under the interface language of "Language"
// (1 English, 2 Russian: the seven catalogues of the build's translations folder installed as
// the program installs them at start) and under the program's style sheet.
class WindowRegistryTest : public TraceDisplayTest
{
protected:
    explicit WindowRegistryTest(int language)
        : m_language(language)
    { }

    void SetUp() override;
    void TearDown() override;

    // The maker's window, shown and laid out; null (with a failure) when the maker gives none.
    // Windows of the caller go at the end of the test.
    QWidget *show(const WindowMaker &maker);
    // Closes the window if the program keeps it, deletes it otherwise.
    void dispose(const WindowMaker &maker, QWidget *window);

    // The names the project's data holds (objects, header words, attribute words and their
    // units, SPS words):
    // shown as they are stored, in either language.
    QStringList dataNames() const;

    WindowContext context;

private:
    int m_language;
    QList<QTranslator *> m_translators;
    QList<QPointer<QWidget>> m_owned;
};

class RussianWindows : public WindowRegistryTest
{
protected:
    RussianWindows()
        : WindowRegistryTest(2)
    { }
};

class EnglishWindows : public WindowRegistryTest
{
protected:
    EnglishWindows()
        : WindowRegistryTest(1)
    { }
};

#endif // REGISTRYFIXTURE_H
