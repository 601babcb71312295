// autodelve: command line and start-up.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <future>
#include <iomanip>
#include <iostream>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <SDL.h>

#include "app/DebugOverlay.h"
#include "app/Scenes.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"
#include "engine/platform/Device.h"
#include "engine/platform/ImGuiLayer.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "masterdata/GameArt.h"
#include "engine/ui/PlayScript.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"
#include "masterdata/Tables.h"
#include "monetization/AdService.h"
#include "monetization/MonetizationSettings.h"
#include "engine/storage/KvStore.h"
#include "managers/DebugMgr.h"
#include "managers/GameMgr.h"
#include "services/AudioMgr.h"
#include "services/GameLinks.h"
#include "services/LangMgr.h"
#include "services/TextLookup.h"
#include "services/TimeMgr.h"
#include "services/TitleMgr.h"
#include "toolkit/Dispatcher.h"
#include "toolkit/ToolkitDemo.h"
#include "ui/demos/BattleDemo.h"
#include "ui/demos/MapDemo.h"
#include "ui/demos/TalkDemo.h"
#include "ui/shell/TownShell.h"

namespace {

using namespace ad::gfx;

struct Launch {
    bool headless = false;
    std::string script;
    bool bench = false;
    std::chrono::steady_clock::time_point started;
    std::string demo;     // a demo scene instead of the title
    std::string demoArg;  // its argument, when it takes one
    std::string privacyPolicyUrl;
    bool debugOverlay = false;
    std::vector<std::string> debugActions;
};

std::vector<std::string> LangCodes() {
    std::vector<std::string> codes;
    for (const ad::Language& l : ad::kLanguages) codes.emplace_back(l.code);
    return codes;
}

// Demo scenes of the layers, by name; a demo may take one argument ("--demo talk 3").
using DemoBuilder = std::function<void(ad::Scene&, const std::string& arg)>;
const std::map<std::string, DemoBuilder>& Demos() {
    static const std::map<std::string, DemoBuilder> demos = {
        {"battle", [](ad::Scene& s, const std::string&) { ad::BuildBattleDemo(s); }},
        {"task", [](ad::Scene& s, const std::string&) { ad::BuildTaskDemo(s); }},
        {"toolkit", [](ad::Scene& s, const std::string&) { ad::BuildToolkitDemo(s); }},
        {"town", [](ad::Scene& s, const std::string&) { ad::BuildTownShellDemo(s); }},
        {"map", [](ad::Scene& s, const std::string&) { ad::BuildMapDemo(s); }},
        {"talk", [](ad::Scene& s,
                    const std::string& arg) { ad::BuildTalkDemo(s, arg.empty() ? 0 : std::stoi(arg)); }},
    };
    return demos;
}

// A demo's argument, when it has one, must suit it (the talk demo takes a talk number).
bool DemoArgOk(const std::string& demo, const std::string& arg) {
    if (demo != "talk") return arg.empty();
    if (arg.empty()) return true;
    int n = 0;
    auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    return ec == std::errc() && p == arg.data() + arg.size() && n >= 0 && n < 1000;
}

constexpr const char* kAdOutcomes = "player, watched, skipped, failToShow";

std::optional<ad::AdShowOutcome> AdOutcomeOf(const std::string& name) {
    if (name == "player") return ad::AdShowOutcome::Player;
    if (name == "watched") return ad::AdShowOutcome::Watched;
    if (name == "skipped") return ad::AdShowOutcome::Skipped;
    if (name == "failToShow") return ad::AdShowOutcome::FailToShow;
    return std::nullopt;
}

// A play script's first lines may start with "#!" and name options the script needs
// ("#! --demo toolkit", "#! --lang ko", '#! --debug-action "お金 +1000"'), so the script runs the same
// however it is launched.
bool ScriptOptions(const std::string& path, std::string& demo, std::string& demoArg, std::string& lang,
                   std::vector<std::string>& debugActions, std::string& timeServer, std::string& adOutcome) {
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> given;  // the script's own options: each once, as on the command line
    auto refuse = [&path](const std::string& what) {
        std::cerr << "autodelve: " << path << ": " << what << "\n";
        return false;
    };
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) != 0) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            break;
        }
        if (line.rfind("#!", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string w;
        while (words >> w) {
            if (w != "--debug-action" && std::find(given.begin(), given.end(), w) != given.end())
                return refuse("'" + w + "' is given twice");
            given.push_back(w);
            if (w == "--demo") {
                if (!(words >> w) || w.rfind("--", 0) == 0) return refuse("'--demo' needs a demo name");
                std::string arg;
                if (words.peek() == ' ' && (words >> arg) && arg.rfind("--", 0) == 0)
                    return refuse("'--demo " + w + "' then " + arg);
                if (demo.empty()) {
                    demo = w;
                    demoArg = arg;
                }
            } else if (w == "--lang") {
                if (!(words >> w) || !ad::LangFromCode(w))
                    return refuse("'--lang' needs one of " + ad::LangCodeList());
                if (lang.empty()) lang = w;  // the command line's wins
            } else if (w == "--time-server") {
                if (!(words >> w) || !ad::Settings::ParseTimeServer(w))
                    return refuse("'--time-server' needs HOST, HOST:PORT or off");
                if (timeServer.empty()) timeServer = w;  // the command line's wins
            } else if (w == "--debug-action") {
                std::string name;
                if (!(words >> std::quoted(name)) || name.empty())
                    return refuse("'--debug-action' needs a name");
                debugActions.push_back(name);
            } else if (w == "--ad-outcome") {
                if (!(words >> w) || !AdOutcomeOf(w))
                    return refuse(std::string("'--ad-outcome' needs one of ") + kAdOutcomes);
                if (adOutcome.empty()) adOutcome = w;  // the command line's wins
            } else {
                return refuse("unknown script option '" + w + "'");
            }
        }
    }
    return true;
}

double MillisSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// The platform's low-memory notice may come on another thread: the game hears it on the
// main thread in the next frame (nothing of the game exists without the main scene's dispatcher).
int LowMemoryWatch(void*, SDL_Event* e) {
    if (e->type == SDL_APP_LOWMEMORY) {
        if (ad::Dispatcher* d = ad::Dispatcher::Instance()) d->Invoke([] { ad::GameMgr::NotifyLowMemory(); });
    }
    return 1;
}

// What the game manager asked of the device at start-up, applied to the window and the loop.
class DeviceFollower {
  public:
    DeviceFollower(ad::App& app, Renderer& ren) : app_(app), ren_(ren) {}
    void Apply() {
        const ad::GameMgr::DeviceSetup& d = ad::GameMgr::deviceSetup();
        if (d.targetFrameRate == applied_.targetFrameRate && d.vSync == applied_.vSync &&
            d.screenNeverSleeps == applied_.screenNeverSleeps)
            return;
        if (d.targetFrameRate > 0) app_.SetTargetFrameRate(d.targetFrameRate);
        if (ren_.screen()) SDL_RenderSetVSync(ren_.screen(), d.vSync ? 1 : 0);
        if (d.screenNeverSleeps) ad::platform::KeepScreenOn(true);
        applied_ = d;
    }

  private:
    ad::App& app_;
    Renderer& ren_;
    ad::GameMgr::DeviceSetup applied_;
};

