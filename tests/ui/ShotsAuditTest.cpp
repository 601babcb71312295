// The screenshot scripts' screens, in every language: at each screenshot every text on
// screen has all its glyphs, wraps only where its language lets a line break, spaces its
// words as its language does (also where the code joins them), and stays
// inside its box (a shrinking box at its smallest size; one line may take its leading beyond
// a tight box, its type may not). The scripts run
// in-process on the battle demo, as `autodelve --seed 1 --script shots-<screen>-<lang>.play`
// (written into the build folder from tests/play/shots), each from a new game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// Plays one shots script from a new game on the battle demo and audits each screenshot.
void AuditScript(const std::string& lang, const std::string& script, int& shots,
                 std::vector<std::string>& misfits) {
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

TEST(ShotsAuditTest, EveryTextOfEveryScreenshotFitsAndHasItsGlyphs) {
    int shots = 0;
    std::vector<std::string> misfits;
    for (const Language& l : kLanguages) {
        const std::string lang(l.code);
        SCOPED_TRACE(lang);
        for (const std::string& script : ShotScripts(lang)) AuditScript(lang, script, shots, misfits);
    }
    LangMgr::SetOverride("");
    GameMgr::SetStartOptions({});
    storage::SetDataRoot("");
    EXPECT_GE(shots, 180);
    for (const std::string& m : misfits) std::cout << "[ misfit ] " << m << "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit (listed above)";
}

}  // namespace
