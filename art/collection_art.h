#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Premium collection pictures of boards, pawns and dice, found by kind and id.
// Loaded pictures stay for the run; a missing file is looked up again next time,
// so pictures added to the package while the app runs are found.
class CollectionArt {
public:
    CollectionArt() = delete;

    static const QString ROOT;
    static const QStringList BOARDS;
    static const QStringList PAWNS;
    static const QStringList DICE;
    static const QStringList COLORS;

    static QString path(const QString& kind, const QString& id, const QString& color = {});
    static QImage texture(const QString& kind, const QString& id, const QString& color = {});

    static int cached_count();
    static void clear_cache();
};
