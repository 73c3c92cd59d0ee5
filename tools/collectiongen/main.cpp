/*
 * Command-line generator that renders the pictures and saves them as PNG files, going on after a
 * failure so that one run reports each file it could not write. It exits with 0 when all were
 * saved, 1 when some were not, and 2 when the folder argument is missing.
 */
#include "art/collection_art.h"
#include "art/entry_card_art.h"
#include "tools/collectiongen/board_details.h"
#include "tools/collectiongen/collection_boards.h"
#include "tools/collectiongen/collection_dice.h"
#include "tools/collectiongen/collection_pawns.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {
bool save(const QDir& assets, const QString& path, const QImage& image)
{
    // Cuts the first seven characters, so the path must begin with "assets/": "assets/a/b.png"
    // becomes "a/b.png" inside the given folder.
    const QString file = assets.filePath(path.mid(QStringLiteral("assets/").size()));
    QDir().mkpath(QFileInfo(file).path());
    // PNG is lossless, so quality 0 costs compression time and no detail.
    if (image.isNull() || !image.save(file, "PNG", 0)) {
        std::fprintf(stderr, "collectiongen: could not write %s\n", qPrintable(file));
        return false;
    }
    return true;
}
}

// Writes every collection picture and board detail into the given assets
// folder, at the paths the art lookups read.
int main(int argc, char** argv)
{
    // Must be set before the application object is built, as that is when Qt loads its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: collectiongen <assets folder>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    // save stands left of && below, so it runs even when ok is already false.
    bool ok = true;
    for (const QString& id : EntryCardArt::DETAIL_IDS)
        ok = save(assets, EntryCardArt::path(id), BoardDetails::make(id)) && ok;
    for (const QString& id : CollectionArt::BOARDS) {
        ok = save(assets, CollectionArt::path("snakes", id), CollectionBoards::snakes(id)) && ok;
        ok = save(assets, CollectionArt::path("surface", id), CollectionBoards::surface(id)) && ok;
        ok = save(assets, CollectionArt::path("preview", id), CollectionBoards::preview(id)) && ok;
    }
    for (const QString& id : CollectionArt::PAWNS)
        for (const QString& colour : CollectionArt::COLORS)
            ok = save(assets, CollectionArt::path("pawn", id, colour), CollectionPawns::make(id, QColor("#" + colour))) && ok;
    for (const QString& id : CollectionArt::DICE)
        ok = save(assets, CollectionArt::path("dice", id), CollectionDice::face(id)) && ok;
    return ok ? 0 : 1;
}
