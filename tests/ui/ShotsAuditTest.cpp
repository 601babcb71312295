// The screenshot scripts' screens, in every language: at each screenshot every text on
// screen has all its glyphs, wraps only where its language lets a line break, spaces its
// words as its language does (also where the code joins them), stays
// inside its box (a shrinking box at its smallest size; one line may take its leading beyond
// a tight box, its type may not), and stands out from what the frame draws behind it by the
// accessibility guidelines' ratio (tests/Contrast.h). The scripts run
// in-process on the battle demo, as `autodelve --seed 1 --script shots-<screen>-<lang>.play`
// (written into the build folder from tests/play/shots), each from a new game.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Tween.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"
#include "engine/storage/KvStore.h"
#include "engine/ui/PlayScript.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/Widgets.h"
#include "managers/GameMgr.h"
#include "services/LangMgr.h"
#include "services/TimeMgr.h"
#include "ui/demos/BattleDemo.h"
#include "monetization/AdService.h"
#include "Contrast.h"
#include "HeadlessUi.h"
#include "LineBreaks.h"
#include "TextSpacing.h"
#include "SntpResponder.h"

namespace {

using namespace ad;

// The script cut after each screenshot line: (name of the shot, the lines up to it).
std::vector<std::pair<std::string, std::string>> ShotChunks(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::pair<std::string, std::string>> chunks;
    std::string line, chunk;
    while (std::getline(in, line)) {
        chunk += line + "\n";
        if (line.rfind("screenshot ", 0) == 0) {
            chunks.emplace_back(line.substr(11), chunk);
            chunk.clear();
        }
    }
    return chunks;
}

// The language's screenshot scripts, shots-<screen>-<lang>.play, as the build writes them from
// tests/play/shots, in name order. Each starts from a new game on the battle demo.
std::vector<std::string> ShotScripts(const std::string& lang) {
    const auto dir = std::filesystem::path(AD_TEST_BIN_DIR) / "shots";
    const std::string tail = "-" + lang + ".play";
    std::vector<std::string> screens;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("shots-", 0) == 0 && name.size() > tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            screens.push_back(e.path().string());
    }
    std::sort(screens.begin(), screens.end());
    return screens;
}

// The time a script asks its time server to tell ("#@ sntp UNIX_SECONDS"); 0: no server.
std::int64_t SntpTimeOf(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string mark, what;
        std::int64_t t = 0;
        if ((words >> mark >> what >> t) && mark == "#@" && what == "sntp") return t;
    }
    return 0;
}

void Audit(Node& n, gfx::FontLibrary& fonts, const std::string& shot, const std::string& lang,
           std::vector<std::string>& out, int& texts) {
    if (!n.activeSelf()) return;
    if (auto* t = n.GetComponent<ui::Text>(); t && !t->text().empty()) {
        ++texts;
        const Vec2 size = n.frame().localSize;
        const gfx::TextLayout& L = t->Layout(fonts, size);
        std::string why;
        if (L.missingGlyphs > 0) why += fmt::format(" {} glyphs missing", L.missingGlyphs);
        if ((t->settings.autoSize && L.overflow) || L.width > size.x + 0.5f)
            why += fmt::format(" a line of {:.0f} in {:.0f}", L.width, size.x);
        if (L.lines.size() > 1 ? L.height > size.y + 0.5f : L.fontSize > size.y)
            why += fmt::format(" {} lines ({:.0f}) in {:.0f}", L.lines.size(), L.height, size.y);
        if (const std::string bad = test::BadLineBreak(L, lang == "ja"); !bad.empty()) why += " " + bad;
        if (const std::string bad = test::BadSpacing(L, lang); !bad.empty()) why += " " + bad;
        if (gfx::StripRichText(t->text()).find("--") != std::string::npos) why += " a typed dash \"--\"";
        if (!why.empty())
            out.push_back(
                fmt::format("{} {}:{}  \"{}\"", shot, n.Path(), why, gfx::StripRichText(t->text())));
    }
    for (const auto& c : n.children()) Audit(*c, fonts, shot, lang, out, texts);
}

test::Frame Grab(const gfx::Renderer& ren) {
    test::Frame f;
    SDL_Surface* s = ren.ReadPixels();
    if (!s) return f;
    f.w = s->w, f.h = s->h;
    f.px.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&f.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w)],
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * sizeof(std::uint32_t));
    SDL_FreeSurface(s);
    return f;
}

