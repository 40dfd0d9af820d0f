#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/art/CoveringPictures.h"
#include "platform/art/CreaturePictures.h"
#include "platform/art/MarblePictures.h"
#include "platform/art/ShotPictures.h"

namespace {

float Channel(std::uint32_t px, int shift) { return static_cast<float>((px >> shift) & 0xFFu) / 255.0f; }
float Alpha(std::uint32_t px) { return Channel(px, 24); }
float Grey(std::uint32_t px) { return 0.299f * Channel(px, 0) + 0.587f * Channel(px, 8) + 0.114f * Channel(px, 16); }

// Share of the pixels where two pictures differ clearly in a colour channel or in alpha.
float Differs(const engine::Bitmap& a, const engine::Bitmap& b) {
    int differ = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        bool clear = false;
        for (int shift : {0, 8, 16})
            clear = clear || std::fabs(Channel(a.rgba[i], shift) * Alpha(a.rgba[i]) -
                                       Channel(b.rgba[i], shift) * Alpha(b.rgba[i])) > 0.1f;
        if (clear || std::fabs(Alpha(a.rgba[i]) - Alpha(b.rgba[i])) > 0.1f) ++differ;
    }
    return static_cast<float>(differ) / static_cast<float>(a.rgba.size());
}

// The bright part of a symbol seen in greyscale: what a colour-blind player reads.
std::vector<bool> BrightMask(const engine::Bitmap& b) {
    std::vector<bool> mask(b.rgba.size());
    for (std::size_t i = 0; i < b.rgba.size(); ++i) mask[i] = Alpha(b.rgba[i]) > 0.5f && Grey(b.rgba[i]) > 0.75f;
    return mask;
}

// The outline of a mask as seen from the picture's centre: the reach of the shape in each of 72 directions over
// its mean reach, so the measure compares shapes, not sizes.
std::vector<float> Outline(const std::vector<bool>& mask, int size) {
    std::vector<float> reach(72);
    float mean = 0;
    for (std::size_t k = 0; k < reach.size(); ++k) {
        const float a = 2 * 3.14159265f * static_cast<float>(k) / static_cast<float>(reach.size());
        for (float r = 0; r < static_cast<float>(size) / 2; r += 0.25f) {
            const int x = static_cast<int>(static_cast<float>(size) / 2 + r * std::cos(a));
            const int y = static_cast<int>(static_cast<float>(size) / 2 - r * std::sin(a));
            if (mask[static_cast<std::size_t>(y * size + x)]) reach[k] = r;
        }
        mean += reach[k];
    }
    mean /= static_cast<float>(reach.size());
    for (float& r : reach) r /= mean;
    return reach;
}

float MeanAlpha(const engine::Bitmap& b) {
    float sum = 0;
    for (std::uint32_t px : b.rgba) sum += Alpha(px);
    return sum / static_cast<float>(b.rgba.size());
}

}  // namespace

TEST(MarblePicturesTest, SymbolsStayApartInGreyscale) {
    // Seen in grey, every pair of symbols has clearly different outlines (a circle and a square already differ by
    // about 0.1 on this measure).
    const int n = MarblePictures::kPixels;
    for (int a = 0; a < MarblePictures::kColors; ++a) {
        const std::vector<float> oa = Outline(BrightMask(MarblePictures::Symbol(a)), n);
        for (int b = a + 1; b < MarblePictures::kColors; ++b) {
            const std::vector<float> ob = Outline(BrightMask(MarblePictures::Symbol(b)), n);
            float diff = 0;
            for (std::size_t k = 0; k < oa.size(); ++k) diff += std::fabs(oa[k] - ob[k]);
            diff /= static_cast<float>(oa.size());
            EXPECT_GT(diff, 0.07f) << a << " vs " << b;
        }
    }
}

TEST(MarblePicturesTest, SymbolsAreLegibleAtGameSize) {
    for (int c = 0; c < MarblePictures::kColors; ++c) {
        const std::vector<bool> mask = BrightMask(MarblePictures::Symbol(c));
        int bright = 0;
        for (bool on : mask) bright += on;
        // Between a seventh and a half of the marble's square: big enough to read, small enough to show the colour.
        const float share = static_cast<float>(bright) / static_cast<float>(mask.size());
        EXPECT_GT(share, 0.07f) << c;
        EXPECT_LT(share, 0.5f) << c;
    }
}

