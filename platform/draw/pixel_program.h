#pragma once

#include "platform/draw/mesh_color.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <span>
#include <vector>

// Where a GPU would run a fragment shader: a pure function of the pixel's
// place (u, v in 0..1, pixel centres), the source colour there (straight
// alpha) and a list of parameters, run over a whole image with rows spread
// over the worker threads. Results are cached by program, source picture,
// size and parameters, so a program that is asked the same again costs a lookup.
// The function must be pure and safe to call from several threads at once.
// Programs are meant to live for the whole run (a static per effect): the cache
// knows a program by its identity, not its name.
class PixelProgram {
public:
    using Function = std::function<MeshColor(float u, float v, MeshColor source, std::span<const float> parameters)>;

    PixelProgram(QString name, Function function);

    const QString& name() const { return m_name; }

    // Over a picture: the result has its size, in ARGB32 premultiplied.
    QImage run(const QImage& source, std::span<const float> parameters = {}) const;
    // From nothing: the source colour is transparent black.
    QImage run(QSize size, std::span<const float> parameters = {}) const;

    static int cached_count();
    static void clear_cache();
    // The cache holds at most this many bytes of results; the least recently used go first.
    static constexpr qsizetype CACHE_BYTES = 64 * 1024 * 1024;
    static constexpr int MAX_SIDE = 8192;

private:
    QImage compute(const QImage& source, QSize size, std::span<const float> parameters) const;
    QByteArray cache_key(const QImage& source, QSize size, std::span<const float> parameters) const;

    QString m_name;
    Function m_function;
    quint64 m_identity;
};
