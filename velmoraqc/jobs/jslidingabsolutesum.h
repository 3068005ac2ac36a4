#ifndef JSLIDINGABSOLUTESUM_H
#define JSLIDINGABSOLUTESUM_H

// The sum of |x| over a window [from, to] of a sample array, for windows that move forward along
// the array: each step adds the samples that enter and subtracts those that leave, so a whole
// trace costs O(n) instead of O(n * window).
//
// The running sum is kept in double together with a bound on its accumulated rounding error.
// Subtracting a large sample that leaves the window can cancel most of the sum (a spike followed
// by quiet samples); when the bound exceeds a fixed small share of the sum, the window is summed
// afresh. The result so stays within that share (2^-32, or 2 * window * epsilon for very long
// windows) of the exact sum, well inside the rounding of a float. Because the float range is
// finite, such a re-summation can follow only a bounded number of steps per window length, and
// the cost stays O(n). Infinite and NaN samples are counted aside, so that they neither poison
// the running sum nor force a re-summation at every step; they give the sum that float
// arithmetic gives: NaN when a NaN is in the window, else infinity when an infinity is.
class JSlidingAbsoluteSum
{
public:
    // x: the samples, which must outlive this object; maxCount: the longest window to be asked.
    JSlidingAbsoluteSum(const float *x, int maxCount);

    // The sum over [from, to] (from <= to). Cheapest when both ends moved forward by little
    // since the previous call; any other window is summed afresh.
    double over(int from, int to);

private:
    void recount(int from, int to);
    void add(float v);
    void remove(float v);

    const float *m_x;
    double m_limit; // the largest error bound allowed, as a share of the sum
    int m_from = 0;
    int m_to = -1; // no window yet
    double m_sum = 0.0;
    double m_error = 0.0; // bound on |m_sum - exact sum of the finite samples|
    int m_infinite = 0;
    int m_nan = 0;
};

#endif // JSLIDINGABSOLUTESUM_H
