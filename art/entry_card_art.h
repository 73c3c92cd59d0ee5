#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The club's entry card pictures and the Snakes board's detail pictures, by id.
// Loaded pictures stay for the run; a missing file is looked up again next time.
class EntryCardArt {
public:
    EntryCardArt() = delete;

    static const QStringList CARD_IDS;
    static const QStringList DETAIL_IDS;

    static QString path(const QString& id);
    static QImage texture(const QString& id);

    static int cached_count();
    static void clear_cache();
};
