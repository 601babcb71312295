#pragma once
// What one floating popup shows and how it moves: filled by the battle, handed to one view.
//
//   PopupInfo pi;
//   pi.SetStr("<b>128</b>", "Guard");
//   pi.SetColor(ColorMgr::EFFECTIVE, gfx::Color::White());
//   pi.popupType = PopupType::Jump;
//   pi.duration = 0.5f;
//   pi.SetBg(0);
//   view->SetPopup(pi);
#include <string>
#include <utility>

#include "engine/core/Enum.h"
#include "engine/render/Color.h"

namespace ad {

// A point or offset in world space (the popups' positions are 3D; the canvas uses x and y).
struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

AD_ENUM(PopupType, Stay, Jump, Upper)

struct PopupInfo {
    std::string info;  // small upper line, may be empty
    std::string main;  // the main text, with markup
    gfx::Color infoColor = gfx::Color::White();
    gfx::Color mainColor = gfx::Color::White();
    Vec3 pos;
    Vec3 offset;
    float xDir = 0.0f;
    float yDir = 0.0f;
    PopupType popupType = PopupType::Stay;
    float duration = 0.0f;
    bool HasBg = false;
    int bgId = 0;  // -1: no plate even when HasBg

    void SetStr(std::string mainText, std::string infoText) {
        main = std::move(mainText);
        info = std::move(infoText);
    }
    void SetColor(gfx::Color mainCol, gfx::Color infoCol) {
        mainColor = mainCol;
        infoColor = infoCol;
    }
    void SetBg(int id) {
        HasBg = true;
        bgId = id;
    }
};

}  // namespace ad
