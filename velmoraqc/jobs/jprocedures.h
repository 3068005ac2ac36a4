#ifndef JPROCEDURES_H
#define JPROCEDURES_H

#include <QVector>

class JProcedure;

// A processing job: procedures in order. Never owns them: copies share the procedures, and the
// holder of a job deletes them when it discards it.
class JProcedures : public QVector<JProcedure *>
{
public:
    JProcedures();
    JProcedures(const JProcedures &other) = default;
    JProcedures &operator=(const JProcedures &other) = default;
    virtual ~JProcedures();

    // Same kinds at every position with equal parameters.
    bool operator==(const JProcedures &other) const;
    bool operator!=(const JProcedures &other) const { return !(*this == other); }

    // Deep copies of the procedures, owned by the caller.
    JProcedures clone() const;
};

#endif // JPROCEDURES_H
