#include "main_fixture.h"

#include "art/collection_art.h"
#include "art/die.h"
#include "art/pawn.h"
#include "platform/scene/background_work.h"

#include <QDir>
#include <QPainter>

namespace {
struct Look {
    QString board;
    QString pawn;
    QString dice;
};

// The Snakes match in one look: the board skin, its pawns on every seat and its die.
QImage match_in(MainFixture& f, const Look& look)
{
    Main* m = f.main;
    m->theme_index = int(Main::THEMES.indexOf(look.board));
    m->sync_pawns();
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n)
            if (Pawn* figure = m->pawn_at(k, n))
                figure->set_skin_id(look.pawn);
    m->die_sprite->set_skin(look.dice);
    BackgroundWork::wait_for_all();
    f.harness->step(3);
    return f.harness->picture();
}
}

// The collection boards with their pawns and dice in both games, and the
// boards without a collection table, whose Snakes cells are the packaged tiles.
TEST(CollectionMatchPictures, EveryCollectionBoardWithItsPawnsAndDieAtTwoSizes)
{
    const QDir folder(QString::fromLocal8Bit(qgetenv("DORVAK_TEST_OUTPUT")) + "/collection");
    QDir().mkpath(folder.path());
    QList<Look> looks;
    for (int i = 0; i < CollectionArt::BOARDS.size(); ++i)
        looks.append({ CollectionArt::BOARDS[i], CollectionArt::PAWNS[i], CollectionArt::DICE[2 * i + 1] });
    for (const char* board : { "dream", "cosmos", "candy" })
        looks.append({ board, "pawn_classic", "dice_classic" });
    for (const QString kind : { "snakes", "ludo" }) {
        QImage sheet(270 * 7, 480 * 2, QImage::Format_RGB32);
        sheet.fill(Qt::black);
        QPainter painter(&sheet);
        // The Snakes board is where the collection shows most: each look is kept at full size too.
        const bool keep = kind == QLatin1String("snakes");
        for (const QSize size : { QSize(540, 960), QSize(1080, 1920) }) {
            if (!keep && size.width() > 540)
                continue;
            MainFixture f(size);
            f.main->start_game(true, kind, 4);
            for (int i = 0; i < looks.size(); ++i) {
                const QImage picture = match_in(f, looks[i]);
                ASSERT_EQ(picture.size(), size);
                if (keep && size.width() > 540) {
                    EXPECT_TRUE(picture.save(folder.filePath(QStringLiteral("%1-%2.png").arg(kind, looks[i].board))));
                }
                if (size.width() == 540)
                    painter.drawImage(QRect(270 * (i % 7), 480 * (i / 7), 270, 480), picture);
            }
        }
        painter.end();
        EXPECT_TRUE(sheet.save(folder.filePath(kind + "-match-sheet.png")));
    }
}
