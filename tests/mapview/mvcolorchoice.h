#ifndef MVCOLORCHOICE_H
#define MVCOLORCHOICE_H

#include <combocolorbox.h>

#include <gtest/gtest.h>

// Chooses one of the box's listed colours as a user does, so that the box reports it.
inline void chooseColor(ComboColorBox *box, const QColor &color)
{
    const int index = box->findData(color);
    ASSERT_GE(index, 0) << color.name().toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

#endif // MVCOLORCHOICE_H
