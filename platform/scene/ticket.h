#pragma once

#include "platform/scene/generation.h"

#include <QObject>
#include <QPointer>

// Taken before a co_await, checked after it: valid while the owner lives and
// its generation has not moved.
class Ticket {
public:
    Ticket() = default;
    Ticket(QObject* owner, const Generation& generation)
        : owner_(owner)
        , generation_(&generation)
        , value_(generation.value())
    {
    }

    bool valid() const { return owner_ && generation_ && generation_->value() == value_; }
    explicit operator bool() const { return valid(); }
    int value() const { return value_; }

private:
    QPointer<QObject> owner_;
    const Generation* generation_ = nullptr;
    int value_ = 0;
};

// True when every pointer still points at a live object.
template<class... Ts>
bool all_alive(const QPointer<Ts>&... pointers)
{
    return (!pointers.isNull() && ...);
}
