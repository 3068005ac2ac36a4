#ifndef HUBORDEREDWORK_H
#define HUBORDEREDWORK_H

#include <functional>

// Work made of items that can be made on any thread but must be taken in order. Maker threads
// claim the items one after the other, make them at the same time and leave them in slots;
// the calling thread takes them in the order claimed. At most AHEAD items are claimed and not
// yet taken, so the caller keeps AHEAD slots and item i lives in slot i % AHEAD from its claim
// to its take: memory stays bounded however long the work.
class HubOrderedWork
{
public:
    // Claims item ITEM, under a lock, in item order: the place for what must be read in order
    // (the next lines of a file). False when there is no more work.
    using Claim = std::function<bool(int item)>;
    // Makes a claimed item, on a maker thread, at the same time as others.
    using Make = std::function<void(int item)>;
    // Takes a made item on the calling thread; false stops the work there: no later item is
    // taken, and the makers stop claiming.
    using Take = std::function<bool(int item)>;

    // At least one maker; AHEAD at least the number of makers.
    HubOrderedWork(int makers, int ahead);

    int ahead() const;

    // Runs the work to its end or to a take answering false; true when every claimed item was
    // taken. Returns after the makers have ended.
    bool run(const Claim &claim, const Make &make, const Take &take);

    // The makers worth starting beside the caller's own threads: one per CPU the process may
    // use, up to the limit.
    static int makerCount(int limit);

private:
    const int m_makers;
    const int m_ahead;
};

#endif // HUBORDEREDWORK_H
