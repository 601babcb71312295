#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/platform/Sdl.h"
#include "masterdata/GameArt.h"

using namespace ad::gfx;

namespace {

class ArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sdl_.ok());
        ASSERT_TRUE(fonts_.SetFace(FontFace::JP));
        ren_ = Renderer::CreateHeadless(256, 256);
        ASSERT_NE(ren_, nullptr);
        lists_ = std::make_unique<SpriteLists>(*ren_, fonts_);
    }
    SDL_Color Pixel(SDL_Surface* s, int x, int y) {
        Uint32 px = static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // The picture's own pixels, as the headless renderer keeps them.
    static std::vector<Uint32> PixelsOf(SpriteLists& lists, const ad::SpriteId& id) {
        const Sprite& s = lists.Get(id.list, id.index);
        if (s.empty() || !s.texture->pixels()) return {};
        SDL_Surface* p = s.texture->pixels();
        std::vector<Uint32> out(static_cast<std::size_t>(p->w) * static_cast<std::size_t>(p->h));
        for (int y = 0; y < p->h; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(p->w),
                        static_cast<Uint8*>(p->pixels) + y * p->pitch, static_cast<std::size_t>(p->w) * 4);
        return out;
    }
    static std::string Name(const ad::SpriteId& id) {
        return ad::EnumName(id.list) + " " + std::to_string(id.index);
    }

    ad::platform::SdlSession sdl_{true};
    FontLibrary fonts_;
    std::unique_ptr<Renderer> ren_;
    std::unique_ptr<SpriteLists> lists_;
};

TEST_F(ArtTest, ListsCoverEveryIndexTheGameUses) {
    struct Case {
        SpriteListId list;
        int count;
    };
    // Arms 0..33, enemies by table position 0..134, speakers tk0..tk9, talk item 0,
    // backgrounds by area 0..26, map plates 0..1, damage plates 0..4 (4 for heals and ticks), icons up to
    // 121.
    const Case cases[] = {{SpriteListId::Arm, 34},     {SpriteListId::Enemy, 135}, {SpriteListId::Talker, 10},
                          {SpriteListId::TalkItem, 1}, {SpriteListId::DngnBg, 27}, {SpriteListId::MapIcon, 2},
                          {SpriteListId::DmgBg, 5},    {SpriteListId::Asset, 122}};
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteLists::Count(c.list), c.count) << ad::EnumName(c.list);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FALSE(lists_->Get(c.list, i).empty()) << ad::EnumName(c.list) << " " << i;
            EXPECT_NE(SpriteLists::Describe(c.list, i), "") << ad::EnumName(c.list) << " " << i;
        }
    }
}

TEST_F(ArtTest, PicturesFitWhatTheyStandFor) {
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Asset, icon::kMoney), "money");
    EXPECT_EQ(SpriteLists::EmojiOf(SpriteListId::Asset, icon::kMoney), U"🪙");
    EXPECT_EQ(SpriteLists::EmojiOf(SpriteListId::Asset, icon::kMagicStone), U"💎");
    EXPECT_EQ(SpriteLists::EmojiOf(SpriteListId::Asset, icon::kWeaponFirst + 0), U"🗡");  // Sword
    EXPECT_EQ(SpriteLists::EmojiOf(SpriteListId::Asset, icon::kWeaponFirst + 1), U"🪓");  // Axe
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Asset, icon::kWeaponFirst + 7), "Orb");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Asset, icon::kMasteryFirst + 4), "Spear");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Asset, icon::kCondFirst + 12), "Regen");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Asset, icon::kElemFirst + 3), "Cold");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Enemy, 5), "Wolf");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Enemy, 103), "Tree dragon");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Enemy, 134), "Phantom Ayjin");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::DngnBg, 1), "Ardan Forest");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::DngnBg, 26), "The Grave");
    EXPECT_EQ(SpriteLists::Describe(SpriteListId::Talker, 6), "the porter");
}

TEST_F(ArtTest, EveryEmojiIsInTheEmojiFont) {
    for (SpriteListId id : ad::EnumValues<SpriteListId>()) {
        for (int i = 0; i < SpriteLists::Count(id); ++i) {
            std::u32string cps = SpriteLists::EmojiOf(id, i);
            for (char32_t cp : cps) EXPECT_TRUE(fonts_.EmojiProvides(cp)) << ad::EnumName(id) << " " << i;
        }
    }
}

TEST_F(ArtTest, BadIndicesLogAndGiveTheEmptySprite) {
    ad::log::LogCapture cap;
    EXPECT_TRUE(lists_->Get(SpriteListId::Asset, -1).empty());
    EXPECT_TRUE(lists_->Get(SpriteListId::Asset, 122).empty());
    EXPECT_FALSE(lists_->Get(SpriteListId::Asset, 121).empty());
    EXPECT_TRUE(cap.Contains("wrong sprite index:-1"));
    EXPECT_TRUE(cap.Contains("wrong sprite index:122"));
    EXPECT_EQ(cap.Count("wrong sprite index:121"), 0);
    // Drawing a bad index draws nothing.
    ren_->Clear(Color::Black());
    lists_->Draw(SpriteListId::Enemy, 999, {0, 0, 256, 256});
    EXPECT_EQ(Pixel(ren_->surface(), 128, 128).r, 0);
}