// The texts a frame draws, in drawing order, and the see-through plates drawn: a text under a
// later one is under a dim (a screen the player cannot use now) or a passing toast.
struct DrawnText {
    ui::Text* text;
    int order;
    float alpha;  // of its canvas groups
};
struct Veil {
    gfx::Rect r;
    int order;
};
void CollectDrawn(Node& n, float parentAlpha, float canvasH, int& order, std::vector<DrawnText>& texts,
                  std::vector<Veil>& veils) {
    if (!n.activeSelf()) return;
    float alpha = parentAlpha;
    if (const auto* g = n.GetComponent<ui::CanvasGroup>(); g && g->enabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    if (alpha <= 0.0f) return;
    const Rect r = n.frame().rect;
    const gfx::Rect screen{r.x, canvasH - (r.y + r.height), r.width, r.height};
    for (const auto& c : n.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<ui::Text*>(c.get()); t && !t->text().empty())
            texts.push_back({t, order, alpha});
        if (const auto* g = dynamic_cast<ui::Image*>(c.get());
            g && g->color.a * alpha > 0.0f && g->color.a * alpha < 1.0f)
            veils.push_back({screen, order});
        ++order;
    }
    for (const auto& c : n.children()) CollectDrawn(*c, alpha, canvasH, order, texts, veils);
}

// Every text of the frame against what is drawn behind it: the frame is drawn again with its
// texts hidden, and each letter's ink compared with the ground under it.
void AuditContrast(Scene& scene, ui::UiFrame& frame, const gfx::Renderer& ren, gfx::FontLibrary& fonts,
                   const std::string& shot, std::vector<std::string>& out) {
    const float canvasH = static_cast<float>(ren.height());
    std::vector<DrawnText> texts;
    std::vector<Veil> veils;
    int order = 0;
    for (const auto& root : scene.roots()) CollectDrawn(*root, 1.0f, canvasH, order, texts, veils);
    frame.DrawNow(false);
    const test::Frame shown = Grab(ren);
    std::vector<int> kept;
    for (const DrawnText& d : texts) kept.push_back(std::exchange(d.text->maxVisibleCharacters, 0));
    frame.DrawNow(false);
    const test::Frame bare = Grab(ren);
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i].text->maxVisibleCharacters = kept[i];
    ASSERT_FALSE(shown.px.empty() || bare.px.empty());

    for (std::size_t i = 0; i < texts.size(); ++i) {
        ui::Text& t = *texts[i].text;
        const RectFrame f = t.node()->frame();
        if (f.scale.y <= 0.0f) continue;
        const gfx::Rect box{f.rect.x, canvasH - (f.rect.y + f.rect.height), f.rect.width, f.rect.height};
        const bool dimmed = std::any_of(veils.begin(), veils.end(), [&](const Veil& d) {
            const gfx::Rect o = d.r.Intersect(box);
            return d.order > texts[i].order && o.w > 0.0f && o.h > 0.0f && o.w * o.h * 4.0f >= box.w * box.h;
        });
        // Under a dim or a toast, or fading in or out (a popup, a panel opening) at the shot.
        if (dimmed || texts[i].alpha < 0.999f) continue;
        const gfx::TextLayout& L = t.Layout(fonts, f.localSize, f.scale.y);
        std::optional<test::InkContrast> least;  // the letter furthest under its bar
        double need = 0;
        for (const gfx::LaidGlyph& g : L.glyphs) {
            if (g.kind != gfx::RichElement::Kind::Char || g.cp <= U' ' || g.cp == U'\u3000') continue;
            if (kept[i] >= 0 && g.visibleIndex >= kept[i]) continue;
            if (fonts.Glyph(g.cp, g.px, g.bold, g.italic).emoji) continue;
            const gfx::LaidLine& line = L.lines[static_cast<std::size_t>(g.line)];
            const int x0 = static_cast<int>(std::floor(box.x + g.x));
            const int x1 = static_cast<int>(std::ceil(box.x + g.x + g.advance));
            const int y0 = static_cast<int>(std::floor(box.y + g.baseline - line.ascent));
            const int y1 = static_cast<int>(std::ceil(box.y + g.baseline + line.descent));
            const test::Rgb color{g.color.r * 255.0, g.color.g * 255.0, g.color.b * 255.0};
            const test::InkContrast c = test::MeasureInk(shown, bare, x0, y0, x1, y1, color, g.color.a);
            if (!c.seen) continue;
            const double required = test::RequiredContrast(static_cast<float>(g.px), g.bold);
            if (c.ratio < required && (!least || c.ratio / required < least->ratio / need)) {
                least = c;
                need = required;
            }
        }
        if (!least) continue;
        auto hex = [](test::Rgb c) {
            return fmt::format("#{:02X}{:02X}{:02X}", static_cast<int>(c.r + 0.5),
                               static_cast<int>(c.g + 0.5), static_cast<int>(c.b + 0.5));
        };
        out.push_back(fmt::format("{} {}: {:.2f}:1 (needs {:.1f}) {} on {}  \"{}\"", shot, t.node()->Path(),
                                  least->ratio, need, hex(least->ink), hex(least->ground),
                                  gfx::StripRichText(t.text())));
    }
}

