#pragma once

#include "tools/contract_server/server_reply.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Display names: the availability check and the rename. A name is taken when
// a test reserved it or another account carries it, whatever its letter case.
class DisplayNames {
public:
    static constexpr int LIMIT = 18;

    void reserve(const QString& name) { m_reserved.insert(name.toCaseFolded()); }
    // Every name the availability check was asked about, decoded, in order.
    const QStringList& asked() const { return m_asked; }

    ServerReply availability(const QString& name, const QString& current,
        const std::function<bool(const QString&)>& used_elsewhere);
    // Empty when the name may be set; else the refusal.
    std::optional<ServerReply> refusal(const QString& name, const std::function<bool(const QString&)>& used_elsewhere) const;

private:
    QString problem(const QString& name) const;
    bool taken(const QString& name, const std::function<bool(const QString&)>& used_elsewhere) const;

    QSet<QString> m_reserved;
    QStringList m_asked;
};
