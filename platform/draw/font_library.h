#pragma once

#include <QFont>
#include <QString>

// The app's fonts by asset path ("fonts/Narengi-Bold.ttf"), each file added to
// the font database once. Fonts come unhinted so that a layout measured in
// design units holds at every window scale.
class FontLibrary {
public:
    static QFont font(const QString& asset_path, int pixel_size);
    // The family the file brought, or empty when it could not be loaded.
    static QString family(const QString& asset_path);
    static QFont default_font(int pixel_size);
};
