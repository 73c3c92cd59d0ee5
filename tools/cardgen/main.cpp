/*
 * Command-line tool that paints a picture for each id in EntryCardArt::CARD_IDS and saves it as a
 * PNG below the folder given as first argument.
 */
#include "art/entry_card_art.h"
#include "tools/cardgen/entry_cards.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Writes the nine entry-card pictures into the given assets folder.
int main(int argc, char** argv)
{
    // Must be set before the application is built, which picks its platform then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cardgen <assets folder>\n");
        return 2;
    }
    QDir assets(QString::fromLocal8Bit(argv[1]));
    assets.mkpath(QStringLiteral("entry-cards-0311"));
    bool ok = true;
    // Saving stands left of the &&, so one failure doesn't stop the later cards. A null image
    // fails to save and counts as well.
    for (const QString& id : EntryCardArt::CARD_IDS)
        ok = EntryCards::make(id).save(assets.filePath(QStringLiteral("entry-cards-0311/%1.png").arg(id))) && ok;
    if (!ok) {
        std::fprintf(stderr, "cardgen: could not write every picture\n");
        return 1;
    }
    return 0;
}
