/*
 * Turns an asset path into a QFont by registering the file with QFontDatabase on first request and
 * remembering what was read from it. Lookups go through find(), which calls load() on a miss and
 * keeps the result in one process-wide table. An empty family in that table marks a file that
 * could not be used, and font() then falls back to the application's font.
 */
#include "platform/draw/font_library.h"

#include "platform/system/assets.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QtDebug>

namespace {

struct LoadedFont {
    QString family;
    QString style;
    int weight = QFont::Normal;
    QFont::Style slant = QFont::StyleNormal;
};

// A file that failed is remembered too, so the log says so once, not on every label.
QHash<QString, LoadedFont>& loaded()
{
    static QHash<QString, LoadedFont> fonts;
    return fonts;
}

// Returns a default LoadedFont, whose family is empty, when the path does not resolve or Qt finds
// no family in the file.
LoadedFont load(const QString& asset_path)
{
    const QString path = Assets::resolve(asset_path);
    if (path.isEmpty()) {
        qWarning().noquote() << "fonts: missing" << asset_path;
        return {};
    }
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning().noquote() << "fonts: cannot load" << asset_path;
        return {};
    }
    // The weights of one family share its name; the face's own style picks the right file.
    const QRawFont raw(path, 16);
    // If the raw font is not valid, the family is still usable and the struct's defaults of normal
    // weight and upright slant stand.
    LoadedFont font;
    font.family = families.first();
    if (raw.isValid()) {
        font.style = raw.styleName();
        font.weight = raw.weight();
        font.slant = raw.style();
    }
    return font;
}

// The reference points into the hash, so use it before another path is looked up: an insert may
// move the entries.
const LoadedFont& find(const QString& asset_path)
{
    auto it = loaded().find(asset_path);
    if (it == loaded().end())
        it = loaded().insert(asset_path, load(asset_path));
    return *it;
}

// QFont needs a pixel size above zero, so 0 or -3 becomes 1.
QFont prepared(QFont font, int pixel_size)
{
    font.setPixelSize(std::max(1, pixel_size));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}

QFont FontLibrary::font(const QString& asset_path, int pixel_size)
{
    const LoadedFont& loaded_font = find(asset_path);
    if (loaded_font.family.isEmpty())
        return default_font(pixel_size);
    QFont font(loaded_font.family);
    font.setWeight(QFont::Weight(loaded_font.weight));
    font.setStyle(loaded_font.slant);
    if (!loaded_font.style.isEmpty())
        font.setStyleName(loaded_font.style);
    return prepared(font, pixel_size);
}

QString FontLibrary::family(const QString& asset_path) { return find(asset_path).family; }

QFont FontLibrary::default_font(int pixel_size) { return prepared(QGuiApplication::font(), pixel_size); }
