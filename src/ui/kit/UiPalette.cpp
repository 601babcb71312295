#include "ui/kit/UiPalette.h"

#include "engine/render/RichText.h"

namespace ad::palette {

bool InstallTextColors() {
    using gfx::Color;
    gfx::SetTextColorMap({
        {Color::Rgb(0x5A5353), kMuted},                // empty, locked, not measurable
        {Color::Rgb(0x564064), kMuted},                // the level-up's values now
        {Color::Rgb(0x7D7071), Color::Rgb(0xB3A7A8)},  // descriptions
        {Color::Rgb(0x666666), Color::Rgb(0xA3A3A3)},  // a price out of reach
        {Color::Rgb(0x444444), Color::Rgb(0x8A8A8A)},  // sold
        {Color::Rgb(0x005555), Color::Rgb(0x3FC0C0)},  // the equipped mark
        {Color::Rgb(0x77AA33), Color::Rgb(0x8FC24A)},  // uncommon
        {Color::Rgb(0x3377AA), Color::Rgb(0x7AAEE0)},  // rare
        {Color::Rgb(0x3978A8), Color::Rgb(0x7AAEE0)},  // defense shards
        {Color::Rgb(0x884488), Color::Rgb(0xC08AC0)},  // epic
        {Color::Rgb(0x8E478C), Color::Rgb(0xC08AC0)},  // shadow
        {Color::Rgb(0xEE4422), Color::Rgb(0xF07A66)},  // mythic
        {Color::Rgb(0xE6482E), Color::Rgb(0xF07A66)},  // offense shards
        {Color::Rgb(0xA93B3B), Color::Rgb(0xE88878)},  // high grade
        {Color::Rgb(0xCC5599), Color::Rgb(0xE07AB8)},  // an arm's own words
    });
    return true;
}

}  // namespace ad::palette
