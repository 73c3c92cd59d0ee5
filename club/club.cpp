#include "club/club.h"

#include "shell/main.h"

Club::Club() { set_name(QStringLiteral("Club")); }

void Club::setup(Main* main) { host = main; }
