#pragma once

#include <QJsonObject>
#include <QString>

// One app theme of the material catalogue, its colours as the catalogue writes them.
struct ThemeEntry {
    QString id;
    QString bg;
    QString surface;
    QString ink;
    QString muted;
    QString accent;
    QString edge;
    QString material;

    static ThemeEntry from_json(const QJsonObject& json);
    QJsonObject to_json() const;
};
