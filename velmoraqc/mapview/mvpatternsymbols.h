#ifndef MVPATTERNSYMBOLS_H
#define MVPATTERNSYMBOLS_H

// A pattern's settings record that draws the pattern's receivers and its shot with the symbols
// of the point layers they come from: the point pages hand their image types and sizes on
// through it. Found on the record of the active pattern and of the SPS active pattern.
class MVPatternSymbols
{
public:
    virtual ~MVPatternSymbols();

    virtual void setReceiverSymbol(int imageType, double pointSize) = 0;
    virtual void setShotSymbol(int imageType, double pointSize) = 0;
};

#endif // MVPATTERNSYMBOLS_H
