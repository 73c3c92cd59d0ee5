#include "club_fixture.h"

#include "art/entry_card_art.h"

#include <QPainter>

// The nine packaged entry cards exist, and as the club builds them (art, shade,
// carved border, heading and caption) they make one contact sheet.
TEST(ClubCards, TheNineEntryCardsAsTheClubShowsThem)
{
    ClubFixture f(QSize(540, 960), ClubFixture::Server::Absent, { "--club-qa" });
    for (const QString& id : EntryCardArt::CARD_IDS) {
        const QImage art = EntryCardArt::texture(id);
        EXPECT_FALSE(art.isNull()) << id.toStdString();
        EXPECT_EQ(art.size(), QSize(720, 405)) << id.toStdString();
    }
    QImage sheet(3 * 500, 3 * 290, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x10, 0x18, 0x14));
    QPainter painter(&sheet);
    for (int i = 0; i < EntryCardArt::CARD_IDS.size(); ++i) {
        const QString id = EntryCardArt::CARD_IDS.at(i);
        const std::vector<Node*> old = f.club->content->children();
        for (Node* node : old)
            node->queue_free();
        f.harness->step();
        Button* card = f.club->entrance_shortcut(id, id, QStringLiteral("انتخاب سبک بازی و سپس میز سکه‌ای"), [] { },
            f.club->content, 154);
        EXPECT_DOUBLE_EQ(card->custom_minimum_size().height(), 279) << "a packaged card in the body stands tall";
        f.harness->step_seconds(0.5);
        const QImage shot = f.harness->picture();
        const QPointF top = card->global_position();
        painter.drawImage(QPointF((i % 3) * 500 + 2, (i / 3) * 290 + 5),
            shot.copy(QRect(int(top.x()), int(top.y()), 496, 279)));
    }
    painter.end();
    EXPECT_TRUE(sheet.save(f.output("entry-cards-sheet.png")));
}

// A card in a row keeps the height it was given; disabled by its caller it is
// greyed, disabled only by a request in flight it is not.
TEST(ClubCards, RowHeightsAndTheGreyOfADisabledCard)
{
    ClubFixture f(QSize(540, 960), ClubFixture::Server::Absent, { "--club-qa" });
    BoxContainer* row = f.club->row();
    Button* in_row = f.club->entrance_shortcut("mode_four", "a", "b", [] { }, row, 154, true);
    EXPECT_DOUBLE_EQ(in_row->custom_minimum_size().height(), 154);
    EXPECT_TRUE(in_row->is_disabled());
    EXPECT_NEAR(in_row->modulate().redF(), 0.68, 0.01);
    f.club->pending = true;
    Button* waiting = f.club->entrance_shortcut("legend", "a", "b", [] { }, row, 154, false);
    f.club->pending = false;
    EXPECT_TRUE(waiting->is_disabled());
    EXPECT_NEAR(waiting->modulate().redF(), 1.0, 0.01);
}

// Room art is made once per id, seats, teams and theme, with the classic theme's own colours.
TEST(ClubCards, RoomArtIsCachedByItsKeyAndFollowsTheTheme)
{
    ClubFixture f(QSize(540, 960), ClubFixture::Server::Absent, { "--club-qa" });
    const Texture first = f.club->room_art("legend", 4, true);
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first.size(), QSize(960, 400));
    EXPECT_EQ(f.club->room_art("legend", 4, true), first);
    const QString svg = Club::room_art_svg("legend", 4, true, "theme_classic");
    for (const char* x : { "cx='67'", "cx='81'", "cx='95'", "cx='109'" })
        EXPECT_TRUE(svg.contains(QLatin1String(x))) << x;
    EXPECT_TRUE(svg.contains("x1='56' y1='181' x2='120' y2='181'"));
    EXPECT_TRUE(svg.contains("#294456") && svg.contains("#142a40") && svg.contains("#dfbc78"));
    EXPECT_TRUE(Club::room_art_svg("legend_four", 2, false, "theme_jade").contains("#613e22"));
    f.main->apply_app_theme("theme_jade");
    EXPECT_NE(f.club->room_art("legend", 4, true), first);
}
