#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The five kinds of cosmetics, where a profile keeps them, what a player has
// when it says nothing, and the packaged picture of each item.
class Cosmetics {
public:
    Cosmetics() = delete;

    static const QStringList KINDS;
    static const QStringList BOARDS;
    static constexpr int CLASSIC_BOARDS = 6;
    static const QHash<QString, QString> OWNED;
    static const QHash<QString, QString> EQUIPPED;
    static const QHash<QString, QString> DEFAULTS;

    static QString asset(const QString& kind, const QString& id, int color = 0);
    static QString equipped(const QJsonObject& profile, const QString& kind);
    static bool owned(const QJsonObject& profile, const QString& kind, const QString& id);

    // Only such an id may become part of a file name.
    static bool is_safe_id(const QString& id);
    static bool is_classic_board(const QString& id);

private:
    static QString myth_picture(const QString& kind, const QString& id);
};
