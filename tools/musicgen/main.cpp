// Writes the story music loop: a santur-like melody in a Shur-like mode on D,
// over a soft drone and a quiet frame-drum pulse, in 6/8.
//
// Everything is rendered into a circular buffer (a note that rings past the
// end carries on at the start) and every sustained oscillator makes a whole
// number of cycles over the loop, so the track loops without a seam. The
// output is fixed by the code and its seeds: every run writes the same file.
//
//   musicgen <out.wav> [melody|bass|drone|drum]   (one part alone, to tune it)

#include "platform/audio/audio_clip.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double EIGHTH = 0.3;
constexpr int BAR_EIGHTHS = 6;
constexpr int BARS = 16;
constexpr double LOOP_SECONDS = EIGHTH * BAR_EIGHTHS * BARS;
constexpr double TAU = 6.283185307179586;
constexpr double TONIC = 293.665; // D4
constexpr double MASTER_GAIN = 0.75;
// Peaks are rounded off above this, so the loop sits a little louder.
constexpr double SOFT_CEILING = 0.82;

class Random {
public:
    explicit Random(unsigned seed)
        : m_engine(seed)
    {
    }
    double unit() { return double(m_engine()) / double(std::mt19937::max()); }
    double between(double low, double high) { return low + (high - low) * unit(); }

private:
    std::mt19937 m_engine;
};

class Loop {
public:
    Loop()
        : m_samples(size_t(std::lround(LOOP_SECONDS * RATE)), 0.0)
    {
    }
    size_t size() const { return m_samples.size(); }
    double& at(long index)
    {
        const long n = long(m_samples.size());
        return m_samples[size_t(((index % n) + n) % n)];
    }
    std::vector<double>& samples() { return m_samples; }

private:
    std::vector<double> m_samples;
};

// The nearest frequency that makes whole cycles over the loop.
double loop_frequency(double hz)
{
    return std::max(1.0, std::round(hz * LOOP_SECONDS)) / LOOP_SECONDS;
}

// Shur on D: the second is the half-flat koron, between E flat and E.
double degree_hz(int degree)
{
    static const double cents[] = { 0, 150, 300, 500, 700, 800, 1000 };
    const int octave = int(std::floor(degree / 7.0));
    const int step = degree - octave * 7;
    return TONIC * std::pow(2.0, (cents[step] + 1200.0 * octave) / 1200.0);
}

long sample_at(double seconds)
{
    return std::lround(seconds * RATE);
}

// One hammer stroke on a course of three slightly detuned strings.
void strike(Loop& loop, Random& random, double start, double hz, double velocity, double ring_seconds)
{
    static const double detune_cents[] = { -2.0, 0.3, 2.6 };
    constexpr int PARTIALS = 10;
    constexpr double STIFFNESS = 0.00018;
    constexpr double HAMMER_POINT = 0.12;
    const double low_rings_longer = std::pow(300.0 / hz, 0.35);
    const long first = sample_at(start);
    const long count = sample_at(ring_seconds);

    for (double cents : detune_cents) {
        const double string_hz = hz * std::pow(2.0, cents / 1200.0);
        for (int k = 1; k <= PARTIALS; ++k) {
            const double partial_hz = k * string_hz * std::sqrt(1.0 + STIFFNESS * k * k);
            if (partial_hz > RATE * 0.45)
                break;
            const double amplitude = velocity * std::abs(std::sin(M_PI * k * HAMMER_POINT)) / std::pow(k, 1.1) / 3.0;
            const double decay = (1.4 + 0.8 * std::pow(k, 1.35)) * low_rings_longer;
            const double phase = random.between(0.0, TAU);
            const double w = TAU * partial_hz / RATE;
            for (long i = 0; i < count; ++i) {
                const double t = double(i) / RATE;
                const double attack = std::min(1.0, t / 0.0015);
                loop.at(first + i) += amplitude * attack * std::exp(-decay * t) * std::sin(w * double(i) + phase);
            }
        }
    }
    // The felt of the hammer: a very short, soft knock.
    const long knock = sample_at(0.006);
    double low = 0.0;
    for (long i = 0; i < knock; ++i) {
        low += (random.between(-1.0, 1.0) - low) * 0.35;
        loop.at(first + i) += low * velocity * 0.06 * (1.0 - double(i) / double(knock));
    }
}

struct Note {
    int degree;
    int eighths;
};

