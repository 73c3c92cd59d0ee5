#pragma once

// A counter held by an owner; bump() it whenever earlier work must stop (a
// new match, a new session), so tickets taken before no longer hold.
class Generation {
public:
    int value() const { return value_; }
    void bump() { ++value_; }

private:
    int value_ = 0;
};
