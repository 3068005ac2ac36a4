#ifndef SSATTRIBUTESPARAMETERSWIDGET_H
#define SSATTRIBUTESPARAMETERSWIDGET_H

#include "attributesformat.h"
#include "attributesparameters.h"
#include "spectrumparameters.h"

#include <QWidget>

class QListWidgetItem;

namespace Ui {
class SSAttributesParametersWidget;
}

// The words of one format type with their parameters records: a list of display names and
// the page of the current word. The widget owns the records it was given.
class SSAttributesParametersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SSAttributesParametersWidget(QWidget *parent = nullptr);
    ~SSAttributesParametersWidget() override;

    // The record a new word starts with: its kind's defaults, every enabled window of the
    // project where the kind has windows. Null for a type the user cannot add.
    static AttributeWordParameters *createWordParameters(const AttributeWord &word);

    void setFormat(const AttributesFormat &format);
    // Takes the records over (pass a clone); deletes those held before.
    void setParameters(const AttributesParameters &parameters);
    // The records with the pages applied; they stay the widget's.
    AttributesParameters parameters();
    // The words with the pages applied; ratio words carry the units of their ratio type.
    AttributesFormat format();
    void setAddRemoveVisible(bool visible);

public slots:
    void reset();

private slots:
    void listWidgetCurrentItemChanged(QListWidgetItem *item);
    void toolButtonAddAttributeClicked();
    void toolButtonRemoveAttributeClicked();
    void toolButtonClearAttributesClicked();
    void applyWindowIds(QList<int> ids);
    void applySpectrumParameters(float smoothingWindowLength, bool applySmoothingWindowLength,
                                 int measurementLevel,
                                 SpectrumParameters::AlgorithmType algorithmType);

private:
    class Private;

    void addAttribute(const AttributeWord &word, AttributeWordParameters *record);
    // Takes the entry's page out of every map, then deletes page and entry.
    void dropEntry(QListWidgetItem *item);
    void dropAllEntries();
    // Offers the name to (or takes it from) the quality-coefficient pages' choices.
    void updateQualityChoices(const AttributeWord &word, bool add);

    Private *d;
    Ui::SSAttributesParametersWidget *ui;
};

#endif // SSATTRIBUTESPARAMETERSWIDGET_H