// Sixteen bars of six eighths: a phrase that settles, one that rises, one that
// climbs to the upper tonic and one that walks back down to rest.
const std::vector<std::vector<Note>> MELODY = {
    { { 4, 3 }, { 3, 1 }, { 2, 2 } },
    { { 1, 2 }, { 2, 1 }, { 1, 1 }, { 0, 2 } },
    { { -1, 2 }, { 0, 1 }, { 1, 1 }, { 2, 2 } },
    { { 1, 3 }, { 0, 3 } },
    { { 2, 2 }, { 3, 1 }, { 4, 3 } },
    { { 5, 1 }, { 4, 1 }, { 3, 1 }, { 4, 3 } },
    { { 3, 2 }, { 2, 1 }, { 1, 1 }, { 2, 2 } },
    { { 2, 1 }, { 1, 1 }, { 0, 4 } },
    { { 4, 2 }, { 6, 1 }, { 7, 3 } },
    { { 6, 1 }, { 5, 1 }, { 4, 1 }, { 5, 3 } },
    { { 4, 2 }, { 3, 1 }, { 2, 1 }, { 3, 2 } },
    { { 4, 6 } },
    { { 5, 1 }, { 4, 1 }, { 3, 1 }, { 2, 1 }, { 1, 1 }, { 2, 1 } },
    { { 3, 2 }, { 2, 1 }, { 1, 3 } },
    { { 0, 2 }, { -1, 1 }, { 0, 1 }, { 1, 2 } },
    { { 0, 6 } },
};

const int BASS_ROOTS[BARS] = { 0, 0, -1, 0, 2, 3, -1, 0, 4, 3, 2, 4, 3, -1, 0, 0 };

// Long notes are held the santur way, by a soft tremolo of alternating hammers.
void play_melody_note(Loop& loop, Random& random, double start, const Note& note, bool downbeat)
{
    const double hz = degree_hz(note.degree);
    const double length = note.eighths * EIGHTH;
    const double accent = downbeat ? 1.0 : 0.85;
    strike(loop, random, start + random.between(-0.006, 0.006), hz, accent * random.between(0.9, 1.0), 3.2);
    if (note.eighths < 3)
        return;
    constexpr double TREMOLO_GAP = 1.0 / 11.0;
    const double tremolo_end = start + length - EIGHTH * 0.4;
    int stroke = 0;
    for (double t = start + EIGHTH * 0.9; t < tremolo_end; t += TREMOLO_GAP, ++stroke) {
        const double swell = std::sin(M_PI * (t - start) / length);
        const double hand = stroke % 2 == 0 ? 0.36 : 0.30;
        strike(loop, random, t + random.between(-0.004, 0.004), hz, hand * (0.6 + 0.4 * swell), 0.9);
    }
}

void render_melody(Loop& loop)
{
    Random random(1404);
    double bar_start = 0.0;
    for (const std::vector<Note>& bar : MELODY) {
        int position = 0;
        for (const Note& note : bar) {
            play_melody_note(loop, random, bar_start + position * EIGHTH, note, position % 3 == 0);
            position += note.eighths;
        }
        bar_start += BAR_EIGHTHS * EIGHTH;
    }
}

void render_bass(Loop& loop, double level)
{
    Random random(313);
    for (int bar = 0; bar < BARS; ++bar) {
        const double start = bar * BAR_EIGHTHS * EIGHTH;
        const int root = BASS_ROOTS[bar] - 7;
        strike(loop, random, start, degree_hz(root), level, 3.5);
        strike(loop, random, start + 3 * EIGHTH, degree_hz(root + 7), level * 0.55, 2.5);
        strike(loop, random, start + 5 * EIGHTH, degree_hz(root + 4), level * 0.3, 1.5);
    }
}

// Tonic and fifth held low, each a warm stack of harmonics beating gently
// against a slightly sharp twin, breathing once every two bars.
void render_drone(Loop& loop, double level)
{
    struct Voice {
        double hz;
        double weight;
    };
    const Voice voices[] = { { degree_hz(-14), 1.0 }, { degree_hz(-10), 0.55 }, { degree_hz(-7), 0.35 } };
    const double breath_hz = loop_frequency(1.0 / (2 * BAR_EIGHTHS * EIGHTH));
    for (const Voice& voice : voices) {
        for (double twin : { 0.0, 0.23 }) {
            const double hz = loop_frequency(voice.hz + twin);
            for (int k = 1; k <= 6; ++k) {
                const double amplitude = level * voice.weight / (k * k) * 0.5;
                const double w = TAU * hz * k / RATE;
                const double phase = 0.7 * k + twin;
                for (size_t i = 0; i < loop.size(); ++i) {
                    const double breath = 0.78 + 0.22 * std::sin(TAU * breath_hz * double(i) / RATE + k * 0.4);
                    loop.at(long(i)) += amplitude * breath * std::sin(w * double(i) + phase);
                }
            }
        }
    }
}

void drum_dum(Loop& loop, Random& random, double start, double velocity)
{
    const long first = sample_at(start);
    const long count = sample_at(0.6);
    double phase = 0.0;
    double low = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / RATE;
        const double hz = 68.0 + 40.0 * std::exp(-t * 30.0);
        phase += TAU * hz / RATE;
        low += (random.between(-1.0, 1.0) - low) * 0.08;
        const double body = std::sin(phase) * std::exp(-t * 7.0);
        const double skin = low * std::exp(-t * 40.0) * 0.8;
        loop.at(first + i) += velocity * std::min(1.0, t / 0.002) * (body + skin);
    }
}

