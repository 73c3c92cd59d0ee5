/*
 * Keeps the active device behind one static pointer, falling back to a SystemDevice built on the
 * first call to current(), and decides which addresses may be opened.
 */
#include "platform/system/device.h"

#include "platform/system/system_device.h"

namespace {
Device*& installed()
{
    static Device* device = nullptr;
    return device;
}
}

Device& Device::current()
{
    static SystemDevice system;
    return installed() ? *installed() : system;
}

void Device::set_current(Device* device) { installed() = device; }

bool Device::is_openable_address(const QUrl& address)
{
    if (!address.isValid())
        return false;
    const QString scheme = address.scheme().toLower();
    // Web addresses need a host; mail and telephone ones have none to check.
    if (scheme == "http" || scheme == "https")
        return !address.host().isEmpty();
    return scheme == "mailto" || scheme == "tel";
}
