// Rich-text parsing and layout on any bytes: tags of every shape, broken UTF-8, huge sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/platform/Sdl.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"

using namespace ad::gfx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ad::platform::SdlSession sdl(true);
    static std::unique_ptr<FontLibrary> fonts = [] {
        auto f = std::make_unique<FontLibrary>();
        f->SetFace(FontFace::JP);
        return f;
    }();
    if (size < 2) return 0;
    // The first two bytes pick the box; the rest is the text.
    TextSettings st;
    st.width = static_cast<float>(data[0] % 4) * 160.0f;
    st.height = static_cast<float>(data[1] % 3) * 200.0f;
    st.autoSize = (data[0] & 0x80) != 0;
    st.wrap = (data[1] & 0x40) != 0;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const auto elements = ParseRichText(text);
    const int visible = CountVisibleCharacters(text);
    if (visible < 0) std::abort();
    (void)StripRichText(text);
    const TextLayout layout = LayoutRichText(*fonts, text, st);
    for (const LaidLine& line : layout.lines) {
        if (line.first < 0 || line.end < line.first || line.end > static_cast<int>(layout.glyphs.size()))
            std::abort();
    }
    (void)elements;
    return 0;
}
