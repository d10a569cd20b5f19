// The course's own generator draws exactly what the console's C library
// draws from the same seed: the same course on every platform, and the
// traces of the desktop unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "random.h"

namespace {

// Seeds at the edges of the generator's arithmetic: 0 (taken as 1), the
// smallest, the modulus of the seeding generator and its neighbours, the
// signed 32-bit limits, seeds that are negative as signed numbers, and the
// clock readings the game reseeds with.
const std::vector<unsigned> edge_seeds = {
    0u,          1u,          2u,          3u,          16807u,      127773u,
    127774u,     2147483646u, 2147483647u, 2147483648u, 2147483649u, 3000000000u,
    4294967294u, 4294967295u, 16u,         1000u,       60000u,      86400000u,
};

TEST(CourseRandom, StartsAsTheLibraryFamousSequenceOfSeedOne)
{
    // rand() after srandom(1), which glibc also gives without any seed.
    RandomSequence r(1);
    EXPECT_EQ(r.next(), 1804289383);
    EXPECT_EQ(r.next(), 846930886);
    EXPECT_EQ(r.next(), 1681692777);
    EXPECT_EQ(r.next(), 1714636915);
    EXPECT_EQ(r.next(), 1957747793);
}

TEST(CourseRandom, SeedZeroCountsAsOne)
{
    RandomSequence zero(0);
    RandomSequence one(1);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(zero.next(), one.next()) << "draw " << i;
}

TEST(CourseRandom, ReseedingRestartsTheSequence)
{
    RandomSequence r(4242);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(r.next());
    r.seed_with(99);
    r.next();
    r.seed_with(4242);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(r.next(), first[i]) << "draw " << i;
}

TEST(CourseRandom, GlobalSequenceFollowsItsSeed)
{
    seed_random(2026);
    RandomSequence expected(2026);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(next_random(), expected.next()) << "draw " << i;
}

#ifdef __GLIBC__
// Against the host's own library, where that is glibc: random() and rand()
// share one state there, so both are compared, drawn alternately.
TEST(CourseRandom, DrawsWhatGlibcDrawsForEdgeSeeds)
{
    for (unsigned seed : edge_seeds) {
        RandomSequence r(seed);
        srandom(seed);
        for (int i = 0; i < 5000; ++i) {
            const int expected = (i % 2) ? std::rand() : static_cast<int>(random());
            ASSERT_EQ(r.next(), expected) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(CourseRandom, DrawsWhatGlibcDrawsForManySeeds)
{
    // Seeds spread over the whole unsigned range by a multiplicative step,
    // and every clock reading of the first two seconds of a game.
    std::vector<unsigned> seeds;
    uint32_t s = 1;
    for (int i = 0; i < 2000; ++i) {
        s = s * 2654435761u + 12345u;
        seeds.push_back(s);
    }
    for (unsigned ms = 0; ms < 2000; ++ms)
        seeds.push_back(ms);
    for (unsigned seed : seeds) {
        RandomSequence r(seed);
        srandom(seed);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(r.next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}

TEST(CourseRandom, DrawsWhatGlibcDrawsOverALongRun)
{
    RandomSequence r(123456789u);
    srandom(123456789u);
    for (int i = 0; i < 1000000; ++i)
        ASSERT_EQ(r.next(), std::rand()) << "draw " << i;
}

// The course's generator has a state of its own: drawing from the C
// library in between changes nothing in the course's sequence.
TEST(CourseRandom, IsIndependentOfTheLibraryState)
{
    seed_random(7);
    RandomSequence expected(7);
    srandom(1234);
    for (int i = 0; i < 100; ++i) {
        std::rand();
        ASSERT_EQ(next_random(), expected.next()) << "draw " << i;
    }
}
#endif

} // namespace
