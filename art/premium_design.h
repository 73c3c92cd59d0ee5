#pragma once

#include <QColor>
#include <QString>
#include <vector>

// The ornament style of a premium dice skin: an architecture, a frame, a pip
// shape, a metal and a gem. Every other skin is "classic".
struct PremiumDesign {
    QString id;
    QString architecture = QStringLiteral("classic");
    QString frame = QStringLiteral("none");
    QString pip_shape = QStringLiteral("round");
    QColor metal { 0xba, 0xa7, 0x86 };
    QColor gem { 0x26, 0x32, 0x46 };

    bool is_classic() const { return architecture == QLatin1String("classic"); }

    // In shop order, which is also the order of the face-atlas columns 1 to 20.
    static const std::vector<PremiumDesign>& PREMIUM_DESIGNS();
    static PremiumDesign premium_design(const QString& id);
    // 0 for "dice_classic", 1..20 for the premium skins, -1 for any other id.
    static int atlas_column(const QString& id);
};