TEST(MarblePicturesTest, MarblesRollFrameByFrameAndWrapAfterAFullTurn) {
    for (int c = 0; c < MarblePictures::kColors; ++c) {
        for (int k = 0; k < MarblePictures::kFrames; ++k) {
            const engine::Bitmap frame = MarblePictures::Marble(c, k);
            EXPECT_GT(Differs(frame, MarblePictures::Marble(c, k + 1)), 0.01f) << c << " frame " << k;
            EXPECT_EQ(frame.rgba, MarblePictures::Marble(c, k + MarblePictures::kFrames).rgba) << c << " " << k;
            EXPECT_EQ(frame.rgba, MarblePictures::Marble(c, k - MarblePictures::kFrames).rgba) << c << " " << k;
        }
    }
}

TEST(MarblePicturesTest, ColoursAreDistinctAndSizeFollowsTheWindow) {
    for (int a = 0; a < MarblePictures::kColors; ++a)
        for (int b = a + 1; b < MarblePictures::kColors; ++b)
            EXPECT_NE(MarblePictures::Marble(a, 0).rgba, MarblePictures::Marble(b, 0).rgba);
    struct Case {
        float worldScale;
        int pixels;
    };
    // 720 and 1080 lines tall windows draw a marble under 72 pixels; a 4K one needs twice the bitmap.
    for (Case k : {Case{52.9f, 72}, Case{79.4f, 72}, Case{158.8f, 144}, Case{1000, 216}}) {
        EXPECT_EQ(MarblePictures::PixelsFor(k.worldScale), k.pixels) << k.worldScale;
        EXPECT_EQ(MarblePictures::Marble(0, 0, k.pixels).width, k.pixels);
    }
}

TEST(MarblePicturesTest, SpecialLooksAreUnmistakable) {
    std::vector<engine::Bitmap> looks;
    for (ShotPictures::Look look : ShotPictures::kLooks) looks.push_back(ShotPictures::Shot(look));
    looks.push_back(CreaturePictures::BallEnd());
    looks.push_back(CreaturePictures::Guard());
    for (int c = 0; c < MarblePictures::kColors; ++c) looks.push_back(MarblePictures::Marble(c, 0));
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_GT(Differs(looks[a], looks[b]), 0.12f) << a << " vs " << b;
    for (int f = 0; f < ShotPictures::kBeamFrames; ++f)
        EXPECT_NE(ShotPictures::Beam(f).rgba, ShotPictures::Beam(f + 1).rgba) << f;
}

TEST(MarblePicturesTest, ThickerIceIsFrostierAndEachLayerCountLooksItsOwn) {
    for (int k = 1; k < CoveringPictures::kLayers; ++k) {
        EXPECT_LT(MeanAlpha(CoveringPictures::Ice(k)), MeanAlpha(CoveringPictures::Ice(k + 1))) << k;
        EXPECT_LT(MeanAlpha(CoveringPictures::Vine(k)), MeanAlpha(CoveringPictures::Vine(k + 1))) << k;
        EXPECT_GT(Differs(CoveringPictures::Ice(k), CoveringPictures::Ice(k + 1)), 0.05f) << k;
    }
    EXPECT_EQ(CoveringPictures::Ice(1, 72).width, CoveringPictures::CanvasPixels(72));
}

TEST(MarblePicturesTest, CreaturesMoveBetweenFramesAndTheKissBugFliesOff) {
    for (int f = 0; f < CreaturePictures::kScarabFrames; ++f)
        EXPECT_NE(CreaturePictures::Scarab(f).rgba, CreaturePictures::Scarab(f + 1).rgba) << f;
    for (int f = 0; f < CreaturePictures::kKissIdleFrames; ++f)
        EXPECT_NE(CreaturePictures::KissBug(false, f).rgba, CreaturePictures::KissBug(false, f + 1).rgba) << f;
    // The flight fades out: the last frame shows far less of the bug than the first.
    EXPECT_LT(MeanAlpha(CreaturePictures::KissBug(true, CreaturePictures::kKissFlyFrames - 1)),
              0.5f * MeanAlpha(CreaturePictures::KissBug(true, 0)));
}