// The rim stroke, with the rings inside the frame shimmering after it.
void drum_tak(Loop& loop, Random& random, double start, double velocity)
{
    const long first = sample_at(start);
    const long count = sample_at(0.35);
    double band = 0.0;
    double low = 0.0;
    double previous = 0.0;
    double shimmer = 0.0;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / RATE;
        const double white = random.between(-1.0, 1.0);
        low += (white - low) * 0.45;
        band += ((low - previous) - band) * 0.5;
        previous = low;
        shimmer += ((white - low) - shimmer) * 0.55;
        const double slap = band * std::exp(-t * 45.0) * 1.4;
        const double rings = shimmer * std::exp(-t * 13.0) * (0.6 + 0.4 * std::sin(TAU * 23.0 * t)) * 0.16;
        loop.at(first + i) += velocity * std::min(1.0, t / 0.001) * (slap + rings);
    }
}

void render_drum(Loop& loop, double level)
{
    Random random(96);
    for (int bar = 0; bar < BARS; ++bar) {
        const double start = bar * BAR_EIGHTHS * EIGHTH;
        drum_dum(loop, random, start, level);
        drum_tak(loop, random, start + 3 * EIGHTH, level * 0.55);
        drum_tak(loop, random, start + 5 * EIGHTH, level * 0.28);
        if (bar % 2 == 1)
            drum_tak(loop, random, start + 2 * EIGHTH, level * 0.22);
        if (bar % 4 == 3)
            drum_dum(loop, random, start + 4 * EIGHTH, level * 0.45);
    }
}

class Comb {
public:
    Comb(size_t length, double feedback, double damp)
        : m_buffer(length, 0.0)
        , m_feedback(feedback)
        , m_damp(damp)
    {
    }
    double process(double input)
    {
        const double out = m_buffer[m_index];
        m_store = out * (1.0 - m_damp) + m_store * m_damp;
        m_buffer[m_index] = input + m_store * m_feedback;
        m_index = (m_index + 1) % m_buffer.size();
        return out;
    }

private:
    std::vector<double> m_buffer;
    double m_feedback;
    double m_damp;
    double m_store = 0.0;
    size_t m_index = 0;
};

class Allpass {
public:
    explicit Allpass(size_t length)
        : m_buffer(length, 0.0)
    {
    }
    double process(double input)
    {
        const double delayed = m_buffer[m_index];
        const double out = delayed - input;
        m_buffer[m_index] = input + delayed * 0.5;
        m_index = (m_index + 1) % m_buffer.size();
        return out;
    }

private:
    std::vector<double> m_buffer;
    size_t m_index = 0;
};

// A small room. It runs over the loop twice and keeps the second pass, so the
// tail of the end is already ringing at the start.
void add_reverb(Loop& loop, double wet)
{
    std::vector<Comb> combs;
    for (size_t length : { 563, 601, 647, 689, 727 })
        combs.emplace_back(length, 0.8, 0.35);
    std::vector<Allpass> allpasses;
    for (size_t length : { 277, 211, 173 })
        allpasses.emplace_back(length);
    std::vector<double>& dry = loop.samples();
    std::vector<double> out(dry.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < dry.size(); ++i) {
            double sum = 0.0;
            for (Comb& comb : combs)
                sum += comb.process(dry[i] * 0.2);
            for (Allpass& allpass : allpasses)
                sum = allpass.process(sum);
            out[i] = dry[i] + sum * wet;
        }
    }
    dry = out;
}

double soft_clip(double x)
{
    return SOFT_CEILING * std::tanh(x / SOFT_CEILING);
}

// A fixed master gain rather than normalising, so a part rendered alone keeps
// the level it has in the mix.
QVector<qint16> to_pcm(const std::vector<double>& samples, double scale)
{
    double largest = 0.0;
    for (double s : samples)
        largest = std::max(largest, std::abs(soft_clip(s * scale)));
    std::printf("musicgen: peak %.3f of full scale\n", largest);
    QVector<qint16> pcm(qsizetype(samples.size()));
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[qsizetype(i)] = qint16(std::lround(std::clamp(soft_clip(samples[i] * scale), -1.0, 1.0) * 32767));
    return pcm;
}

}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: musicgen <out.wav> [melody|bass|drone|drum]\n");
        return 2;
    }
    const std::string only = argc == 3 ? argv[2] : "";
    auto wanted = [&only](const char* part) { return only.empty() || only == part; };
    Loop loop;
    if (wanted("melody"))
        render_melody(loop);
    if (wanted("bass"))
        render_bass(loop, 0.5);
    if (wanted("drone"))
        render_drone(loop, 0.065);
    if (wanted("drum"))
        render_drum(loop, 0.26);
    add_reverb(loop, 0.32);

    const AudioClip clip(to_pcm(loop.samples(), MASTER_GAIN), RATE);
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(clip.to_wav()) < 0 || !file.commit()) {
        std::fprintf(stderr, "musicgen: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("musicgen: %.1f s, %lld samples at %d Hz\n", clip.duration(), qlonglong(clip.frames()), RATE);
    return 0;
}
