#pragma once

#include <QImage>
#include <QString>

// Engraved story pictures rasterised from the vector sources of
// assets/stories.json: "stories" maps a story key to its SVG text and "halls"
// maps any other key to a story key. Unknown keys fall back to "dream".
class StoryArt {
public:
    StoryArt() = delete;

    static constexpr double SCALE = 1.5;

    static QImage texture(const QString& id);
    // The story key a lookup settles on, or empty when the catalogue cannot serve it.
    static QString story_key(const QString& id);

    static int cached_count();
    // Also forgets the parsed catalogue, so the next lookup reads the file again.
    static void clear_cache();
};
