#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Finds packaged files under the asset roots: the source tree's assets/ and
// the build's generated assets/ (fonts, generated bitmaps), or a folder named
// assets beside the executable. Paths are relative to assets/, e.g.
// "materials.json" or "fonts/Narengi-Bold.ttf"; a leading "assets/" is accepted.
// Nothing about a miss is remembered, so a file that appears later is found.
class Assets {
public:
    static QString resolve(const QString& relative);
    static bool exists(const QString& relative);
    static QByteArray read(const QString& relative, bool* ok = nullptr);

    // Pictures (PNG, JPG, SVG by extension); a missing or corrupt file gives a
    // null image and one log line; no name at all gives a null image quietly.
    static QImage load_image(const QString& relative);
    // Rasterises an SVG source held as text; scale multiplies its own size,
    // or size (when valid) fixes the raster size. Corrupt text gives a null image.
    static QImage svg_from_text(const QByteArray& svg, double scale = 1.0, QSize size = {});
    static QImage svg_from_file(const QString& relative, double scale = 1.0, QSize size = {});

    static QStringList roots();
    // Tests point the locator at their own fixture folder; it is searched first.
    static void set_override_root(const QString& folder);
    // A test that needs a package without some packaged file sees only its fixture folder.
    static void set_override_only(bool only);

private:
    static QString normalise(const QString& relative);
};
