#pragma once

#include "shell/catalog/collection_paths.h"

#include <QImage>
#include <QString>
#include <QStringList>

// Premium collection pictures of boards, pawns and dice, found by kind and id.
// Loaded pictures stay for the run; a missing file is looked up again next time,
// so pictures added to the package while the app runs are found.
class CollectionArt {
public:
    CollectionArt() = delete;

    static constexpr const QString& ROOT = CollectionPaths::ROOT;
    static constexpr const QStringList& BOARDS = CollectionPaths::BOARDS;
    static constexpr const QStringList& PAWNS = CollectionPaths::PAWNS;
    static constexpr const QStringList& DICE = CollectionPaths::DICE;
    static constexpr const QStringList& COLORS = CollectionPaths::COLORS;

    static QString path(const QString& kind, const QString& id, const QString& color = {})
    {
        return CollectionPaths::path(kind, id, color);
    }
    static QImage texture(const QString& kind, const QString& id, const QString& color = {});

    static int cached_count();
    static void clear_cache();
};
