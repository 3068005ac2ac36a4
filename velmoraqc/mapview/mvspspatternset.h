#ifndef MVSPSPATTERNSET_H
#define MVSPSPATTERNSET_H

// The SPS set whose pattern the SPS active pattern shows: the SPS point pages hand their
// symbols on from that set's points. Found on the SPS active pattern object.
class MVSpsPatternSet
{
public:
    virtual ~MVSpsPatternSet();

    // -1 until a pattern was activated.
    virtual int spsObjectId() const = 0;
};

#endif // MVSPSPATTERNSET_H
