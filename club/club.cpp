#include "club/club.h"

#include "shell/main.h"

Club::Club() { set_name(QStringLiteral("Club")); }

void Club::setup(Main* main) { host = main; }

QCoro::Task<void> Club::connect_account(bool existing_only)
{
    Q_UNUSED(existing_only);
    co_return;
}
