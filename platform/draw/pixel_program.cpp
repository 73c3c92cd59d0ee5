/*
 * Shades an image pixel by pixel with a supplied function and keeps the results in one cache
 * shared by the whole process. Both ways to run a program lead to the same routine, which builds a
 * byte key, looks it up, and on a miss shades the rows in bands and stores the picture. The cache
 * mutex is held for the lookup and for the insert but not for the shading, so two threads that
 * miss on the same key both do the work and the later insert replaces the earlier.
 */
#include "platform/draw/pixel_program.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
constexpr int ROWS_PER_TASK = 16;
// Below this many pixels the threads cost more than they save.
constexpr qsizetype PARALLEL_PIXELS = 128 * 128;

// Costs are counted in KiB, so the limit of 64 MiB becomes 65536.
struct Cache {
    QMutex lock;
    QCache<QByteArray, QImage> images{int(PixelProgram::CACHE_BYTES / 1024)};
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// A copied program keeps its number, and so shares cached results with the one it was copied from.
std::atomic<quint64> next_identity{1};

// Zero alpha returns early because it would divide by zero. Otherwise a stored red of 64 at alpha
// 128 becomes 0.5.
MeshColor unpremultiplied(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    if (alpha == 0)
        return {0, 0, 0, 0};
    const float scale = 1.0f / float(alpha);
    return {float(qRed(pixel)) * scale, float(qGreen(pixel)) * scale, float(qBlue(pixel)) * scale,
            float(alpha) / 255.0f};
}

// Clamping comes before the multiplication, so no colour byte exceeds alpha, as the premultiplied
// format demands: red 1 at alpha 0.5 gives 128 for both.
QRgb premultiplied(MeshColor color)
{
    const auto unit = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    const float alpha = unit(color.a);
    const auto byte = [](float value) { return int(value * 255.0f + 0.5f); };
    return qRgba(byte(unit(color.r) * alpha), byte(unit(color.g) * alpha), byte(unit(color.b) * alpha), byte(alpha));
}

qsizetype cost_of(const QImage& image) { return std::max<qsizetype>(1, image.sizeInBytes() / 1024); }
}

PixelProgram::PixelProgram(QString name, Function function)
    : m_name(std::move(name))
    , m_function(std::move(function))
    , m_identity(next_identity++)
{
}

QImage PixelProgram::run(const QImage& source, std::span<const float> parameters) const
{
    // compute() takes a null source to mean no picture at all, so a null picture has to stop here.
    if (source.isNull())
        return {};
    return compute(source, source.size(), parameters);
}

QImage PixelProgram::run(QSize size, std::span<const float> parameters) const
{
    return compute({}, size, parameters);
}

// The key is 24 fixed bytes followed by four per parameter. Parameters are compared bit for bit,
// so 0.0 and -0.0 make different keys.
QByteArray PixelProgram::cache_key(const QImage& source, QSize size, std::span<const float> parameters) const
{
    QByteArray key;
    const qint64 picture = source.isNull() ? 0 : source.cacheKey();
    const int sides[2] = {size.width(), size.height()};
    key.append(reinterpret_cast<const char*>(&m_identity), sizeof m_identity);
    key.append(reinterpret_cast<const char*>(&picture), sizeof picture);
    key.append(reinterpret_cast<const char*>(sides), sizeof sides);
    key.append(reinterpret_cast<const char*>(parameters.data()), qsizetype(parameters.size_bytes()));
    return key;
}

QImage PixelProgram::compute(const QImage& source, QSize size, std::span<const float> parameters) const
{
    if (!m_function || size.isEmpty() || size.width() > MAX_SIDE || size.height() > MAX_SIDE)
        return {};
    const QByteArray key = cache_key(source, size, parameters);
    {
        // The found pointer is good only while the lock is held, since an insert elsewhere may
        // evict it; the image is therefore returned by value.
        QMutexLocker locked(&cache().lock);
        if (const QImage* found = cache().images.object(key))
            return *found;
    }

    const QImage input = source.isNull() ? QImage() : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage output(size, QImage::Format_ARGB32_Premultiplied);
    if (output.isNull())
        return {};
    const std::vector<float> values(parameters.begin(), parameters.end());
    const float width = float(size.width()), height = float(size.height());
    // Rows are written through one pointer taken before the threads start, so no task detaches the image.
    uchar* const bits = output.bits();
    const qsizetype stride = output.bytesPerLine();
    const auto shade_rows = [&](int first_row) {
        const int end = std::min(first_row + ROWS_PER_TASK, size.height());
        for (int y = first_row; y < end; ++y) {
            const auto* in = input.isNull() ? nullptr : reinterpret_cast<const QRgb*>(input.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(bits + stride * y);
            const float v = (float(y) + 0.5f) / height;
            for (int x = 0; x < size.width(); ++x) {
                const MeshColor colour = in ? unpremultiplied(in[x]) : MeshColor{0, 0, 0, 0};
                out[x] = premultiplied(m_function((float(x) + 0.5f) / width, v, colour, values));
            }
        }
    };
    std::vector<int> bands;
    for (int y = 0; y < size.height(); y += ROWS_PER_TASK)
        bands.push_back(y);
    // blockingMap returns only when each band is done, so the lambda may hold references to
    // locals.
    if (qsizetype(size.width()) * size.height() >= PARALLEL_PIXELS)
        QtConcurrent::blockingMap(bands, shade_rows);
    else
        std::for_each(bands.begin(), bands.end(), shade_rows);

    QMutexLocker locked(&cache().lock);
    // The cache owns the new handle, which shares its pixels with the returned one. QCache deletes
    // at once an entry that costs more than the whole limit; the caller still gets the picture.
    cache().images.insert(key, new QImage(output), int(cost_of(output)));
    return output;
}

int PixelProgram::cached_count()
{
    QMutexLocker locked(&cache().lock);
    return int(cache().images.count());
}

void PixelProgram::clear_cache()
{
    QMutexLocker locked(&cache().lock);
    cache().images.clear();
}
