/*
 * Keeps one fixed table of the premium dice skins and answers two questions about a skin id from
 * it: which ornament style it wears and which atlas column its faces are in. Both lookups scan the
 * table in order and take the first row whose id matches, case included. Because the column is
 * worked out from a row's position, the row order is data too.
 */
#include "art/premium_design.h"

namespace {
PremiumDesign make(const char* id, const char* architecture, const char* frame, const char* pip, QRgb metal, QRgb gem)
{
    PremiumDesign d;
    d.id = QString::fromLatin1(id);
    d.architecture = QString::fromLatin1(architecture);
    d.frame = QString::fromLatin1(frame);
    d.pip_shape = QString::fromLatin1(pip);
    // The colours come in as 0xRRGGBB with no alpha byte; this QColor constructor ignores alpha
    // and makes them opaque.
    d.metal = QColor(metal);
    d.gem = QColor(gem);
    return d;
}
}

const std::vector<PremiumDesign>& PremiumDesign::PREMIUM_DESIGNS()
{
    // Built once, on the first call. Moving or inserting a row shifts the atlas column of each row
    // after it, so the atlas picture has to change with it.
    static const std::vector<PremiumDesign> designs = {
        make("dice_walnut", "carved-rosette", "octagon", "round", 0xbf9856, 0x463322),
        make("dice_porcelain", "cobalt-petal", "scallop", "round", 0x315c84, 0x234868),
        make("dice_oak", "marquetry-diamond", "chamfer", "square", 0x9b6937, 0x3d2b1e),
        make("dice_ceramic", "glazed-sun", "scallop", "round", 0xdcb071, 0x6a301e),
        make("dice_jade", "jade-claws", "octagon", "octagon", 0xe4dac1, 0x184f49),
        make("dice_cobalt", "mosaic-star", "chamfer", "diamond", 0xdbc694, 0xfff0c3),
        make("dice_copper", "riveted-copper", "chamfer", "square", 0xf0c09c, 0x292121),
        make("dice_silver", "silversmith-rope", "octagon", "hexagon", 0xedf4ff, 0x223547),
        make("dice_crystal", "cutglass-prism", "octagon", "diamond", 0xdcfbff, 0x234e70),
        make("dice_amber", "amber-cabochon", "scallop", "octagon", 0xf4d58f, 0x724115),
        make("dice_marble", "marble-laurel", "chamfer", "round", 0xc3a665, 0x253541),
        make("dice_onyx", "onyx-gold", "octagon", "diamond", 0xe1bd6e, 0xf7d994),
        make("dice_rose", "rose-cut", "octagon", "diamond", 0xf4d9de, 0x6a314b),
        make("dice_bronze", "ancient-relief", "stepped", "square", 0xd2b879, 0x39331d),
        make("dice_turquoise", "turquoise-filigree", "scallop", "octagon", 0xe9c681, 0x173e4a),
        make("dice_pearl", "pearl-shell", "scallop", "round", 0xdec5df, 0x684d73),
        make("dice_lacquer", "cypress-inlay", "chamfer", "diamond", 0xe5c478, 0xffdf8f),
        make("dice_ruby", "ruby-crown", "octagon", "diamond", 0xe8bf76, 0xfff0c2),
        make("dice_gold", "gold-lattice", "chamfer", "octagon", 0xfff0ba, 0x514126),
        make("dice_royal", "kiani-regalia", "octagon", "diamond", 0xf0cc83, 0xfff2c1),
    };
    return designs;
}

PremiumDesign PremiumDesign::premium_design(const QString& id)
{
    for (const PremiumDesign& design : PREMIUM_DESIGNS())
        if (design.id == id)
            return design;
    // An id outside the table gets the struct's default style but keeps its own id, so
    // is_classic() is true for it.
    PremiumDesign classic;
    classic.id = id;
    return classic;
}

int PremiumDesign::atlas_column(const QString& id)
{
    if (id == QLatin1String("dice_classic"))
        return 0;
    const auto& designs = PREMIUM_DESIGNS();
    // Column 0 belongs to the classic skin, hence the added one: dice_walnut at index 0 gives 1,
    // dice_royal at index 19 gives 20.
    for (size_t i = 0; i < designs.size(); ++i)
        if (designs[i].id == id)
            return int(i) + 1;
    return -1;
}