int RunGame(const Launch& o) {
    // The start-up works on three fronts, so that the first frame costs little more than SDL and
    // the fonts do: the faces open on a worker, the emoji face first, the title's pictures are
    // made on others (the emoji from that face as soon as it is open), and here SDL and the
    // renderer come up meanwhile, turn the pictures into textures and draw the first frame as
    // far as its first text, where the fonts' first use waits for the faces.
    ad::platform::FontSession ttf;
    if (!ttf.ok()) return 1;
    const ad::LangType chosen = ad::ChosenLang();
    std::optional<ad::platform::SdlSession> sdl;  // declared before the workers: it outlasts them
    FontLibrary fonts;
    std::shared_future<bool> emojiOpen =
        fonts.OpenAhead(ad::LanguageOf(chosen).face,
                        o.demo.empty() ? ad::TitleLetters(chosen) : std::vector<ad::gfx::LetterAhead>{});
    std::optional<PicturesAhead> titleArt;
    if (o.demo.empty()) titleArt.emplace(ad::TitlePictures(), fonts.emoji(), emojiOpen);
    sdl.emplace(o.headless);
    if (!sdl->ok()) return 1;
    std::unique_ptr<Renderer> ren =
        o.headless ? Renderer::CreateHeadless(kCanvasWidth, kCanvasHeight, ad::kBannerHeight)
                   : Renderer::CreateWindowed("autodelve", kCanvasWidth, kCanvasHeight, ad::kBannerHeight);
    if (!ren) return 1;
    SpriteLists art(*ren, fonts);
    if (titleArt) art.Adopt(*titleArt);
    titleArt.reset();
    ad::ui::UiSystem ui(*ren, fonts, art);
    ad::App app(o.headless ? ad::FrameClock::Virtual() : ad::FrameClock::Real());
    // Headless, the log is stamped with game time: the same script and seed give the same log.
    if (o.headless) ad::log::SetClock([&app] { return app.time().unscaledTimeAsDouble(); });
    struct ClockReset {
        bool on;
        ~ClockReset() {
            if (on) ad::log::SetClock([] { return 0.0; });
        }
    } clockReset{o.headless};
    // The sound output lives until the scenes are gone (the main scene's sound manager holds it).
    ad::AudioMgr::UseBackend(
        ad::audio::CreateBackend(o.headless, [&app] { return app.time().unscaledTimeAsDouble(); }));
    struct BackendReset {
        ~BackendReset() { ad::AudioMgr::UseBackend(nullptr); }
    } backendReset;

    // The debug overlay draws between the scene and the frame's showing, in a window only.
    std::unique_ptr<ad::platform::ImGuiLayer> overlay;
    if (o.debugOverlay && !o.headless)
        overlay = ad::platform::ImGuiLayer::Create(*ren, FontPaths{}, ad::LanguageOf(chosen).face, 20.0f,
                                                   ad::app::DebugOverlayLabels());
    ad::ui::UiFrame frame(app, ui, !o.headless && !overlay);
    if (overlay) {
        app.hooks().Add(ad::FramePhase::Render, [&](const ad::Time&) {
            frame.DrawNow(false);
            ren->Compose(true);  // the overlay changes with the pointer: shown every frame
            ad::Scene* s = app.activeScene();
            ad::DebugMgr* debug = s ? s->FindObjectOfType<ad::DebugMgr>() : nullptr;
            overlay->Frame([debug] {
                if (debug) ad::app::DrawDebugOverlay(*debug);
            });
            ren->PresentComposed();
        });
    }
    DeviceFollower device(app, *ren);
    app.hooks().Add(ad::FramePhase::Input, [&device](const ad::Time&) { device.Apply(); });
    SDL_AddEventWatch(&LowMemoryWatch, nullptr);
    struct WatchRemoval {
        ~WatchRemoval() { SDL_DelEventWatch(&LowMemoryWatch, nullptr); }
    } watchRemoval;

    // The phone's back button leaves the app on the title, and in the game once the game
    // manager has asked for it.
    ui.onBack.Subscribe([&app] {
        const ad::Scene* s = app.activeScene();
        if (!s || s->name() != ad::TitleMgr::kMainScene || ad::GameMgr::deviceSetup().backButtonLeavesApp)
            app.RequestQuit();
    });

    bool actionsOk = true, actionsRan = false;
    ad::app::MainSceneOptions main{o.debugOverlay, o.debugActions, &actionsOk, &actionsRan};
    app.scenes().Register("Title", [url = o.privacyPolicyUrl](ad::Scene& s) { ad::BuildTitleScene(s, url); });
    if (!o.demo.empty()) {
        app.scenes().Register("Main", [build = Demos().at(o.demo), arg = o.demoArg, main](ad::Scene& s) {
            build(s, arg);
            ad::app::AddDebugActions(s, main);  // the battle demo's only
        });
        if (!fonts.ok()) return 1;
        app.scenes().LoadScene("Main");
    } else {
        app.scenes().Register("Main", [main](ad::Scene& s) { ad::app::BuildMainScene(s, main); });
        // Debug actions alone, headless: straight into the game, run them, and report.
        const bool actionsOnly = o.headless && o.script.empty() && !o.bench && !o.debugActions.empty();
        // Only the title may start before the faces are open: a game that cannot show its
        // text plays nothing.
        if (actionsOnly && !fonts.ok()) return 1;
        app.scenes().LoadScene(actionsOnly ? "Main" : "Title");
    }
    // The first frame (every Start runs in it; a window shows it): its drawing waits for the
    // faces at its first text. A missing font stops the game there.
    app.RunFrame();
    if (o.bench) frame.DrawNow();
    if (!fonts.ok()) return 1;
    if (o.bench) {
        // Start-up to the first drawn title frame, then the title frame drawn again and again.
        std::cout << fmt::format("start-up to the first title frame: {:.1f} ms\n", MillisSince(o.started));
        constexpr int kFrames = 200;
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            app.RunFrame();
            frame.DrawNow();
        }
        std::cout << fmt::format("title frame, logic and software drawing: {:.3f} ms\n",
                                 MillisSince(t) / kFrames);
        return 0;
    }
    if (!o.script.empty()) {
        // A script begins where a player does: on the first frame shown (every Start has run).
        const bool ok = ad::ui::RunPlayScriptFile(o.script, app, ui, frame, std::cout).ok;
        return ok && actionsOk ? 0 : 1;
    }
    if (o.headless) {
        if (!o.debugActions.empty()) {
            app.RunFrame();  // the starts run in the first frame of the scene
            if (!actionsRan) std::cerr << "autodelve: the debug actions did not run\n";
            return actionsRan && actionsOk ? 0 : 1;
        }
        return 0;
    }
    app.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // Pictures and canvases are large blocks made and freed in bursts, by several threads at
    // once at start-up: taken from the heap rather than a mapping each, no thread waits on
    // another's mmap or munmap (about 1 ms of the first frame; peak memory is unchanged).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    CLI::App app{"autodelve: an auto-battle dungeon crawler"};
    app.set_version_flag("--version", std::string("autodelve ") + AD_VERSION);

    std::string dumpTable;
    app.add_option("--dump-table", dumpTable, "Print a master-data table as TSV and exit");
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window (software renderer, no display needed)");
    std::string spriteSheet;
    app.add_option("--sprite-sheet", spriteSheet,
                   "Draw every sprite list with its indices into a PNG and exit");
    std::string lang;
    app.add_option("--lang", lang, "Text language instead of the settings' or the locale's")
        ->check(CLI::IsMember(LangCodes()));
    std::string script;
    app.add_option("--script", script, "Play a headless script (see tests/play) and exit with its result");
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Folder of the save files");
    std::optional<std::uint32_t> seed;
    app.add_option("--seed", seed, "Seed of the game's random numbers (a run then repeats exactly)");
    std::string printText;
    app.add_option(
        "--print-text", printText,
        "Print the interface text of a key in the chosen language (the key when it has none) and exit");
    bool debug = false;
    app.add_flag("--debug", debug, "Show the debug overlay (windowed), as the settings' debugOverlay does");
    std::vector<std::string> debugActions;
    app.add_option("--debug-action", debugActions,
                   "Run a debug menu action by its label once the game has started (repeatable)");
    std::string adOutcome;
    app.add_option("--ad-outcome", adOutcome,
                   "How a shown ad of the simulated ad network ends, instead of the settings' outcome")
        ->check(CLI::IsMember({"player", "watched", "skipped", "failToShow"}));
    bool bench = false;
    app.add_flag("--bench", bench, "Print start-up and frame times (headless) and exit");
    std::string timeServer;
    app.add_option(
           "--time-server", timeServer,
           "Time server of the shop's clock: HOST, HOST:PORT or off (any case). Default: the settings' "
           "timeServer.host (\"\" turns it off), else pool.ntp.org in a window and none headless")
        ->check([](const std::string& v) {
            return ad::Settings::ParseTimeServer(v) ? std::string() : "needs HOST, HOST:PORT or off";
        });
    bool verbose = false;
    app.add_flag("--verbose", verbose,
                 "Print every log line on the console, not only warnings and errors (the log file has "
                 "them all: $XDG_STATE_HOME/autodelve/autodelve.log)");
    std::string writeIcon;
    int iconSize = 256;
    app.add_option("--write-icon", writeIcon,
                   "Write the game's icon as a PNG of --icon-size pixels and exit");
    app.add_option("--icon-size", iconSize, "The icon's width and height in pixels (16 to 1024)")
        ->check(CLI::Range(16, 1024));
    std::vector<std::string> demoArgs;
    std::string demoNames;
    for (const auto& [name, builder] : Demos()) demoNames += (demoNames.empty() ? "" : ", ") + name;
    app.add_option("--demo", demoArgs,
                   "Show a demo scene instead of the title: " + demoNames + " (and its argument)")
        ->expected(1, 2);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "autodelve: " << e.what() << " (see --help)\n";
        return 2;
    }

    if (headless || bench) ad::log::SetClock([] { return 0.0; });  // no game time before the game
    if (verbose) ad::log::SetConsoleLevel(ad::log::Level::Debug);
    // The game's runs keep a log file; the tools that print or write one thing and exit do not.
    const bool tool = app.count("--dump-table") > 0 || app.count("--print-text") > 0 ||
                      !spriteSheet.empty() || !writeIcon.empty();
    if (const std::string logFile = ad::log::DefaultFilePath(); !tool && !logFile.empty()) {
        if (const std::string problem = ad::log::OpenFile(logFile); !problem.empty())
            ad::log::Warn("No log file (" + problem + "); logging to the console only");
    }

    // An option given with an empty value is a mistake, not a request for the default.
    const bool emptyDemo = std::find(demoArgs.begin(), demoArgs.end(), "") != demoArgs.end();
    const std::pair<const char*, bool> valued[] = {{"--dump-table", dumpTable.empty()},
                                                   {"--data-dir", dataDir.empty()},
                                                   {"--script", script.empty()},
                                                   {"--seed", !seed},
                                                   {"--demo", emptyDemo},
                                                   {"--time-server", timeServer.empty()},
                                                   {"--sprite-sheet", spriteSheet.empty()}};
    for (const auto& [opt, empty] : valued) {
        if (app.count(opt) > 0 && empty) {
            std::cerr << "autodelve: " << opt << " needs a value, not an empty one\n";
            return 2;
        }
    }
    if (app.count("--dump-table") > 0) {
        const ad::md::TableEntry* t = ad::md::FindTable(dumpTable);
        if (!t) {
            std::cerr << "autodelve: unknown table '" << dumpTable << "'; known tables:";
            for (const auto& e : ad::md::AllTables()) std::cerr << ' ' << e.name;
            std::cerr << '\n';
            return 2;
        }
        t->dump(std::cout);
        return 0;
    }

    std::string demo = demoArgs.empty() ? "" : demoArgs[0];
    std::string demoArg = demoArgs.size() > 1 ? demoArgs[1] : "";
    if (!script.empty()) {
        std::error_code ec;
        const auto st = std::filesystem::status(script, ec);
        const char* problem = !std::filesystem::exists(st)            ? "does not exist"
                              : std::filesystem::is_directory(st)     ? "is a folder, not a script"
                              : !std::filesystem::is_regular_file(st) ? "is not a file"
                              : !std::ifstream(script)                ? "cannot be read"
                                                                      : nullptr;
        if (problem) {
            std::cerr << "autodelve: --script " << script << " " << problem << "\n";
            return 2;
        }
    }
    if (!script.empty() && !ScriptOptions(script, demo, demoArg, lang, debugActions, timeServer, adOutcome))
        return 2;

    // One read of the file for every section of it.
    const ad::SettingsDocument settingsFile = ad::Settings::LoadDocument();
    const ad::Settings settings = ad::Settings::From(settingsFile);
    ad::MonetizationSettings monetization = ad::MonetizationSettings::From(settingsFile);
    const ad::GameLinks links = ad::GameLinks::From(settingsFile);
    if (!adOutcome.empty()) monetization.adSim.outcome = *AdOutcomeOf(adOutcome);
    ad::MonetizationSettings::Use(monetization);
    // The language manager chooses: --lang, else the settings' language, else the locale.
    ad::LangMgr::SetOverride(lang.empty() ? settings.language : lang);
    if (app.count("--print-text") > 0) {
        std::cout << ad::InterfaceText(printText) << '\n';
        return 0;
    }

    if (!spriteSheet.empty()) {
        ad::platform::SdlSession sdl(true);
        if (!sdl.ok()) return 1;
        FontLibrary fonts;
        if (!fonts.SetFace(ad::LanguageOf(ad::ChosenLang()).face)) return 1;
        return SpriteLists::SaveSheet(fonts, spriteSheet) ? 0 : 1;
    }

    if (!writeIcon.empty()) {
        ad::platform::SdlSession sdl(true);
        if (!sdl.ok()) return 1;
        FontLibrary fonts;
        if (!fonts.SetFace(ad::LanguageOf(ad::LangType::en).face)) return 1;
        return SpriteLists::SaveIcon(fonts, SpriteListId::Asset, ad::gfx::icon::kStage, iconSize, writeIcon)
                   ? 0
                   : 1;
    }

    if (!demo.empty() && !Demos().count(demo)) {
        std::cerr << "autodelve: unknown demo '" << demo << "'\n";
        return 2;
    }
    if (!demo.empty() && !DemoArgOk(demo, demoArg)) {
        std::cerr << "autodelve: demo '" << demo << "' does not take '" << demoArg << "'\n";
        return 2;
    }
    if (!demo.empty() && demo != "battle" && !debugActions.empty()) {
        std::cerr << "autodelve: --debug-action needs the game or the battle demo, not the demo '" << demo
                  << "'\n";
        return 2;
    }
    // What the main scene's managers take from the command line and the settings.
    if (!dataDir.empty()) ad::storage::SetDataRoot(dataDir);
    ad::GameMgr::StartOptions start;
    start.seed = seed;  // only when given: otherwise the clock's milliseconds
    start.developerPageUrl = links.developerPageUrl;
    start.storePageUrl = links.StorePageUrl();
    ad::GameMgr::SetStartOptions(start);

    // Headless runs ask no server unless told to (the shop stays shut, as after a failed query).
    const ad::Settings::TimeServer ts = settings.TimeServerFor(
        headless || bench, timeServer.empty() ? std::nullopt : ad::Settings::ParseTimeServer(timeServer));
    ad::TimeMgr::SetServer(ts.host, ts.port);

    Launch launch;
    launch.headless = headless || bench;
    launch.script = script;
    launch.bench = bench;
    launch.started = started;
    launch.demo = demo;
    launch.demoArg = demoArg;
    launch.privacyPolicyUrl = links.privacyPolicyUrl;
    launch.debugOverlay = debug || settings.debugOverlay;
    launch.debugActions = debugActions;
    // The game saves as it goes: a folder it cannot write stops it before anything is played.
    if (demo.empty() && !ad::storage::DataRoot().empty()) {
        const std::string problem = ad::storage::DataFolderProblem(ad::storage::DataRoot());
        if (!problem.empty()) {
            std::cerr << "autodelve: the data folder " << ad::storage::DataRoot()
                      << " cannot hold saves: " << problem << "\n";
            return 2;
        }
    }
    return RunGame(launch);
}
