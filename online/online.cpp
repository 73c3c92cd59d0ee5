#include "online/online.h"

#include "shell/main.h"

#include "online/network.h"

Online::Online()
{
    set_name(QStringLiteral("Online"));
    net = add_new<Network>();
}

void Online::setup(Main* main) { host = main; }

void Online::act(const QString& kind, const QJsonObject& extra)
{
    Q_UNUSED(kind);
    Q_UNUSED(extra);
}
