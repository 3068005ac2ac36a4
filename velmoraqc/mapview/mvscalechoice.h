#ifndef MVSCALECHOICE_H
#define MVSCALECHOICE_H

#include <QCoreApplication>

class QDoubleSpinBox;
class QRadioButton;
class QVBoxLayout;
class QWidget;

// The scale choice of the export wizard and the print-scale dialog: the screen's scale
// (type 1) or 1 cm on paper to N metres of map (type 2); 0 when neither is checked.
class MVScaleChoice
{
    Q_DECLARE_TR_FUNCTIONS(MVScaleChoice)

public:
    // Adds the widgets to the layout, their parent being the layout's widget.
    explicit MVScaleChoice(QVBoxLayout *layout);

    int scaleType() const;
    double scale() const;

    QRadioButton *nativeScale() const { return m_native; }
    QRadioButton *customScale() const { return m_custom; }
    QDoubleSpinBox *scaleSpinBox() const { return m_n; }

private:
    QRadioButton *m_native;
    QRadioButton *m_custom;
    QDoubleSpinBox *m_n;
};

#endif // MVSCALECHOICE_H
