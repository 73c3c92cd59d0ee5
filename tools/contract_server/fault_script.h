#pragma once

#include "tools/contract_server/fault.h"

#include <QHash>
#include <QList>
#include <optional>

// Faults waiting for the next requests to a path, each used once, in the
// order they were added.
class FaultScript {
public:
    void add(const QByteArray& path, const Fault& fault, int times = 1);
    std::optional<Fault> take(const QByteArray& path);
    void clear() { m_faults.clear(); }
    int pending(const QByteArray& path) const { return m_faults.value(path).size(); }

private:
    QHash<QByteArray, QList<Fault>> m_faults;
};
