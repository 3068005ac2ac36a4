#ifndef TDINTERACTIVETOOLSSAMPLE_H
#define TDINTERACTIVETOOLSSAMPLE_H

// One sample of a trace: its time in milliseconds and its amplitude.
struct TDInteractiveToolsSample
{
    float time = 0.0f;
    float amplitude = 0.0f;
};

#endif // TDINTERACTIVETOOLSSAMPLE_H
