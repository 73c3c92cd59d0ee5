#include "online/android_update.h"

#include "shell/main.h"

AndroidUpdate::AndroidUpdate() { set_name(QStringLiteral("AndroidUpdate")); }

void AndroidUpdate::setup(Main* main) { host = main; }
