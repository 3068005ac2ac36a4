#ifndef DATASETPASSPORT_H
#define DATASETPASSPORT_H

// Defined whole here and compiled by every library that uses it: objects built in one library
// are copied and read in another, so the field layout and the order of the virtual operations
// below are part of the interface and must not change.

#include <QDomDocument>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Named values describing one dataset: sizes, trace count, each header word's range ("%1_min",
// "%1_max") and optional descriptive entries. Copies share the map until one of them is written.
class Q_DECL_EXPORT DatasetPassport
{
public:
    DatasetPassport() = default;
    // A new mutex and a shared map; the source's lock is not taken.
    DatasetPassport(const DatasetPassport &other)
        : m_entries(other.m_entries)
    { }
    DatasetPassport &operator=(const DatasetPassport &other) { return assign(other); }

    virtual ~DatasetPassport() = default;

    virtual DatasetPassport &assign(const DatasetPassport &other)
    {
        if (this != &other) {
            QMutexLocker locker(&m_mutex);
            m_entries = other.m_entries;
        }
        return *this;
    }

    // Adds the entries of OTHER whose keys this passport lacks.
    virtual DatasetPassport &merge(const DatasetPassport &other)
    {
        const QMap<QString, QVariant> entries = other.m_entries;
        QMutexLocker locker(&m_mutex);
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            if (!m_entries.contains(it.key()))
                m_entries.insert(it.key(), it.value());
        }
        return *this;
    }

    // One element "passport" with an attribute per entry.
    virtual QDomDocument toXml()
    {
        QMutexLocker locker(&m_mutex);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("passport"));
        for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it)
            element.setAttribute(it.key(), it.value().toString());
        document.appendChild(element);
        return document;
    }

    virtual QString toText() { return toXml().toString(1); }

    virtual bool contains(const QString &key) { return m_entries.contains(key); }

    // False when KEY is present (its value stays).
    virtual bool addValue(const QString &key, const QVariant &value)
    {
        QMutexLocker locker(&m_mutex);
        if (m_entries.contains(key))
            return false;
        m_entries.insert(key, value);
        return true;
    }

    // False when KEY is absent (nothing is stored).
    virtual bool replaceValue(const QString &key, const QVariant &value)
    {
        QMutexLocker locker(&m_mutex);
        if (!m_entries.contains(key))
            return false;
        m_entries.remove(key);
        m_entries.insert(key, value);
        return true;
    }

    virtual QVariant value(const QString &key, QVariant defaultValue = QVariant())
    {
        return m_entries.value(key, defaultValue);
    }

    // An absent key is first stored with an invalid value.
    virtual QVariant &operator[](const QString &key) { return m_entries[key]; }

    virtual QVariant wordOffset(const QString &name) { return wordEntry(name, "offset"); }
    virtual QVariant wordVisible(const QString &name)
    {
        return wordEntry(name, "visible", QVariant(true));
    }
    virtual QVariant wordMul(const QString &name) { return wordEntry(name, "mul"); }
    virtual QVariant wordDiv(const QString &name) { return wordEntry(name, "div"); }
    virtual QVariant wordAux(const QString &name) { return wordEntry(name, "aux"); }
    virtual QVariant wordType(const QString &name) { return wordEntry(name, "type"); }
    virtual QVariant wordComment(const QString &name) { return wordEntry(name, "comment"); }

    // "#", the trace number, runs from 0 to traceCount() - 1 without an entry.
    virtual QVariant minimum(const QString &key)
    {
        if (key == QLatin1String("#"))
            return QVariant(0);
        return m_entries.value(key + QLatin1String("_min"));
    }
    virtual QVariant position(const QString &key)
    {
        return m_entries.value(key + QLatin1String("_pos"));
    }
    virtual QVariant maximum(const QString &key)
    {
        if (key == QLatin1String("#"))
            return QVariant(traceCount() - 1);
        return m_entries.value(key + QLatin1String("_max"));
    }

    virtual int traceCount() { return checkedInt(QStringLiteral("QTR")); }
    virtual int sampleCount() { return checkedInt(QStringLiteral("NUMSMP")); }
    virtual int dt() { return checkedInt(QStringLiteral("DT")); }
    virtual QString sortFirstKey() { return text(QStringLiteral("SORT_FIRST_KEY")); }
    virtual bool isStacked() { return stackIs(QStringLiteral("1")); }
    virtual bool isUnstacked() { return stackIs(QStringLiteral("0")); }
    virtual QString datasetPath() { return text(QStringLiteral("DATASET_PATH")); }
    virtual QString datasetName() { return text(QStringLiteral("DATASET_NAME")); }
    virtual int datasetId() { return checkedInt(QStringLiteral("dataset_id")); }

    // "thm_%1_name" for 0, 1, 2 ... up to the first index without one.
    virtual QStringList wordNames()
    {
        QStringList names;
        for (int i = 0;; ++i) {
            const auto it = m_entries.constFind(wordKey(i, "name"));
            if (it == m_entries.constEnd())
                return names;
            names.append(it.value().toString());
        }
    }

    // Bottom-left, top-left, top-right, bottom-right; empty when a corner key is missing.
    // Coordinates keep single precision only.
    virtual QVector<QPointF> corners(bool *ok = nullptr)
    {
        if (ok)
            *ok = false;
        static const char *const keys[] = { "BOTTOM_LEFT_X",  "BOTTOM_LEFT_Y", "BOTTOM_RIGHT_X",
                                            "BOTTOM_RIGHT_Y", "TOP_LEFT_X",    "TOP_LEFT_Y",
                                            "TOP_RIGHT_X",    "TOP_RIGHT_Y" };
        for (const char *key : keys) {
            if (!m_entries.contains(QLatin1String(key)))
                return QVector<QPointF>();
        }
        const auto point = [this](const char *x, const char *y) {
            return QPointF(coordinate(x), coordinate(y));
        };
        const QVector<QPointF> points { point("BOTTOM_LEFT_X", "BOTTOM_LEFT_Y"),
                                        point("TOP_LEFT_X", "TOP_LEFT_Y"),
                                        point("TOP_RIGHT_X", "TOP_RIGHT_Y"),
                                        point("BOTTOM_RIGHT_X", "BOTTOM_RIGHT_Y") };
        if (ok)
            *ok = true;
        return points;
    }

    virtual float minAmplitude(bool *ok = nullptr) { return amplitude("MIN_AMPLITUDE", ok); }
    virtual float maxAmplitude(bool *ok = nullptr) { return amplitude("MAX_AMPLITUDE", ok); }
    virtual int startTime() { return looseInt(QStringLiteral("START_TIME")); }
    virtual int endTime() { return looseInt(QStringLiteral("END_TIME")); }
    virtual int timeStep() { return looseInt(QStringLiteral("TIME_STEP")); }