// Plays one shots script from a new game on the battle demo and audits each screenshot.
void AuditScript(const std::string& lang, const std::string& script, int& shots,
                 std::vector<std::string>& misfits, std::vector<std::string>& faint) {
    SCOPED_TRACE(script);
    const auto dir = std::filesystem::path(AD_TEST_BIN_DIR) / "shots-audit-out";
    const auto old = std::filesystem::current_path();
    test::HeadlessUi h{kBannerHeight};
    ASSERT_TRUE(h.ok());
    ASSERT_TRUE(h.fonts.SetFace(LanguageOf(*LangFromCode(lang)).face));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    storage::SetDataRoot((dir / "data").string());  // a new game
    LangMgr::SetOverride(lang);
    GameMgr::StartOptions start;
    start.seed = 1;
    GameMgr::SetStartOptions(start);
    // A script of a screen that opens with the time check (the shop) has its server.
    const std::int64_t sntpTime = SntpTimeOf(script);
    std::optional<test::SntpResponder> sntp;
    if (sntpTime > 0) {
        sntp.emplace(sntpTime);
        ASSERT_TRUE(sntp->ok());
        TimeMgr::SetServer("127.0.0.1", sntp->port());
    } else {
        TimeMgr::SetServer("", 123);
    }
    {
        App app(FrameClock::Virtual());
        ui::UiFrame frame(app, *h.ui, false);
        app.scenes().Register("Main", BuildBattleDemo);
        app.scenes().LoadScene("Main");
        app.RunFrame();
        std::filesystem::current_path(dir);
        const auto chunks = ShotChunks(script);
        EXPECT_GE(chunks.size(), 1u);
        for (const auto& [shot, text] : chunks) {
            std::ostringstream out;
            const ui::PlayScriptResult r = ui::RunPlayScript(text, script, app, *h.ui, frame, out);
            if (!r.ok) std::filesystem::current_path(old);
            ASSERT_TRUE(r.ok) << r.message;
            ASSERT_NE(app.activeScene(), nullptr);
            h.ui->Layout(*app.activeScene());
            AuditContrast(*app.activeScene(), frame, *h.ren, h.fonts, shot, faint);
            int texts = 0;
            for (const auto& root : app.activeScene()->roots())
                Audit(*root, h.fonts, shot, lang, misfits, texts);
            EXPECT_GE(texts, 5) << shot;
            ++shots;
        }
        std::filesystem::current_path(old);
    }
    TweenService::Main().KillAll();
}

TEST(ShotsAuditTest, EveryTextOfEveryScreenshotFitsHasItsGlyphsAndStandsOut) {
    int shots = 0;
    std::vector<std::string> misfits, faint;
    for (const Language& l : kLanguages) {
        const std::string lang(l.code);
        SCOPED_TRACE(lang);
        for (const std::string& script : ShotScripts(lang)) AuditScript(lang, script, shots, misfits, faint);
    }
    LangMgr::SetOverride("");
    GameMgr::SetStartOptions({});
    storage::SetDataRoot("");
    EXPECT_GE(shots, 180);
    for (const std::string& m : misfits) std::cout << "[ misfit ] " << m << "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit (listed above)";
    for (const std::string& m : faint) std::cout << "[ faint ] " << m << "\n";
    EXPECT_TRUE(faint.empty()) << faint.size()
                               << " texts stand out too little from what is behind them (listed above)";
}

}  // namespace
