#pragma once

#include "online/pending_context.h"

// The own roll that waits for the server's face.
struct PendingRoll : PendingContext {
    qint64 originEvent = 0;
    bool acknowledged = false;
};
