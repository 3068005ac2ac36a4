#ifndef MVGEOMETRYATTRIBUTESPARAMETERSDIALOG_H
#define MVGEOMETRYATTRIBUTESPARAMETERSDIALOG_H

#include "mvabstractgeometryattributesparametersdialog.h"

namespace Ui {
class MVGeometryAttributesParametersDialog;
}

struct MVGeometryAttributesParametersDialogPrivate;

// The project's geometry-attribute words on copies: display names edited in the list, words
// added, removed, cleared or replaced by the standard list, and each word's enabled flag and
// offset window on the pages beside the list.
//
// A word's parameters are written back only in the fields the user changed while it was shown,
// so looking through the words changes nothing (an offset of 1500.7 shown as 1500 stays 1500.7).
// The word objects it was given stay the caller's: it never deletes them. The objects it makes
// itself (added words, reset and standard lists) it deletes when it drops them; those still in
// its list go to the caller with parameters().
class MVGeometryAttributesParametersDialog : public MVAbstractGeometryAttributesParametersDialog
{
    Q_OBJECT

public:
    explicit MVGeometryAttributesParametersDialog(QWidget *parent = nullptr);
    ~MVGeometryAttributesParametersDialog() override;

    void setFormatAndParameters(const GeoFormat &format,
                                const GeometryAttributesParameters &parameters) override;
    GeoFormat format() const override;
    GeometryAttributesParameters parameters() override;

private slots:
    void listWidgetCurrentRowChanged(int row);
    void toolButtonAddClicked();
    void toolButtonRemoveClicked();
    void toolButtonClearClicked();
    void tabBarCurrentChanged(int index);
    void spinBoxMinimumOffsetValueChanged(int value);
    void spinBoxMaximumOffsetValueChanged(int value);
    void pushButtonResetParametersClicked();
    void pushButtonSetDefaultListClicked();

private:
    void load(const GeoFormat &format, const GeometryAttributesParameters &parameters);
    void appendRow(const QString &text);
    // Makes the row current, showing its word even when it was current already.
    void selectRow(int row);
    // Writes the fields the user changed into the current word.
    void storePages();
    void showWord(int index);
    void setOffsetsEnabled(bool enabled);
    // Deletes the word object when this dialog made it.
    void drop(GeometryAttributeWordParameters *word);
    void updateButtons();

    Ui::MVGeometryAttributesParametersDialog *ui;
    MVGeometryAttributesParametersDialogPrivate *d;
};

#endif // MVGEOMETRYATTRIBUTESPARAMETERSDIALOG_H
