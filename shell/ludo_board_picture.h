#pragma once

#include "platform/draw/texture.h"

#include <QObject>
#include <QString>
#include <functional>

// The Ludo board picture of a skin under a theme's finish: rasterised from the
// skin's vector source at twice the board's units, so it stays sharp on large
// screens, then finished. Both steps run on a worker thread; pictures are kept
// per skin and per skin and theme for the run, so each is made once.
class LudoBoardPicture {
public:
    LudoBoardPicture() = delete;

    static constexpr double DENSITY = 2.0;

    // The finished picture when it has been made, else null.
    static Texture ready(const QString& skin, const QString& theme);
    // Makes the picture in the background and hands it to done on the frame it
    // is taken up; at once when it is ready. Asking again while it is being
    // made waits for the same work. done is dropped when context is gone.
    static void request(QObject* context, const QString& skin, const QString& theme,
        std::function<void(const Texture&)> done);
    static bool in_progress(const QString& skin, const QString& theme);
    // The worker's part, on any thread: the skin's picture, else the dream board's.
    static QImage rasterise(const QString& skin);
    static void clear_cache();
};
