/*
 * Makes board pictures in the background and keeps them in two maps, one by skin before the finish
 * and one by skin and theme after it. A request is answered from the finished map, joins the
 * waiters already listed under its key, or starts the work. The completion step fills both maps
 * and then calls the waiters. The maps have no lock, and the worker's own lambda touches none of
 * them: it gets copies and returns images.
 */
#include "shell/ludo_board_picture.h"

#include "art/portrait_furniture.h"
#include "platform/scene/background_work.h"
#include "platform/system/assets.h"
#include "shell/material_board.h"

#include <QHash>
#include <QList>
#include <QPointer>

namespace {
struct Waiter {
    QPointer<QObject> context;
    // Tells a request made without a context from one whose context has died, since the pointer is
    // null in both cases.
    bool has_context = false;
    std::function<void(const Texture&)> done;
};

struct Made {
    QImage plain;
    QImage finished;
};

QHash<QString, Texture>& plain_pictures()
{
    static QHash<QString, Texture> held;
    return held;
}

QHash<QString, Texture>& finished_pictures()
{
    static QHash<QString, Texture> held;
    return held;
}

QHash<QString, QList<Waiter>>& waiting()
{
    static QHash<QString, QList<Waiter>> held;
    return held;
}

QString key_of(const QString& skin, const QString& theme) { return skin + QLatin1Char('|') + theme; }

void hand_over(const QString& key, const Texture& picture)
{
    // Taking the list out first ends the in-progress state, so a callback may request the same key
    // again without changing the list being walked.
    const QList<Waiter> waiters = waiting().take(key);
    for (const Waiter& w : waiters)
        if (!w.has_context || w.context)
            w.done(picture);
}
}

Texture LudoBoardPicture::ready(const QString& skin, const QString& theme)
{
    return finished_pictures().value(key_of(skin, theme));
}

bool LudoBoardPicture::in_progress(const QString& skin, const QString& theme)
{
    return waiting().contains(key_of(skin, theme));
}

QImage LudoBoardPicture::rasterise(const QString& skin)
{
    const QByteArray source = PortraitFurniture::prepared_source(skin, 1.0);
    QImage image = source.isEmpty() ? QImage() : Assets::svg_from_text(source, DENSITY);
    if (image.isNull())
        image = PortraitFurniture::texture(skin, 1.0);
    if (image.isNull())
        image = Assets::load_image(QStringLiteral("assets/board-dream.svg"));
    return image;
}

void LudoBoardPicture::request(QObject* context, const QString& skin, const QString& theme,
    std::function<void(const Texture&)> done)
{
    const QString key = key_of(skin, theme);
    if (const Texture picture = ready(skin, theme)) {
        done(picture);
        return;
    }
    // Must be read before the next line, because indexing the hash creates the entry.
    const bool started = waiting().contains(key);
    waiting()[key].append({ context, context != nullptr, std::move(done) });
    if (started)
        return;
    // A second theme on the same skin starts from this image and skips the rasterising.
    const QImage plain = plain_pictures().value(skin).is_null() ? QImage() : plain_pictures().value(skin).image();
    // Warmed here, read there: the worker finds the palette already made.
    MaterialBoard::parameters(theme);
    BackgroundWork::run<Made>(nullptr,
        [skin, theme, plain] {
            Made made;
            made.plain = plain.isNull() ? rasterise(skin) : plain;
            made.finished = made.plain.isNull() || !MaterialBoard::has_finish(theme)
                ? made.plain
                : MaterialBoard::apply(made.plain, theme);
            if (made.finished.isNull())
                made.finished = made.plain;
            return made;
        },
        [skin, key](Made made) {
            // Looked up again because a request for another theme may have stored this skin's
            // picture meanwhile; the first one stored is kept.
            Texture plain = plain_pictures().value(skin);
            if (plain.is_null() && !made.plain.isNull()) {
                plain = Texture(made.plain);
                plain_pictures().insert(skin, plain);
            }
            Texture finished;
            // Equal cache keys mean both images share the same data, so one texture serves both
            // maps.
            if (!made.finished.isNull())
                finished = made.finished.cacheKey() == made.plain.cacheKey() ? plain : Texture(made.finished);
            if (!finished.is_null())
                finished_pictures().insert(key, finished);
            // Runs for a null result too, or the waiters would stay listed and later requests
            // would join work that has ended.
            hand_over(key, finished);
        });
}

void LudoBoardPicture::clear_cache()
{
    plain_pictures().clear();
    finished_pictures().clear();
}
