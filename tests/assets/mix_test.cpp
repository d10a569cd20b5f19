// The mix as a player hears it on a handheld's, a phone's or a laptop's
// small speaker: where the music's energy lies, how loud each loop and each
// effect sounds (A-weighted, over the spectrum), and whether the effects are
// clean: the death sound in the middle of the band and free of an offset,
// and no effect folding partials back from above the mixer's top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kEffects = {"get_item.wav", "use_item.wav", "win.wav", "death.wav"};
const std::vector<std::string> kMusic = {"level1.wav", "level2.wav", "level3.wav", "level4.wav",
                                         "level5.wav", "level6.wav", "level7.wav"};

constexpr double kRate = 22050.0;
constexpr double kPi = 3.14159265358979323846;

// The samples of a canonical 44-byte-header WAV, full scale 1 (the format
// is checked in sounds_test.cpp).
std::vector<double> read_samples(const std::string& name)
{
    std::ifstream in(std::string(GAPRUNNER_DATA_DIR) + "/" + name, std::ios::binary);
    const std::vector<unsigned char> b(std::istreambuf_iterator<char>(in), {});
    std::vector<double> s;
    for (size_t at = 44; at + 1 < b.size(); at += 2)
        s.push_back(static_cast<int16_t>(b[at] | b[at + 1] << 8) / 32768.0);
    return s;
}

std::string stem(const std::string& file)
{
    return file.substr(0, file.find('.'));
}

// In-place radix-2 FFT; the length is a power of two.
void fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// The power of one block at each frequency from 0 to half the rate (n/2 + 1
// bins), each bin counted once for its two sides, scaled so that the bins
// add up to the block's sum of squares (Parseval).
std::vector<double> power_spectrum(const std::vector<double>& block, size_t n)
{
    std::vector<std::complex<double>> a(n, 0.0);
    for (size_t i = 0; i < block.size() && i < n; ++i)
        a[i] = block[i];
    fft(a);
    std::vector<double> p(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k)
        p[k] = std::norm(a[k]) * (k == 0 || k == n / 2 ? 1.0 : 2.0) / static_cast<double>(n);
    return p;
}

double bin_hz(size_t k, size_t n)
{
    return static_cast<double>(k) * kRate / static_cast<double>(n);
}

// The A-weighting of IEC 61672 as a power gain: 0 dB at 1 kHz.
double a_weight(double hz)
{
    const double f2 = hz * hz;
    const double ra = 12194.0 * 12194.0 * f2 * f2 /
                      ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                       (f2 + 12194.0 * 12194.0));
    return ra * ra * std::pow(10.0, 2.0 / 10.0);
}

// The mean square of samples [from, to), each frequency weighted by
// `weight` (a power gain): blocks of 8192 samples, each one's spectrum
// summed, so that a weight of 1 gives back exactly the plain mean square.
constexpr size_t kBlock = 8192;

