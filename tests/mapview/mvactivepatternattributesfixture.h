#ifndef MVACTIVEPATTERNATTRIBUTESFIXTURE_H
#define MVACTIVEPATTERNATTRIBUTESFIXTURE_H

#include "importfixture.h"

#include <attributesnamespace.h>

#include <QTemporaryDir>

#include <memory>

class MVActivePatternAttributesLayer;
class MVActivePatternAttributesObject;
class MVActivePatternAttributesSettings;
class MVActivePatternAttributesWidgetController;
class MVView;
class QWidget;

// A map window over a project with one imported survey "S1" (two shots of six channels,
// 50 samples at 2 ms, receivers at x = 10 per channel, sources at (1000 per shot, 500)), the
// geophysical attributes over one opened window that holds every sample, the active pattern
// attributes mode on.
class PatternPageTest : public ImportTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    virtual SSKeysFormat keys() const { return shotKeys(); }

    // The seismogram of the first key's value, as the attributes table activates it.
    void activate(double key);

    MVActivePatternAttributesWidgetController *controller() const;
    MVActivePatternAttributesObject *object() const;
    MVActivePatternAttributesLayer *layer() const;
    MVActivePatternAttributesSettings *settings() const;
    QWidget *pageChild(const char *name) const;
    template<typename W> W *child(const char *name) const
    {
        W *widget = dynamic_cast<W *>(pageChild(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    // The page's message, or empty while the palette line shows.
    QString message() const;

    const QString amplitude =
        AttributesNameSpace::toString(AttributesNameSpace::AmplitudeAttribute);
    QTemporaryDir settingsFolder;
    std::unique_ptr<MVView> window;
    int surveyId = -1;
};

#endif // MVACTIVEPATTERNATTRIBUTESFIXTURE_H