TEST_F(ArtTest, SpritesAreMadeOnceAndTinted) {
    const Sprite& a = lists_->Get(SpriteListId::Asset, icon::kWeaponFirst);
    std::size_t made = lists_->made();
    const Sprite& b = lists_->Get(SpriteListId::Asset, icon::kWeaponFirst);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(lists_->made(), made);

    // Weapon icons are grey so the rarity colour shows: pure red tint leaves no green or blue.
    ren_->Clear(Color::Black());
    lists_->Draw(SpriteListId::Asset, icon::kWeaponFirst, {0, 0, 256, 256}, Color::Rgb(0xFF0000));
    SDL_Surface* s = ren_->surface();
    int red = 0, other = 0;
    for (int y = 0; y < 256; y += 4)
        for (int x = 0; x < 256; x += 4) {
            SDL_Color c = Pixel(s, x, y);
            if (c.r > 60) ++red;
            if (c.g > 2 || c.b > 2) ++other;
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);

    // A gradient background runs from its sky colour to its ground colour.
    ren_->Clear(Color::Black());
    lists_->Draw(SpriteListId::DngnBg, 1, {0, 0, 256, 256});
    SDL_Color top = Pixel(s, 128, 2), bottom = Pixel(s, 128, 253);
    EXPECT_GT(top.b, top.g);        // blue sky
    EXPECT_GT(bottom.g, bottom.b);  // green forest floor
}

// Past the budget a new frame lets the pictures drawn longest ago go, never one the last frame
// drew (a frame's pictures all stay, over the budget too); one drawn again is made again, the same.
TEST_F(ArtTest, PicturesPastTheBudgetGoOldestFirst) {
    const std::size_t backdrop = std::size_t{kCanvasWidth} * kCanvasHeight * 4;
    lists_->SetBudget(2 * backdrop + backdrop / 2);  // two backdrops and some change
    const std::vector<Uint32> first = PixelsOf(*lists_, {SpriteListId::DngnBg, 2});
    ASSERT_FALSE(first.empty());
    lists_->NextFrame();
    lists_->NextFrame();  // backdrop 2 is now the oldest, and goes first
    struct Frame {
        std::vector<int> drawn;  // the backdrops the frame draws
        std::size_t made;        // of them, made in the frame (new, or let go before)
    };
    const Frame frames[] = {
        {{1}, 1},       {{3}, 1},  // 2, 1, 3: over the budget, 2 goes when the next frame begins
        {{1}, 0},       {{2}, 1},  // made again; 3 is the oldest now, and goes next
        {{4, 5, 6}, 3},            // 3 went; 1 and 2 go next, and 4 to 6 stay over the budget
        {{4}, 0},                  // 5 goes next (then it is within the budget)
        {{5}, 1},                  // 6 goes next
        {{3}, 1},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        lists_->NextFrame();
        const std::size_t before = lists_->made();
        for (int i : frames[f].drawn)
            lists_->Draw(SpriteListId::DngnBg, i, {0, 0, kCanvasWidth, kCanvasHeight});
        EXPECT_EQ(lists_->made() - before, frames[f].made) << "frame " << f;
    }
    EXPECT_LE(lists_->bytes(), 3 * backdrop + backdrop / 2);
    EXPECT_EQ(PixelsOf(*lists_, {SpriteListId::DngnBg, 2}), first);
}

// Pictures made ahead on workers (as the start-up makes the title's) are the very pictures a
// first Get makes, and drawn at the size given they look as drawn without being made ahead.
TEST_F(ArtTest, PicturesMadeAheadAreThoseMadeOnFirstUse) {
    const std::vector<SpriteAhead> entries = {
        {{SpriteListId::DngnBg, 16}},                 // a backdrop
        {{SpriteListId::Asset, 34}, 200, 200},        // an emoji as it is, scaled up
        {{SpriteListId::Asset, icon::kWeaponFirst}},  // grey, tinted when drawn
        {{SpriteListId::Arm, 0}, 46, 46},             // shifted toward its colour, a small copy
        {{SpriteListId::MapIcon, 0}, 240, 240},       // a drawn shape
    };
    PicturesAhead ahead(entries, fonts_.emoji());
    SpriteLists early(*ren_, fonts_);
    early.Adopt(ahead);
    EXPECT_EQ(early.made(), entries.size());
    auto drawn = [this](SpriteLists& lists, const SpriteAhead& a) {
        ren_->Clear(Color::Rgb(0x203040));
        const float w = a.w > 0 ? static_cast<float>(a.w) : 256.0f,
                    h = a.h > 0 ? static_cast<float>(a.h) : 256.0f;
        lists.Draw(a.id.list, a.id.index, {3, 5, w, h}, Color(1.0f, 0.8f, 0.6f, 0.7f));
        SDL_Surface* s = ren_->ReadPixels();
        std::vector<Uint32> px(static_cast<Uint32*>(s->pixels),
                               static_cast<Uint32*>(s->pixels) + s->w * s->h);
        SDL_FreeSurface(s);
        return px;
    };
    for (const SpriteAhead& a : entries) {
        const std::vector<Uint32> made = PixelsOf(early, a.id);
        EXPECT_FALSE(made.empty()) << Name(a.id);
        EXPECT_TRUE(made == PixelsOf(*lists_, a.id)) << Name(a.id);
        EXPECT_TRUE(drawn(early, a) == drawn(*lists_, a)) << Name(a.id);
    }
    EXPECT_EQ(early.made(), entries.size());  // the Gets above found them made
}

