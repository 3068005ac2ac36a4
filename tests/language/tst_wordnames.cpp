#include "russiantranslation.h"

#include <asciicolumnformat.h>
#include <attributeword.h>
#include <datasetnamespace.h>
#include <hubspsnamespace.h>
#include <hubspstextreader.h>
#include <spsnamespace.h>

#include <gtest/gtest.h>

// Words the program names read in the interface's language; words the user named stay as
// written.
TEST(RussianWordNames, ProgramWordsTranslateAndTheUsersStay)
{
    // Made before the translation, as by a project made under English.
    const AttributeWord traceCount = AttributeWord::fromType(AttributesNameSpace::TraceCountAttribute);
    const AttributeWord amplitude = AttributeWord::fromType(AttributesNameSpace::AmplitudeAttribute);
    const AttributeWord sourceLine = AttributeWord::fromHeaderWord(DatasetNameSpace::SourceLineWord);
    AttributeWord renamed = amplitude;
    renamed.setRealName(QStringLiteral("Amplitude near"));
    ASSERT_EQ(traceCount.realName(), QStringLiteral("Trace Count"));
    EXPECT_EQ(traceCount.title(), QStringLiteral("Trace Count"));

    RussianTranslation russian;
    ASSERT_TRUE(russian.missing().isEmpty()) << qPrintable(russian.missing().join(", "));
    EXPECT_EQ(traceCount.title(), QStringLiteral("Число трасс"));
    EXPECT_EQ(amplitude.title(), QStringLiteral("Амплитуда"));
    EXPECT_EQ(AttributeWord::fromType(AttributesNameSpace::AmplitudeAttribute).title(),
              QStringLiteral("Амплитуда"));
    EXPECT_EQ(renamed.title(), QStringLiteral("Amplitude near"));
    EXPECT_EQ(sourceLine.title(), sourceLine.realName());
}

// The SPS wizard's messages name a standard word in Russian, with the name its format editor
// lists beside it; a column the user named keeps its name.
TEST(RussianWordNames, SpsMessagesNameWordsAsTheEditorFindsThem)
{
    RussianTranslation russian;
    ASSERT_TRUE(russian.missing().isEmpty()) << qPrintable(russian.missing().join(", "));
    const QString easting = SpsNameSpace::realWordName(SpsNameSpace::Easting);
    const QString eastingTitle =
        QStringLiteral("%1 (%2)").arg(SpsNameSpace::translatedWordName(SpsNameSpace::Easting),
                                      easting);
    ASSERT_NE(SpsNameSpace::translatedWordName(SpsNameSpace::Easting), easting);

    const QString missing =
        HubSpsNameSpace::missingWordsMessage(HubSpsNameSpace::RKind, AsciiColumnFormat());
    EXPECT_TRUE(missing.contains(QStringLiteral("<b>%1</b>").arg(eastingTitle)))
        << qPrintable(missing);

    AsciiColumnFormat format;
    format.addWord(AsciiColumnWord(easting, 1, 5));
    HubSpsTextReader reader(format);
    reader.setKind(HubSpsNameSpace::RKind);
    int column = -1;
    const QString failure = reader.lineFailure("R abc", &column);
    EXPECT_TRUE(failure.contains(eastingTitle)) << qPrintable(failure);
    const AsciiColumnWord own(QStringLiteral("Crew Column"), 5, 9);
    EXPECT_EQ(HubSpsNameSpace::columnWordName(own), own.name());
}
