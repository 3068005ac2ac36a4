// The attribute configuration dialog at its first size, in either language: every attribute's
// page, each of its tabs in turn, shows its texts whole (the registry's sweep sees the first
// page only).

#include "attributepages.h"
#include "registryfixture.h"
#include "showntexts.h"

namespace {

template<typename Windows> class AttributePages : public Windows
{
protected:
    void expectEveryPageFits()
    {
        const WindowMaker *configuration = nullptr;
        for (const WindowMaker &maker : windowMakers()) {
            if (maker.className == QLatin1String("SSAttributesParametersDialog"))
                configuration = &maker;
        }
        ASSERT_TRUE(configuration);
        QWidget *dialog = this->show(*configuration);
        ASSERT_TRUE(dialog);
        QStringList found;
        QString error;
        const bool walked = forEachAttributePage(
                dialog,
                [&](const QString &where, SSAttributeParametersWidget *) {
                    for (const QString &narrow : narrowWidgets(dialog))
                        found << where + QStringLiteral(": ") + narrow;
                },
                &error);
        EXPECT_TRUE(walked) << qPrintable(error);
        found.removeDuplicates();
        EXPECT_TRUE(found.isEmpty()) << "cut texts:\n  " << qPrintable(found.join("\n  "));
        this->dispose(*configuration, dialog);
    }
};

using EnglishAttributePages = AttributePages<EnglishWindows>;
using RussianAttributePages = AttributePages<RussianWindows>;

} // namespace

TEST_F(EnglishAttributePages, EveryPageShowsItsTextsWhole)
{
    expectEveryPageFits();
}

TEST_F(RussianAttributePages, EveryPageShowsItsTextsWhole)
{
    expectEveryPageFits();
}
