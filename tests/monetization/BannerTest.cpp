// The simulated network's banner in the whole main scene: below the canvas once loaded, the
// output grown by its height, every game node where it was and still taking its taps.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SDL.h>

#include "../ui/ShellTestSupport.h"
#include "monetization/AdMgr.h"
#include "monetization/MonetizationSettings.h"
#include "monetization/SimBanner.h"
#include "HeadlessUi.h"

namespace {

using namespace ad;

std::uint32_t Rgb(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
}

class BannerTest : public test::ShellTest {
  protected:
    void TearDown() override {
        ShellTest::TearDown();
        MonetizationSettings::Use({});
    }
    // The main scene with the network's loads failing that many times first (-1: never
    // filling), each answered after 1 s.
    void BootWithFill(int failFirstLoads) {
        MonetizationSettings m;
        m.adSim.failFirstLoads = failFirstLoads;
        m.adSim.loadLatency = 1.0;
        MonetizationSettings::Use(m);
        // The opening story seen: the town opens without it.
        std::filesystem::create_directories(storage::DataRoot() + "/DATA");
        std::ofstream(storage::DataRoot() + "/DATA/Map.json")
            << R"({"MAP_INFOS":[{"id":"m1_0","status":"Clear"}],"UNLOCKED_AREA":1})";
        mapStandIn = false;
        Boot([](Scene& s) { test::AddGameManagers(s); });
    }
    gfx::Renderer& ren() { return *h.ren; }
    // The frame as a screenshot takes it (caller frees).
    SDL_Surface* Shot() {
        ren().Clear(gfx::Color::Black());
        h.ui->Draw(*scene);
        return ren().ReadPixels();
    }
    SimBanner* Banner() const { return scene->FindObjectOfType<SimBanner>(true); }
    // Where a player taps the node's middle on the output, in its pixels (y down).
    static Vec2 OnScreen(Node* n) {
        const Vec2 c = n->worldRect().center();
        return {c.x, static_cast<float>(gfx::kCanvasHeight) - c.y};
    }

    test::HeadlessUi h{kBannerHeight};
};

struct FillCase {
    const char* what;
    int failFirstLoads;
    bool shown;  // after the load's answer
};

TEST_F(BannerTest, TheBannerShowsBelowTheCanvasOnlyOnceLoaded) {
    ASSERT_TRUE(h.ok());
    const FillCase cases[] = {{"fills", 0, true}, {"no fill", -1, false}, {"fails once", 1, false}};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        BootWithFill(c.failFirstLoads);
        RunFor(0.9);
        EXPECT_FALSE(Banner()->shown()) << "not before it loads";
        EXPECT_EQ(ren().outputHeight(), gfx::kCanvasHeight);
        RunFor(4.0);  // loaded; a failed banner is not asked for again
        EXPECT_EQ(Banner()->shown(), c.shown);
        EXPECT_EQ(BannerAdMgr::Inst()->loaded(), c.shown);
        EXPECT_EQ(ren().height(), gfx::kCanvasHeight) << "the canvas keeps its size";
        const int tall = gfx::kCanvasHeight + (c.shown ? kBannerHeight : 0);
        EXPECT_EQ(ren().outputHeight(), tall);
        SDL_Surface* shot = Shot();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->h, tall);
        if (c.shown) {
            EXPECT_EQ(scene->roots().back().get(), Banner()->node())
                << "drawn over anything below the canvas";
            EXPECT_EQ(Rgb(shot, 4, gfx::kCanvasHeight + 25), 0x101018u) << "the strip";
            EXPECT_EQ(Rgb(shot, 270, gfx::kCanvasHeight + 1), 0xF4B42Au) << "the banner's rim";
        }
        SDL_FreeSurface(shot);
    }
}

// The banner draws nothing over the canvas: the canvas's pixels are the same with it and
// without it, in the same frame.
TEST_F(BannerTest, NothingOfTheCanvasIsCoveredByTheBanner) {
    ASSERT_TRUE(h.ok());
    BootWithFill(0);
    RunFor(1.5);
    ASSERT_TRUE(Banner()->shown());
    SDL_Surface* with = Shot();
    Banner()->node()->SetActive(false);
    SDL_Surface* without = Shot();
    Banner()->node()->SetActive(true);
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    int differ = 0;
    for (int y = 0; y < gfx::kCanvasHeight; ++y)
        for (int x = 0; x < gfx::kCanvasWidth; ++x) differ += Rgb(with, x, y) != Rgb(without, x, y);
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(with);
    SDL_FreeSurface(without);
}

TEST_F(BannerTest, GameNodesTakeTheirTapsWithTheBannerShownAndTheStripTakesItsOwn) {
    ASSERT_TRUE(h.ok());
    BootWithFill(0);
    RunFor(1.5);
    ASSERT_EQ(ren().outputHeight(), gfx::kCanvasHeight + kBannerHeight);
    // The footer's tabs, just over the strip, and the supply button.
    for (const char* path :
         {"Main/Canvas/FooterPnl/ShopBtn", "Main/Canvas/FooterPnl/LvUpBtn", "Main/Canvas/FooterPnl/MapBtn",
          "Main/Canvas/FooterPnl/EqpBtn", "Main/Canvas/FooterPnl/InvBtn", "Main/Canvas/SupplyBtn"}) {
        Node* n = Find(path);
        ASSERT_NE(n, nullptr) << path;
        const Vec2 p = OnScreen(n);
        Node* hit = h.ui->HitTest(*scene, h.ui->ToScene(p.x, p.y));
        EXPECT_TRUE(hit && hit->IsChildOf(n)) << path << " hit " << (hit ? hit->Path() : "nothing");
    }
    // A tap in the strip, on the banner or beside it, lands on the strip: nothing of the game.
    for (float x : {4.0f, 270.0f, 536.0f}) {
        Node* hit = h.ui->HitTest(*scene, h.ui->ToScene(x, gfx::kCanvasHeight + 25.0f));
        EXPECT_TRUE(hit && hit->IsChildOf(Banner()->node()))
            << x << " hit " << (hit ? hit->Path() : "nothing");
    }
    // A real tap on the supply button opens the supply screen.
    const Vec2 p = OnScreen(Find("Main/Canvas/SupplyBtn"));
    h.ui->PointerDown(*scene, p.x, p.y);
    h.ui->PointerUp(*scene, p.x, p.y);
    RunFor(0.5);
    EXPECT_TRUE(Active("Main/Canvas/SupplyPnl"));
}

TEST_F(BannerTest, HidingTheBannerOrLeavingTheSceneGivesTheRoomBack) {
    ASSERT_TRUE(h.ok());
    BootWithFill(0);
    RunFor(1.5);
    ASSERT_TRUE(Banner()->shown());
    AdMgr::Inst()->HideBanner();
    EXPECT_FALSE(Banner()->shown());
    EXPECT_EQ(ren().outputHeight(), gfx::kCanvasHeight);
    AdMgr::Inst()->ShowBanner();
    EXPECT_TRUE(Banner()->shown());
    EXPECT_EQ(ren().outputHeight(), gfx::kCanvasHeight + kBannerHeight);
    scene.reset();
    EXPECT_EQ(ren().outputHeight(), gfx::kCanvasHeight);
}

}  // namespace
