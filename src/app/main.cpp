// autodelve: command line and start-up.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteLists.h"
#include "masterdata/Tables.h"

namespace {

using namespace ad::gfx;

// The title canvas until the title scene takes over: backdrop, name, version, start button.
void DrawPlaceholderTitle(Renderer& ren, GlyphCache& glyphs, SpriteLists& art, bool pressed) {
    ren.Clear(Color::Black());
    art.Draw(SpriteListId::DngnBg, 1, {0, 0, 540, 960});
    ren.FillRect({0, 0, 540, 960}, Color(0.0f, 0.0f, 0.0f, 0.25f));
    auto text = [&](const std::string& s, float y, float size, Color c, float w = 540.0f) {
        TextSettings st;
        st.fontSize = size;
        st.color = c;
        st.width = w;
        st.hAlign = HAlign::Center;
        TextLayout L = LayoutRichText(glyphs.fonts(), s, st);
        TextDrawOptions opt;
        opt.outline = Color(0.0f, 0.0f, 0.0f, 0.6f);
        opt.outlineWidth = 2.0f;
        DrawTextLayout(glyphs, L, (540.0f - w) / 2.0f, y, opt, art.InlineDrawer());
    };
    text("<style=h0>autodelve</style>", 250, 64, Color::White());
    text("<sprite=30> <sprite=80> <sprite=81> <sprite=82> <sprite=83>", 350, 36, Color::White());
    Rect btn{150, 640, 240, 72};
    if (pressed) btn = {156, 642, 228, 68};
    ren.FillRoundedRect(btn, 20, Color::Rgb(0xF4B42A));
    text("START", btn.y + 12, 36, Color::Rgb(0x3A2418), 240);
    text(std::string("ver ") + AD_VERSION, 900, 22, Color(1.0f, 1.0f, 1.0f, 0.8f));
}

int RunWindow(bool headless, const std::string& lang) {
    ad::platform::SdlSession sdl(headless);
    if (!sdl.ok()) return 1;
    FontLibrary fonts;
    if (!fonts.SetFace(FontFaceFor(lang))) return 1;
    std::unique_ptr<Renderer> ren = headless ? Renderer::CreateHeadless() : Renderer::CreateWindowed("autodelve");
    if (!ren) return 1;
    GlyphCache glyphs(*ren, fonts);
    SpriteLists art(*ren, fonts);
    if (headless) {
        DrawPlaceholderTitle(*ren, glyphs, art, false);
        return 0;
    }
    ad::platform::KeepScreenOn(true);
    bool quit = false, pressed = false;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frame = freq / 30;
    Uint64 next = SDL_GetPerformanceCounter();
    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            // Escape is the phone's back button: on the title it leaves the app.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) quit = true;
            if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) pressed = true;
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) pressed = false;
        }
        DrawPlaceholderTitle(*ren, glyphs, art, pressed);
        ren->Present();
        next += frame;
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
        else next = now;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"autodelve: an auto-battle dungeon crawler"};
    app.set_version_flag("--version", std::string("autodelve ") + AD_VERSION);

    std::string dumpTable;
    app.add_option("--dump-table", dumpTable, "Print a master-data table as TSV and exit");
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window (software renderer, no display needed)");
    std::string spriteSheet;
    app.add_option("--sprite-sheet", spriteSheet, "Draw every sprite list with its indices into a PNG and exit");
    std::string lang;
    app.add_option("--lang", lang, "Text language instead of the locale's")
        ->check(CLI::IsMember({"ja", "en", "zhcn", "zhtw", "ko"}));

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

    if (!dumpTable.empty()) {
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

    if (lang.empty()) lang = ad::platform::GameLanguageOf(ad::platform::LocaleFromEnvironment());

    if (!spriteSheet.empty()) {
        ad::platform::SdlSession sdl(true);
        if (!sdl.ok()) return 1;
        FontLibrary fonts;
        if (!fonts.SetFace(FontFaceFor(lang))) return 1;
        return SpriteLists::SaveSheet(fonts, spriteSheet) ? 0 : 1;
    }

    return RunWindow(headless, lang);
}
