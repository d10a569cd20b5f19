// The generated sound effects and level music, as the game's mixer will
// take them: the WAV format it is opened with, lengths, levels, and loops
// that join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kEffects = {"get_item.wav", "use_item.wav", "win.wav", "death.wav"};
const std::vector<std::string> kMusic = {"level1.wav", "level2.wav", "level3.wav", "level4.wav",
                                         "level5.wav", "level6.wav", "level7.wav"};

constexpr int kRate = 22050;
constexpr int kMinusOneDbfs = 29204;  // 32767 * 10^(-1/20)

std::vector<std::string> all_sounds()
{
    std::vector<std::string> all = kEffects;
    all.insert(all.end(), kMusic.begin(), kMusic.end());
    return all;
}

uint32_t u32(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t u16(const std::vector<unsigned char>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

std::string tag(const std::vector<unsigned char>& b, size_t at)
{
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

std::vector<unsigned char> read_file(const std::string& name)
{
    std::ifstream in(std::string(GAPRUNNER_DATA_DIR) + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The samples of a canonical 44-byte-header WAV (the format itself is
// checked by the WavFormat tests).
std::vector<int16_t> read_samples(const std::string& name)
{
    const std::vector<unsigned char> bytes = read_file(name);
    std::vector<int16_t> samples;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2)
        samples.push_back(static_cast<int16_t>(u16(bytes, at)));
    return samples;
}

double rms(const std::vector<int16_t>& s, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

double rms(const std::vector<int16_t>& s)
{
    return rms(s, 0, s.size());
}

double dbfs(double level)
{
    return 20.0 * std::log10(std::max(level, 1e-9) / 32767.0);
}

int peak(const std::vector<int16_t>& s)
{
    int p = 0;
    for (int16_t x : s)
        p = std::max(p, std::abs(static_cast<int>(x)));
    return p;
}

double seconds(const std::vector<int16_t>& s)
{
    return static_cast<double>(s.size()) / kRate;
}

class WavFormat : public testing::TestWithParam<std::string> {};

TEST_P(WavFormat, IsMono16BitPcmAtTheMixerRateWithACanonicalHeader)
{
    const std::vector<unsigned char> b = read_file(GetParam());
    ASSERT_GE(b.size(), 46u) << "missing or truncated";
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(u32(b, 4), b.size() - 8) << "RIFF size";
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(u32(b, 16), 16u) << "format chunk size";
    EXPECT_EQ(u16(b, 20), 1) << "PCM";
    EXPECT_EQ(u16(b, 22), 1) << "channels";
    EXPECT_EQ(u32(b, 24), static_cast<uint32_t>(kRate)) << "sample rate";
    EXPECT_EQ(u32(b, 28), static_cast<uint32_t>(2 * kRate)) << "byte rate";
    EXPECT_EQ(u16(b, 32), 2) << "block align";
    EXPECT_EQ(u16(b, 34), 16) << "bits per sample";
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(u32(b, 40), b.size() - 44) << "data size against the file size";
}

TEST_P(WavFormat, PeaksStayBelowMinusOneDbfs)
{
    const std::vector<int16_t> s = read_samples(GetParam());
    ASSERT_FALSE(s.empty());
    EXPECT_LE(peak(s), kMinusOneDbfs);
    EXPECT_GT(peak(s), kMinusOneDbfs / 4) << "far too quiet";
}

INSTANTIATE_TEST_SUITE_P(Sounds, WavFormat, testing::ValuesIn(all_sounds()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

class SoundEffect : public testing::TestWithParam<std::string> {};

TEST_P(SoundEffect, IsShortAndStartsAtOnce)
{
    const std::vector<int16_t> s = read_samples(GetParam());
    ASSERT_FALSE(s.empty());
    EXPECT_LT(seconds(s), 2.0);
    // The effect marks a moment in the game: its sound must be there
    // within a few milliseconds, not after a gap.
    const int audible = peak(s) / 10;
    const size_t first = static_cast<size_t>(
        std::find_if(s.begin(), s.end(), [&](int16_t x) { return std::abs(static_cast<int>(x)) >= audible; }) -
        s.begin());
    EXPECT_LT(first, static_cast<size_t>(kRate * 5 / 1000)) << "first loud sample at " << first;
}

TEST_P(SoundEffect, EndsInSilence)
{
    const std::vector<int16_t> s = read_samples(GetParam());
    ASSERT_FALSE(s.empty());
    // A sound cut off short ends with a click.
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 100);
    EXPECT_LT(rms(s, s.size() - s.size() / 50, s.size()), 100.0) << "still sounding in its last 2%";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundEffect, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

class Music : public testing::TestWithParam<std::string> {};

// A story level lasts up to a minute and an arcade game for minutes: the
// loop must not turn over within a level, and rarely in a game.
TEST_P(Music, LoopsForSeventyFiveSecondsToTwoMinutes)
{
    const std::vector<int16_t> s = read_samples(GetParam());
    std::printf("[ length   ] %s: %.1f s\n", GetParam().c_str(), seconds(s));
    EXPECT_GE(seconds(s), 75.0);
    EXPECT_LE(seconds(s), 120.0);
}

// The sizes of the piece's sample-to-sample steps, smallest first.
std::vector<int> sorted_steps(const std::vector<int16_t>& s)
{
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    return steps;
}

TEST_P(Music, LoopSeamIsNoLargerThanTheStepsInsideThePiece)
{
    const std::vector<int16_t> s = read_samples(GetParam());
    ASSERT_GT(s.size(), 1000u);
    const std::vector<int> steps = sorted_steps(s);
    const int typical = steps[steps.size() * 99 / 100];
    const int seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, typical) << "the loop jumps from " << s.back() << " to " << s.front();
}

// The loop's join, measured against the loop's own steps: the share of its
// sample-to-sample steps that are smaller than the jump from its last
// sample back to its first. A seamless loop joins like any ordinary step,
// no larger than the middle one.
TEST_P(Music, LoopJoinsNoHarderThanItsMedianStep)
{
    const std::vector<int16_t> s = read_samples(GetParam());
    ASSERT_GT(s.size(), 1000u);
    const std::vector<int> steps = sorted_steps(s);
    const int seam = std::abs(s.front() - s.back());
    const double below = static_cast<double>(std::lower_bound(steps.begin(), steps.end(), seam) - steps.begin()) /
                         static_cast<double>(steps.size());
    std::printf("[ loop     ] %s: joins with a step of %.3f, larger than %.1f%% of its steps\n", GetParam().c_str(),
                seam / 32768.0, 100.0 * below);
    EXPECT_LE(seam, steps[steps.size() / 2]) << "the loop jumps from " << s.back() << " to " << s.front();
}

TEST_P(Music, IsLoudAndNeverDropsOut)
{
    const std::vector<int16_t> s = read_samples(GetParam());
    ASSERT_FALSE(s.empty());
    const double level = dbfs(rms(s));
    EXPECT_GE(level, -18.0);
    EXPECT_LE(level, -10.0);
    // A missing section or a broken part would leave a silent hole: every
    // second of the loop carries sound.
    for (size_t from = 0; from + kRate <= s.size(); from += kRate)
        EXPECT_GT(dbfs(rms(s, from, from + kRate)), -35.0) << "near silence at " << from / kRate << " s";
}

TEST_P(Music, HoldsItsOwnAgainstTheEffects)
{
    // At the mixer's full volume an effect must not bury the music.
    const double music = rms(read_samples(GetParam()));
    for (const std::string& effect : kEffects)
        EXPECT_GT(dbfs(music), dbfs(rms(read_samples(effect))) - 6.0) << effect;
}

INSTANTIATE_TEST_SUITE_P(Sounds, Music, testing::ValuesIn(kMusic),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

// The game's mixer adds every playing effect to the music at full volume
// (volume 128 of 128 on every channel and on the music) and clips the sum to
// 16 bits. An effect can start anywhere in the looping music, so every
// offset counts: over all of them together, effect sample i lands on every
// music sample exactly once. The clipped samples over every offset are
// therefore the pairs (effect sample, music sample) whose sum leaves the
// range, counted here exactly with the music's samples sorted.
struct Mix {
    std::string effect, music;
};

std::ostream& operator<<(std::ostream& os, const Mix& m) { return os << m.effect << " over " << m.music; }

std::vector<Mix> every_mix()
{
    std::vector<Mix> all;
    for (const std::string& e : kEffects)
        for (const std::string& m : kMusic)
            all.push_back({e, m});
    return all;
}

class EffectOverMusic : public testing::TestWithParam<Mix> {};

TEST_P(EffectOverMusic, NeverClipsAtAnyOffset)
{
    const std::vector<int16_t> effect = read_samples(GetParam().effect);
    std::vector<int16_t> music = read_samples(GetParam().music);
    ASSERT_FALSE(effect.empty());
    ASSERT_FALSE(music.empty());
    std::sort(music.begin(), music.end());
    unsigned long long clipped = 0;
    for (int16_t e : effect) {
        // Music samples m with e + m > 32767, and with e + m < -32768.
        clipped += static_cast<unsigned long long>(
            music.end() - std::upper_bound(music.begin(), music.end(), 32767 - e));
        clipped += static_cast<unsigned long long>(
            std::lower_bound(music.begin(), music.end(), -32768 - e) - music.begin());
    }
    const double mixed = static_cast<double>(effect.size()) * static_cast<double>(music.size());
    EXPECT_EQ(clipped, 0u) << GetParam() << ": " << 100.0 * static_cast<double>(clipped) / mixed
                           << "% of the mixed samples clip";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EffectOverMusic, testing::ValuesIn(every_mix()),
                         [](const testing::TestParamInfo<Mix>& info) {
                             return info.param.effect.substr(0, info.param.effect.find('.')) + "_over_" +
                                    info.param.music.substr(0, info.param.music.find('.'));
                         });

// An effect must stand out of the music it plays over: how much it lifts
// the mix's loudness over its first 0.3 s, on average over every place in
// the music where it can start (where the cross terms of music and effect
// cancel out): 10 log10 of (music power + effect power) over music power.
constexpr double kLiftWindow = 0.3;
constexpr double kLeastLiftDb = 5.0;

TEST_P(EffectOverMusic, LiftsTheMixClearlyOverItsFirstThirdOfASecond)
{
    const std::vector<int16_t> effect = read_samples(GetParam().effect);
    const std::vector<int16_t> music = read_samples(GetParam().music);
    ASSERT_FALSE(effect.empty());
    ASSERT_FALSE(music.empty());
    const size_t window = static_cast<size_t>(kLiftWindow * kRate);
    const double e = rms(effect, 0, std::min(window, effect.size())) *
                     std::sqrt(static_cast<double>(std::min(window, effect.size())) / window);
    const double m = rms(music);
    const double lift = 10.0 * std::log10((m * m + e * e) / (m * m));
    std::printf("[ lift     ] %s over %s: %+.1f dB\n", GetParam().effect.c_str(), GetParam().music.c_str(), lift);
    EXPECT_GE(lift, kLeastLiftDb) << GetParam() << " is lost in the music";
}

TEST(MusicThemes, EachLevelHasItsOwnTune)
{
    std::vector<std::vector<int16_t>> music;
    for (const std::string& name : kMusic)
        music.push_back(read_samples(name));
    for (size_t a = 0; a < music.size(); ++a) {
        for (size_t b = a + 1; b < music.size(); ++b) {
            // Correlation of the first 10 seconds: a copy, or the same tune
            // with another gain, comes out near 1.
            const size_t n = std::min({music[a].size(), music[b].size(), static_cast<size_t>(10 * kRate)});
            double ab = 0.0, aa = 0.0, bb = 0.0;
            for (size_t i = 0; i < n; ++i) {
                ab += static_cast<double>(music[a][i]) * music[b][i];
                aa += static_cast<double>(music[a][i]) * music[a][i];
                bb += static_cast<double>(music[b][i]) * music[b][i];
            }
            EXPECT_LT(std::fabs(ab) / std::sqrt(aa * bb + 1.0), 0.5) << kMusic[a] << " against " << kMusic[b];
        }
    }
}

TEST(SoundFiles, TakeUnderFortyMebibytes)
{
    size_t total = 0;
    for (const std::string& name : all_sounds())
        total += read_file(name).size();
    std::printf("[ size     ] the sounds take %zu bytes\n", total);
    EXPECT_LT(total, 40u * 1024u * 1024u);
}

}  // namespace
