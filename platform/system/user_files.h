#pragma once

#include <QString>

// The per-user data folder: the platform's app data location unless tests or
// a QA run point it elsewhere. Files in it are named plainly; a name that could
// reach outside the folder gives no path.
class UserFiles {
public:
    static QString folder();
    // An empty folder restores the platform's location.
    static void set_folder(const QString& folder);
    static bool valid_name(const QString& name);
    // Empty for an invalid name.
    static QString path(const QString& name);
    static bool ensure_folder();
};
