/*
 * Queues faults per path: add appends copies at the back and take removes the front one, until
 * none is left.
 */
#include "tools/contract_server/fault_script.h"

void FaultScript::add(const QByteArray& path, const Fault& fault, int times)
{
    for (int i = 0; i < times; ++i)
        m_faults[path].append(fault);
}

std::optional<Fault> FaultScript::take(const QByteArray& path)
{
    auto found = m_faults.find(path);
    if (found == m_faults.end() || found->isEmpty())
        return std::nullopt;
    return found->takeFirst();
}