double weighted_mean_square(const std::vector<double>& s, size_t from, size_t to,
                            const std::function<double(double)>& weight)
{
    std::vector<double> w(kBlock / 2 + 1);
    for (size_t k = 0; k < w.size(); ++k)
        w[k] = weight(bin_hz(k, kBlock));
    double sum = 0.0;
    for (size_t at = from; at < to; at += kBlock) {
        const std::vector<double> block(s.begin() + static_cast<long>(at),
                                        s.begin() + static_cast<long>(std::min(to, at + kBlock)));
        const std::vector<double> p = power_spectrum(block, kBlock);
        for (size_t k = 0; k < p.size(); ++k)
            sum += p[k] * w[k];
    }
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

double db(double power)
{
    return 10.0 * std::log10(std::max(power, 1e-30));
}

// A-weighted level in dB against full scale, over samples [from, to).
double loudness(const std::vector<double>& s, size_t from, size_t to)
{
    return db(weighted_mean_square(s, from, to, a_weight));
}

double loudness(const std::vector<double>& s)
{
    return loudness(s, 0, s.size());
}

double median_loop_loudness()
{
    std::vector<double> levels;
    for (const std::string& m : kMusic)
        levels.push_back(loudness(read_samples(m)));
    std::sort(levels.begin(), levels.end());
    return levels[levels.size() / 2];
}

double share_between(const std::vector<double>& s, double low_hz, double high_hz)
{
    const double in = weighted_mean_square(s, 0, s.size(), [&](double f) { return f >= low_hz && f < high_hz; });
    const double all = weighted_mean_square(s, 0, s.size(), [](double) { return 1.0; });
    return all > 0.0 ? in / all : 0.0;
}

// ---------------------------------------------------------------- the loops

class LoopSpectrum : public testing::TestWithParam<std::string> {};

// A small speaker barely moves below 300 Hz: what lies there is lost, and a
// loop that keeps its weight there sounds thin and quiet on it.
TEST_P(LoopSpectrum, KeepsAtMostFortyPercentOfItsEnergyBelow300Hz)
{
    const std::vector<double> s = read_samples(GetParam());
    ASSERT_GT(s.size(), kBlock);
    const double low = share_between(s, 0.0, 300.0);
    std::printf("[ spectrum ] %s: %.0f%% below 300 Hz, %.0f%% from 400 Hz to 4 kHz\n", GetParam().c_str(),
                100.0 * low, 100.0 * share_between(s, 400.0, 4000.0));
    EXPECT_LE(low, 0.40);
}

INSTANTIATE_TEST_SUITE_P(Sounds, LoopSpectrum, testing::ValuesIn(kMusic),
                         [](const testing::TestParamInfo<std::string>& info) { return stem(info.param); });

TEST(LoopLoudness, SevenLoopsWithinTwoDbAOfEachOther)
{
    std::vector<double> levels;
    for (const std::string& m : kMusic) {
        const std::vector<double> s = read_samples(m);
        ASSERT_GT(s.size(), kBlock) << m;
        levels.push_back(loudness(s));
        std::printf("[ loudness ] %s: %.1f dB(A) FS\n", m.c_str(), levels.back());
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LE(*loudest - *quietest, 2.0) << "loudest " << kMusic[static_cast<size_t>(loudest - levels.begin())]
                                         << ", quietest " << kMusic[static_cast<size_t>(quietest - levels.begin())];
}

// -------------------------------------------------------------- the effects

class EffectMix : public testing::TestWithParam<std::string> {};

// Over its first 0.3 s an effect must be heard over any music, and not
// startle: 2 to 6 dB(A) over the median loop.
TEST_P(EffectMix, StandsTwoToSixDbAOverTheMedianLoop)
{
    const std::vector<double> s = read_samples(GetParam());
    ASSERT_FALSE(s.empty());
    const size_t window = static_cast<size_t>(0.3 * kRate);
    // Over the window, whatever part of it the effect fills.
    const double level =
        db(weighted_mean_square(s, 0, std::min(window, s.size()), a_weight) *
           static_cast<double>(std::min(window, s.size())) / static_cast<double>(window));
    const double over = level - median_loop_loudness();
    std::printf("[ level    ] %s: %+.1f dB(A) over the median loop\n", GetParam().c_str(), over);
    EXPECT_GE(over, 2.0);
    EXPECT_LE(over, 6.0);
}

// An offset is a silent push of the speaker's cone: it costs headroom and
// thumps at the sound's start and end.
TEST_P(EffectMix, HasNoDcOffset)
{
    const std::vector<double> s = read_samples(GetParam());
    ASSERT_FALSE(s.empty());
    double sum = 0.0, squares = 0.0;
    for (double x : s) {
        sum += x;
        squares += x * x;
    }
    const double mean = sum / static_cast<double>(s.size());
    const double level = std::sqrt(squares / static_cast<double>(s.size()));
    std::printf("[ offset   ] %s: %.4f%% of full scale, %.2f%% of its RMS\n", GetParam().c_str(), 100.0 * mean,
                100.0 * mean / level);
    EXPECT_LE(std::fabs(mean), 0.001 * level) << "an offset of " << mean << " against an RMS of " << level;
}

// What an effect holds above 7 kHz must be its own partials: the harmonics
// of the tones it plays. A partial above the mixer's top folds back to a
// wrong frequency and gives the sound a metallic edge; so does hiss.
//
// Each short frame's tones are its prominent peaks from 100 Hz to 3.5 kHz
// (their frequency refined between bins). A bin above 7 kHz is explained
// when it lies within reach of a harmonic of one of them: two bins, and as
// far again as the tone's own peak is wider than a steady tone's, times the
// harmonic's number (a gliding tone's harmonics spread in proportion).
constexpr size_t kFrame = 1024;

double unexplained_share_above_7khz(const std::vector<double>& s)
{
    std::vector<double> hann(kFrame);
    for (size_t i = 0; i < kFrame; ++i)
        hann[i] = 0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(kFrame));
    const size_t lo = static_cast<size_t>(std::ceil(100.0 / kRate * kFrame));
    const size_t hi = static_cast<size_t>(3500.0 / kRate * kFrame);
    const size_t top = static_cast<size_t>(std::ceil(7000.0 / kRate * kFrame));
    double total = 0.0, unexplained = 0.0;
    for (size_t at = 0; at + kFrame <= s.size() + kFrame / 2; at += kFrame / 2) {
        std::vector<double> frame(kFrame, 0.0);
        for (size_t i = 0; i < kFrame && at + i < s.size(); ++i)
            frame[i] = s[at + i] * hann[i];
        const std::vector<double> p = power_spectrum(frame, kFrame);
        for (double x : p)
            total += x;
        // The frame's tones: local peaks 15 dB over the median of the band,
        // and no more than 40 dB under the strongest.
        std::vector<double> band(p.begin() + static_cast<long>(lo), p.begin() + static_cast<long>(hi));
        std::nth_element(band.begin(), band.begin() + static_cast<long>(band.size() / 2), band.end());
        const double floor = band[band.size() / 2] * std::pow(10.0, 1.5);
        const double strongest = *std::max_element(p.begin() + static_cast<long>(lo), p.begin() + static_cast<long>(hi));
        struct Tone {
            double bin, spread;
        };
        std::vector<Tone> tones;
        for (size_t k = lo; k < hi; ++k) {
            if (p[k] < p[k - 1] || p[k] < p[k + 1] || p[k] < floor || p[k] < strongest * 1e-4)
                continue;
            const double a = std::log(p[k - 1] + 1e-30), b = std::log(p[k] + 1e-30), c = std::log(p[k + 1] + 1e-30);
            const double shift = a - 2.0 * b + c < 0.0 ? 0.5 * (a - c) / (a - 2.0 * b + c) : 0.0;
            size_t left = k, right = k;
            while (left > 1 && p[left - 1] >= p[k] / 4.0)
                --left;
            while (right + 1 < p.size() && p[right + 1] >= p[k] / 4.0)
                ++right;
            // A steady tone's peak under the Hann window is two bins wide at -6 dB.
            const double spread = std::max(0.0, (static_cast<double>(right - left + 1) - 2.0) / 2.0);
            tones.push_back({static_cast<double>(k) + shift, spread});
        }
        for (size_t k = top; k < p.size(); ++k) {
            bool explained = false;
            for (const Tone& t : tones) {
                const double m = std::round(static_cast<double>(k) / t.bin);
                if (m >= 1.0 && std::fabs(static_cast<double>(k) - m * t.bin) <= 2.0 + m * t.spread)
                    explained = true;
            }
            if (!explained)
                unexplained += p[k];
        }
    }
    return total > 0.0 ? unexplained / total : 0.0;
}

TEST_P(EffectMix, HoldsNothingAbove7kHzButItsOwnPartials)
{
    const std::vector<double> s = read_samples(GetParam());
    ASSERT_GT(s.size(), kFrame);
    const double share = unexplained_share_above_7khz(s);
    std::printf("[ aliasing ] %s: %.1f dB of its energy above 7 kHz is not its partials\n", GetParam().c_str(),
                db(share));
    EXPECT_LE(db(share), -40.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EffectMix, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<std::string>& info) { return stem(info.param); });

// The sound that matters most must be heard on the smallest speaker: its
// weight in the middle of the band, where such a speaker plays loudest.
TEST(DeathSound, CarriesItsWeightFrom500HzTo3kHz)
{
    const std::vector<double> s = read_samples("death.wav");
    ASSERT_GT(s.size(), kBlock);
    const double all = weighted_mean_square(s, 0, s.size(), [](double) { return 1.0; });
    const double moment = weighted_mean_square(s, 0, s.size(), [](double f) { return f; });
    const double centroid = moment / all;
    const double middle = share_between(s, 500.0, 3000.0);
    const double low = share_between(s, 0.0, 300.0);
    std::printf("[ death    ] centroid %.0f Hz, %.0f%% from 500 Hz to 3 kHz, %.0f%% below 300 Hz\n", centroid,
                100.0 * middle, 100.0 * low);
    EXPECT_GE(centroid, 700.0);
    EXPECT_GE(middle, 0.5);
}

}  // namespace