private:
    static QString wordKey(int index, const char *field)
    {
        return QStringLiteral("thm_%1_%2").arg(index).arg(QLatin1String(field));
    }

    // The FIELD entry of the word named NAME. The search stops at the first index without a
    // name, so an unknown name looks that index up (which normally holds nothing).
    QVariant wordEntry(const QString &name, const char *field,
                       const QVariant &fallback = QVariant())
    {
        int i = 0;
        for (;; ++i) {
            const auto it = m_entries.constFind(wordKey(i, "name"));
            if (it == m_entries.constEnd() || it.value().toString() == name)
                break;
        }
        return m_entries.value(wordKey(i, field), fallback);
    }

    // -1 when absent or not an integer.
    int checkedInt(const QString &key) const
    {
        const auto it = m_entries.constFind(key);
        if (it == m_entries.constEnd())
            return -1;
        bool ok = false;
        const int value = it.value().toInt(&ok);
        return ok ? value : -1;
    }

    // -1 when absent, 0 when present but not an integer.
    int looseInt(const QString &key) const
    {
        const auto it = m_entries.constFind(key);
        return it == m_entries.constEnd() ? -1 : it.value().toInt();
    }

    QString text(const QString &key) const
    {
        const auto it = m_entries.constFind(key);
        return it == m_entries.constEnd() ? QString() : it.value().toString();
    }

    bool stackIs(const QString &flag) const
    {
        const auto it = m_entries.constFind(QStringLiteral("STACK"));
        return it != m_entries.constEnd() && it.value() == QVariant(flag);
    }

    float coordinate(const char *key) const
    {
        return float(m_entries.value(QLatin1String(key)).toDouble());
    }

    float amplitude(const char *key, bool *ok) const
    {
        const auto it = m_entries.constFind(QLatin1String(key));
        if (it == m_entries.constEnd()) {
            if (ok)
                *ok = false;
            return -1.0f;
        }
        return float(it.value().toDouble(ok));
    }

    QMutex m_mutex;
    QMap<QString, QVariant> m_entries;
};

#endif // DATASETPASSPORT_H
