#pragma once

#include "platform/scene/node.h"

class Main;

// A program that plays the app from inside, as a tester would: it is made,
// added under the root and started, and from then on drives the root through
// its public members and services.
class TestDriver : public Node {
    Q_OBJECT

public:
    virtual void run(Main* main) = 0;
};
