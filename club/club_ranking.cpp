#include "club/club.h"

void Club::render_ranking() { }

void Club::_sync_ranking_cache() { }

void Club::store_ranking(const QString& scope, const QJsonObject& board)
{
    Q_UNUSED(scope);
    Q_UNUSED(board);
}
