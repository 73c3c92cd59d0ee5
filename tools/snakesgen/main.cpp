#include "tools/snakesgen/generators.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <cstdio>

namespace {
bool write_json(const QString& path, const QJsonObject& object)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) > 0;
}
}

// Writes every generated picture of the Snakes board and the table into the
// given assets folder. The output is the same on every run.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: snakesgen <assets folder>\n");
        return 2;
    }
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    assets.mkpath("premium-031");
    bool ok = make_table_wood(QSize(720, 1280)).save(assets.filePath("wood-table-0281.jpg"), "JPG", 84);
    ok = make_walnut_surface(QSize(540, 960)).save(assets.filePath("premium-031/walnut-surface.png")) && ok;
    // Every skin would wear this one floor, so it is written only when asked for.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == "--exclusive-floor")
        ok = make_exclusive_floor(1024).save(assets.filePath("snakes-exclusive-0313.png")) && ok;
    QJsonObject atlas;
    ok = make_head_atlas(QSize(100, 120), atlas).save(assets.filePath("snakes-color-atlas-0313.png")) && ok;
    ok = write_json(assets.filePath("snakes-color-atlas-0313.json"), atlas) && ok;
    ok = write_json(assets.filePath("snakes-visual-routes.json"), make_visual_routes()) && ok;
    if (!ok) {
        std::fprintf(stderr, "snakesgen: could not write every file\n");
        return 1;
    }
    return 0;
}
