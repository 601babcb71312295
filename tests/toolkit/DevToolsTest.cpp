// The developer tools: the frame-rate readout, the Poisson-disk sampler, the child reverser
// and the enum labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "toolkit/dev/DevTools.h"

namespace {

using namespace ad;

TEST(FPSCheckerTest, ReadsTheRateAfterTheFirstFrameAndEveryHalfSecond) {
    Scene scene("Fps");
    FPSChecker* fps = nullptr;
    ui::Text* label = nullptr;
    scene.Build([&](Scene& s) {
        Node* n = s.CreateNode("Fps");
        label = n->AddComponent<ui::Text>();
        fps = n->AddComponent<FPSChecker>();
    });
    // A frame without a given length runs at 30 fps here, and the first frame already gives a
    // reading.
    scene.RunFrame();
    EXPECT_NEAR(fps->fps(), 30.0f, 0.01f);
    EXPECT_EQ(label->text(), "FPS: 30.00");
    // Five frames of 50 ms make 0.25 s, so the label must still show the old rate.
    scene.RunFrames(5, 50'000);  // 20 fps, not yet half a second
    EXPECT_EQ(fps->Label(), "FPS: 30.00");
    // Eleven slow frames make 0.55 s since the first reading. Ten would land right on the half
    // second, where rounding could decide the result.
    scene.RunFrames(6, 50'000);
    EXPECT_EQ(fps->Label(), "FPS: 20.00");
}

TEST(FPSCheckerTest, AFrozenClockGivesNoNaN) {
    Scene scene("Fps");
    FPSChecker* fps = nullptr;
    scene.Build([&](Scene& s) { fps = s.CreateNode("Fps")->AddComponent<FPSChecker>(); });
    // With a scale of 0 no running time passes, so a rate worked out as one over the frame time
    // would be infinite.
    scene.time().SetTimeScale(0.0f);
    scene.RunFrames(40);
    EXPECT_FALSE(std::isnan(fps->fps()));
    EXPECT_FALSE(std::isinf(fps->fps()));
    EXPECT_EQ(fps->Label(), "FPS: 0.00");
    scene.time().SetTimeScale(1.0f);
    // Sixteen frames at 30 fps make about 0.53 s, just past the interval.
    scene.RunFrames(16);  // the next reading is half a second of running time away
    EXPECT_EQ(fps->Label(), "FPS: 30.00");
}

TEST(PoissonDiskTest, PointsStayApartAndInside) {
    struct Case {
        Vec2 bl, tr;
        float min;
        int iterations;
    };
    // A plain square, an area with a negative corner, and a strip whose height of 20 is less than
    // the distance of 30.
    const Case cases[] = {
        {{0, 0}, {500, 500}, 40, 30}, {{-50, 10}, {50, 400}, 12.5f, 10}, {{0, 0}, {100, 20}, 30, 30}};
    for (const Case& c : cases) {
        // Seeded anew for each case, so its points do not depend on the cases before it.
        Random::Global().Seed(7);
        const std::vector<Vec2> pts = PoissonDisk::Sampling(c.bl, c.tr, c.min, c.iterations);
        ASSERT_FALSE(pts.empty());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            EXPECT_GE(pts[i].x, c.bl.x);
            EXPECT_GE(pts[i].y, c.bl.y);
            if (i > 0) {  // the first may lie on the right or top edge
                EXPECT_LT(pts[i].x, c.tr.x);
                EXPECT_LT(pts[i].y, c.tr.y);
            }
            // Compares each pair once. The distance must be strictly greater than the minimum, not
            // equal to it.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GT(std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y), c.min) << i << " " << j;
        }
    }
    Random::Global().Seed(7);
    const auto many = PoissonDisk::Sampling({0, 0}, {500, 500}, 40);
    EXPECT_GT(many.size(), 60u);  // a square of 500 holds well over 60 disks of 40
}

TEST(PoissonDiskTest, NoIterationsGiveOnePointAndBadInputNone) {
    // The first point needs no iterations, so it remains even when the count is zero or negative.
    EXPECT_EQ(PoissonDisk::Sampling({0, 0}, {100, 100}, 10, 0).size(), 1u);
    EXPECT_EQ(PoissonDisk::Sampling({0, 0}, {100, 100}, 10, -3).size(), 1u);
    log::LogCapture cap;
    EXPECT_TRUE(PoissonDisk::Sampling({0, 0}, {100, 100}, 0).empty());
    EXPECT_TRUE(PoissonDisk::Sampling({0, 0}, {100, 100}, -5).empty());
    // NaN fails every comparison, so a check for `<= 0` alone would let it through.
    EXPECT_TRUE(PoissonDisk::Sampling({0, 0}, {100, 100}, std::nanf("")).empty());
    EXPECT_TRUE(cap.ContainsPart("PoissonDisk: the minimum distance must be above 0"));
    EXPECT_TRUE(PoissonDisk::Sampling({100, 0}, {0, 100}, 10).empty());
    // Cells of about 7e-7 would give some 7e8 columns and as many rows, so this must be refused
    // before a grid is allocated.
    EXPECT_TRUE(PoissonDisk::Sampling({0, 0}, {500, 500}, 1e-6f).empty());
    EXPECT_TRUE(PoissonDisk::Sampling({0, 0}, {INFINITY, 10}, 10).empty());
    EXPECT_TRUE(cap.ContainsPart("PoissonDisk: the area holds too many cells"));
}

TEST(PoissonDiskTest, StepsFollowTheGrid) {
    const auto set = PoissonDisk::GetSettings({0, 0}, {100, 50}, 10, 30);
    // A cell of 7.07 has a diagonal of 10, the minimum distance, so no two points can share one.
    EXPECT_FLOAT_EQ(set.CellSize, 10.0f * PoissonDisk::InvertRootTwo);
    EXPECT_EQ(set.GridWidth, 15);  // ceil(100 / 7.07)
    EXPECT_EQ(set.GridHeight, 8);
    EXPECT_EQ(set.Center, (Vec2{50, 25}));
    // Indices are rounded down: 14.2 / 7.07 is just over 2, and 7.0 / 7.07 just under 1, which
    // gives column 2 and row 0.
    const auto g = PoissonDisk::GetGridIndex({14.2f, 7.0f}, set);
    EXPECT_EQ(g.x, 2);
    EXPECT_EQ(g.y, 0);
    for (int i = 0; i < 100; ++i) {
        const Vec2 o = PoissonDisk::GetRandPosInCircle(10, 20);
        const float r = std::hypot(o.x, o.y);
        // The offset lies in the ring between the two radii; the small margin allows for float
        // rounding.
        EXPECT_GE(r, 10.0f - 1e-3f);
        EXPECT_LE(r, 20.0f + 1e-3f);
    }
}

TEST(ReverseChildOrderTest, ReversesTheChildrenAndLogs) {
    struct Case {
        std::vector<std::string> names, after;
    };
    const Case cases[] = {
        {{}, {}}, {{"A"}, {"A"}}, {{"A", "B", "C", "D"}, {"D", "C", "B", "A"}}, {{"A", "B"}, {"B", "A"}}};
    for (const Case& c : cases) {
        Scene scene("Rev");
        ReverseChildOrder* rev = nullptr;
        ui::VerticalLayoutGroup* layout = nullptr;
        scene.Build([&](Scene& s) {
            Node* n = s.CreateNode("List");
            layout = n->AddComponent<ui::VerticalLayoutGroup>();
            rev = n->AddComponent<ReverseChildOrder>();
            for (const std::string& name : c.names) n->CreateChild(name);
        });
        log::LogCapture cap;
        rev->ReverseChild();
        std::vector<std::string> got;
        for (const auto& ch : rev->node()->children()) got.push_back(ch->name());
        EXPECT_EQ(got, c.after);
        EXPECT_TRUE(cap.Contains("ReverseChild called."));
        EXPECT_TRUE(cap.Contains("count:" + std::to_string(c.names.size())));
        // The layout group ends up disabled in every case, even for an empty list.
        EXPECT_FALSE(layout->enabled());
    }
}

TEST(EnumLabelAttributeTest, NamesInDeclarationOrder) {
    const auto a = EnumLabelAttribute::Of<SomethingState>();
    // Compares the whole list, so adding, moving or renaming an enumerator means changing this
    // line as well.
    EXPECT_EQ(a.EnumNames,
              (std::vector<std::string>{"Wait", "Init", "Battle", "Win", "Lose", "Assend", "End"}));
}

}  // namespace