// The start-up opens the emoji face on the font worker while the pictures' worker waits for it;
// when it does not open, the emoji are left to their first Get (which tries the fonts' own).
TEST_F(ArtTest, EmojiWaitForTheirFaceAndFallBackToFirstUse) {
    const std::vector<SpriteAhead> entries = {
        {{SpriteListId::Asset, 34}}, {{SpriteListId::Asset, icon::kMoney}}, {{SpriteListId::Arm, 0}}};
    const std::string gone = (std::filesystem::temp_directory_path() / "ad_no_such_emoji.ttf").string();
    for (const bool opens : {true, false}) {
        EmojiFace face;
        std::promise<bool> opened;
        PicturesAhead ahead(entries, face, opened.get_future().share());
        std::thread opener([&] {
            ad::platform::SdlThreadScope sdl;
            opened.set_value(face.Open(opens ? FontPaths{}.emoji : gone));
        });
        SpriteLists early(*ren_, fonts_);
        early.Adopt(ahead);
        opener.join();
        EXPECT_EQ(early.made(), opens ? entries.size() : 0u) << opens;
        for (const SpriteAhead& a : entries)
            EXPECT_TRUE(PixelsOf(early, a.id) == PixelsOf(*lists_, a.id)) << Name(a.id) << " " << opens;
    }
}

TEST_F(ArtTest, AdoptKeepsWhatIsMadeAndLogsWhatCannotBe) {
    ad::log::LogCapture cap;
    const ad::SpriteId backdrop{SpriteListId::DngnBg, 3}, emoji{SpriteListId::Asset, icon::kMoney};
    const Sprite& before = lists_->Get(backdrop.list, backdrop.index);
    {
        PicturesAhead ahead({{backdrop}, {emoji}, {{SpriteListId::Asset, 999}}}, fonts_.emoji());
        lists_->Adopt(ahead);
    }
    EXPECT_EQ(&lists_->Get(backdrop.list, backdrop.index), &before);
    EXPECT_EQ(before.texture, lists_->Get(backdrop.list, backdrop.index).texture);
    EXPECT_FALSE(lists_->Get(emoji.list, emoji.index).empty());
    EXPECT_TRUE(cap.Contains("wrong sprite index:999"));
    // Pictures never taken in are let go with their workers.
    PicturesAhead unused({{backdrop}, {emoji}}, fonts_.emoji());
}

// Without the emoji font the emoji are left to Adopt, which logs each and gives the empty
// picture; the backdrops are made all the same.
TEST_F(ArtTest, PicturesAheadWithoutTheEmojiFont) {
    FontPaths paths;
    paths.emoji = (std::filesystem::temp_directory_path() / "ad_no_such_emoji.ttf").string();
    FontLibrary fonts(paths);
    ad::log::LogCapture cap;
    EXPECT_FALSE(fonts.OpenEmoji());
    EXPECT_TRUE(cap.Contains("emoji font not found: " + paths.emoji));
    ASSERT_TRUE(fonts.SetFace(FontFace::JP));
    PicturesAhead ahead({{{SpriteListId::DngnBg, 16}}, {{SpriteListId::Asset, 34}}}, fonts.emoji());
    SpriteLists lists(*ren_, fonts);
    lists.Adopt(ahead);
    EXPECT_FALSE(lists.Get(SpriteListId::DngnBg, 16).empty());
    EXPECT_TRUE(lists.Get(SpriteListId::Asset, 34).empty());
    EXPECT_TRUE(cap.Contains("no emoji for sprite Asset 34"));
    EXPECT_FALSE(fonts.EmojiProvides(0x1F5E1));
}

TEST_F(ArtTest, SheetShowsEveryList) {
    auto path = std::filesystem::temp_directory_path() / "ad_sprite_sheet.png";
    ASSERT_TRUE(SpriteLists::SaveSheet(fonts_, path.string()));
    SDL_Surface* s = IMG_Load(path.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 16 * 68);
    EXPECT_GT(s->h, 1000);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

}  // namespace
