/*
 * Builds file paths from a base folder and a checked name, the base being a process-wide override
 * when one is set.
 */
#include "platform/system/user_files.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& override_folder()
{
    static QString folder;
    return folder;
}
}

QString UserFiles::folder()
{
    if (!override_folder().isEmpty())
        return override_folder();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void UserFiles::set_folder(const QString& folder)
{
    // Made absolute at once, so a later change of working directory does not move the folder.
    override_folder() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

bool UserFiles::valid_name(const QString& name)
{
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    if (name.isEmpty() || name.size() > 255 || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString UserFiles::path(const QString& name)
{
    const QString base = folder();
    // An unknown base also gives no path, rather than one at the root.
    if (!valid_name(name) || base.isEmpty())
        return {};
    return base + QLatin1Char('/') + name;
}

bool UserFiles::ensure_folder()
{
    const QString base = folder();
    return !base.isEmpty() && QDir().mkpath(base);
}
