#pragma once
// The faces of the CJK font collection, in its face order. The game says which one its
// language is drawn in; the engine names no language.
#include "engine/core/Enum.h"

namespace ad::gfx {

AD_ENUM(FontFace, JP, KR, SC, TC)

}  // namespace ad::gfx
