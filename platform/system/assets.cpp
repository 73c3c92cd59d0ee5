/*
 * Maps a relative name to the first matching file in an ordered list of roots, and loads it as
 * bytes or as a picture. Each lookup goes through resolve(), which rebuilds the list and checks
 * the disk again, so an override takes effect on the next call. Failures come back as empty
 * values, and read() has a flag to tell them from an empty file.
 */
#include "platform/system/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QtDebug>

namespace {
QString& override_root()
{
    // Created on first use, so it does not depend on the order in which statics in other files are
    // set up.
    static QString root;
    return root;
}

bool& override_only()
{
    static bool only = false;
    return only;
}
}

void Assets::set_override_root(const QString& folder) { override_root() = folder; }

void Assets::set_override_only(bool only) { override_only() = only; }

// Order is priority, since resolve() stops at the first hit.
QStringList Assets::roots()
{
    QStringList list;
    if (!override_root().isEmpty())
        list << override_root();
    // Without an override folder the switch is ignored, so the list does not end up empty.
    if (override_only() && !override_root().isEmpty())
        return list;
    // The executable's folder is only known once the application object exists.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + "/assets";
        if (QFileInfo(beside).isDir())
            list << beside;
    }
    list << QStringLiteral(DORVAK_BUILD_ASSETS) << QStringLiteral(DORVAK_SOURCE_ASSETS);
    return list;
}

QString Assets::normalise(const QString& relative)
{
    QString path = relative;
    if (path.startsWith("res://"))
        path = path.mid(6);
    if (path.startsWith("assets/"))
        path = path.mid(7);
    return path;
}

QString Assets::resolve(const QString& relative)
{
    const QString path = normalise(relative);
    // Keeps lookups under the roots. The test is for two dots anywhere, so a name like "a..b.png"
    // is refused as well.
    if (path.isEmpty() || path.contains("..") || QDir::isAbsolutePath(path))
        return {};
    for (const QString& root : roots()) {
        const QString candidate = root + "/" + path;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

bool Assets::exists(const QString& relative) { return !resolve(relative).isEmpty(); }

QByteArray Assets::read(const QString& relative, bool* ok)
{
    // Stays false on every early return; a missing file is not logged here.
    if (ok)
        *ok = false;
    const QString path = resolve(relative);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "assets: cannot read" << relative;
        return {};
    }
    QByteArray data = file.readAll();
    if (ok)
        *ok = true;
    return data;
}

QImage Assets::load_image(const QString& relative)
{
    if (relative.trimmed().isEmpty())
        return {};
    // Handled before resolve() because svg_from_file() does its own lookup and logging.
    if (relative.endsWith(".svg", Qt::CaseInsensitive))
        return svg_from_file(relative);
    const QString path = resolve(relative);
    if (path.isEmpty()) {
        qWarning().noquote() << "assets: missing picture" << relative;
        return {};
    }
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        qWarning().noquote() << "assets: unreadable picture" << relative << reader.errorString();
    return image;
}

QImage Assets::svg_from_text(const QByteArray& svg, double scale, QSize size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        qWarning().noquote() << "assets: unreadable vector source";
        return {};
    }
    QSize target = size;
    // A usable size wins and scale is then ignored. Otherwise a 24 x 24 view box at scale 2 gives
    // 48 x 48, with the renderer's default size standing in for an empty view box.
    if (!target.isValid() || target.isEmpty()) {
        const QSizeF natural = renderer.viewBoxF().size().isEmpty() ? QSizeF(renderer.defaultSize())
                                                                     : renderer.viewBoxF().size();
        target = (natural * scale).toSize();
    }
    // Checked before the image is allocated. A small scale can fail too: 24 at 0.01 is 0.24, which
    // rounds to 0.
    if (target.isEmpty() || target.width() > 16384 || target.height() > 16384) {
        qWarning().noquote() << "assets: vector source has no usable size";
        return {};
    }
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the drawing leaves gaps.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    return image;
}

QImage Assets::svg_from_file(const QString& relative, double scale, QSize size)
{
    bool ok = false;
    const QByteArray text = read(relative, &ok);
    if (!ok) {
        qWarning().noquote() << "assets: missing vector source" << relative;
        return {};
    }
    return svg_from_text(text, scale, size);
}
