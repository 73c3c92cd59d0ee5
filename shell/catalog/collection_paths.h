#pragma once

#include <QString>
#include <QStringList>

// Where the packaged collection pictures of boards, pawns and dice live, by kind
// and id. Only names: loading the pictures is the art's business.
class CollectionPaths {
public:
    CollectionPaths() = delete;

    static const QString ROOT;
    static const QStringList BOARDS;
    static const QStringList PAWNS;
    static const QStringList DICE;
    static const QStringList COLORS;

    static QString path(const QString& kind, const QString& id, const QString& color = {});
};
