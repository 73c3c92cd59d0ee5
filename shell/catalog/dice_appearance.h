#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

// The look of one dice skin, each key the catalogue leaves out given the die's
// own default.
struct DiceAppearance {
    static constexpr double MIN_ROUGHNESS = 0.1;
    static constexpr double MAX_ROUGHNESS = 0.9;

    QString id;
    QColor body { 0xff, 0xf8, 0xe6 };
    QColor edge { 0xba, 0xa7, 0x86 };
    QColor pips { 0x26, 0x32, 0x46 };
    double roughness = 0.28;
    double roundness = 0.25;
    QString material = QStringLiteral("porcelain");
    QString pattern = QStringLiteral("none");

    static DiceAppearance from_json(const QJsonObject& json);
    QJsonObject to_json() const;

    bool is_metallic() const;
    double clamped_roughness() const;

    bool operator==(const DiceAppearance&) const = default;
};
