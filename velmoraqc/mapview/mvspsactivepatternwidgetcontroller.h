#ifndef MVSPSACTIVEPATTERNWIDGETCONTROLLER_H
#define MVSPSACTIVEPATTERNWIDGETCONTROLLER_H

#include "mvobjectwidgetcontroller.h"

#include <QScopedPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

class HubSps;
class MVSpsActivePatternSettings;
struct MVSpsActivePatternWidgetControllerPrivate;

// Shows the pattern of the SPS spreadsheet's current relation row (the shot, its relation
// records and the receivers they name, all found through the SPS files' keyed look-ups) and
// keeps the pattern's settings page: the two colours and the centring option.
//
// A pick on the map clears the centring flag, so the spreadsheet's echo of the pick never moves
// the view; an activation that starts in the spreadsheet centres a shot out of sight when the
// settings ask for it.
class MVSpsActivePatternWidgetController : public MVObjectWidgetController
{
    Q_OBJECT

public:
    explicit MVSpsActivePatternWidgetController(QObject *parent);
    ~MVSpsActivePatternWidgetController() override;

    // Whether the set's R and S files hold the words a pattern is found by.
    static bool hasPatternWords(HubSps *sps);

    void showSettings(QStackedWidget *stack) override;
    void resetSettings() override;
    // Loads the page without applying it.
    void setSettings(const MVSpsActivePatternSettings &settings);
    bool centreOnActivation() const;

public slots:
    // A relation row of the spreadsheet (word names and values by position). Empty lists, a row
    // or a file lacking a word the look-ups need, or a shot the S file lacks hide the pattern.
    void activateActivePattern(int objId, QStringList words, QVector<QVariant> values);
    void activePatternChanged();
    void applySettings();
    void buttonResetClicked();
    void hubObjectClosed(int objId);

private:
    // Finds and shows the pattern; false when there is none to show.
    bool showPattern(HubSps *sps, const QStringList &words, const QVector<QVariant> &values);
    void hidePattern();

    QScopedPointer<MVSpsActivePatternWidgetControllerPrivate> d;
};

#endif // MVSPSACTIVEPATTERNWIDGETCONTROLLER_H
