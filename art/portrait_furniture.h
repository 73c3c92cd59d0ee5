#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The Ludo board art of each board skin, rasterised from the vector sources of
// assets/portrait-boards.json (skin id -> SVG text; "dream" serves any skin
// without its own). Rasters are kept per skin and aspect, at most CACHE_LIMIT
// of them: the cache is emptied whole when it would grow past that.
class PortraitFurniture {
public:
    PortraitFurniture() = delete;

    static constexpr int CACHE_LIMIT = 16;

    // aspect: the board's horizontal scale divided by its vertical scale; it
    // replaces every __NATURAL_Y__ of the source so round marks stay round.
    static QImage texture(const QString& skin, double aspect = 1.0);

    // The source with its yard wells made opaque, when it carries the marker.
    static QByteArray readable_home_wells(const QByteArray& source);
    // The source after the aspect and well passes, or empty when there is none.
    static QByteArray prepared_source(const QString& skin, double aspect);

    static int cached_count();
    // Also forgets the parsed catalogue, so the next lookup reads the file again.
    static void clear_cache();
};
