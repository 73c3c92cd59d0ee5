#include "club/support.h"

#include "shell/main.h"

Support::Support() { set_name(QStringLiteral("Support")); }

void Support::setup(Main* main) { host = main; }
