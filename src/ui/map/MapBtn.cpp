/*
 * Builds a map node's button and draws its state, together with the line that leads into it.
 * BuildMapBtn assembles the views and leaves the button inactive; InitBtn then binds a MapInfo and
 * draws, and UpdateBtn repeats the drawing from the same pointer. The button holds no copy of the
 * status, so a change to the MapInfo shows only after the next UpdateBtn. DoFlash works apart from
 * this, on an image of its own.
 */
#include "ui/map/MapBtn.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "masterdata/GameArt.h"

namespace ad {

namespace {

constexpr float kBtnSize = 64.0f;
constexpr float kIconSize = 38.0f;

Node* Centered(Node* parent, const char* name, float w, float h) {
    Node* n = parent->CreateChild(name);
    n->rect().sizeDelta = {w, h};
    return n;
}

// Picks the nodes that get the second plate in UpdateBtn. The switch has no default, so a compiler
// can warn when a new MapType is left out; a value outside the cases returns false.
bool IsRewardOrStory(MapType t) {
    switch (t) {
        case MapType::Arm:
        case MapType::Weapon:
        case MapType::ArmSlot:
        case MapType::ShardSlot:
        case MapType::FreeSlot:
        case MapType::Story:
            return true;
        case MapType::None:
        case MapType::Area:
        case MapType::Stage:
            break;
    }
    return false;
}

}  // namespace

void MapLine::Draw(ui::DrawContext& ctx, const RectFrame& frame) {
    const gfx::Rect r = ctx.ToScreen(frame.rect);
    if (pageSize.x <= 0.0f || pageSize.y <= 0.0f) return;
    // Scale from page units to screen units. A 480x600 page drawn at 960x1200 gives 2 for both, so
    // the point (175, 50) lands 350 right of and 100 below the frame's corner.
    const float sx = r.w / pageSize.x;
    const float sy = r.h / pageSize.y;
    const float ax = r.x + from.x * sx, ay = r.y + from.y * sy;
    const float bx = r.x + to.x * sx, by = r.y + to.y * sy;
    const float dx = bx - ax, dy = by - ay;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Two ends on the same point give no direction, and the normal below divides by len.
    if (len <= 0.0f) return;
    // The geometric mean gives one thickness under uneven scaling: sx 2 and sy 0.5 make 1, so a
    // width of 5 keeps its half of 2.5.
    const float half = width * 0.5f * std::sqrt(sx * sy);
    const float nx = -dy / len * half, ny = dx / len * half;
    const gfx::Color c = DrawColor(ctx, color);
    // Two triangles sharing the diagonal from a + n to b - n form the line's rectangle.
    const std::vector<float> xy = {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny,
                                   ax + nx, ay + ny, bx - nx, by - ny, ax - nx, ay - ny};
    ctx.renderer.DrawTriangles(xy, std::vector<gfx::Color>(6, c));
}

void MapBtn::InitBtn(MapInfo* info) {
    crntInfo = info;
    // UpdateBtn turns the number on but not off, so a button rebound from an area header to a
    // stage would keep the old digits without this.
    if (numTMP) numTMP->node()->SetActive(false);
    if (_flash) _flash->node()->SetActive(false);
    UpdateBtn();
}

void MapBtn::SetShown(bool shown) {
    node()->SetActive(shown);
    // The line lives on the page's line layer, not under this node, so it has to be switched
    // separately.
    if (_line) _line->SetActive(shown);
}

void MapBtn::UpdateBtn() {
    if (!crntInfo) {
        SetShown(false);
        return;
    }
    const MapInfo& info = *crntInfo;
    // Taken once, before SetSprite below can replace the plate; a later call would otherwise keep
    // the reward plate as the button's own.
    if (bgImg && !plateKept_) {
        plateKept_ = true;
        plateList_ = bgImg->spriteList();
        plateIndex_ = bgImg->spriteIndex();
    }
    if (iconImg) iconImg->SetSprite(gfx::SpriteListId::Asset, info.sprID);

    // Index 0 shows no number; the others get at least two digits, so 3 reads "03" and 12 reads
    // "12".
    if (info.mapType == MapType::Area && info.index != 0 && numTMP) {
        numTMP->node()->SetActive(true);
        numTMP->SetText(fmt::format("{:02d}", info.index));
    }
    if (bgImg) {
        if (IsRewardOrStory(info.mapType))
            bgImg->SetSprite(gfx::SpriteListId::MapIcon, 1);
        else if (plateIndex_ >= 0)
            bgImg->SetSprite(plateList_, plateIndex_);
    }

    // Hide and Unknown keep these closed colours. The unknown icon overrides the one set from
    // sprID above, which the next call with another status puts back.
    gfx::Color line = closeLineColor, plate = closeColor, icon = closeColor;
    switch (info.status) {
        case MapStatus::Close:
            break;
        case MapStatus::Open:
            line = openLineColor;
            plate = openColor;
            icon = openIconColor;
            break;
        case MapStatus::Clear:
            line = clearLineColor;
            plate = clearColor;
            icon = clearIconColor;
            break;
        case MapStatus::Hide:
        case MapStatus::Unknown:
            if (iconImg) iconImg->SetSprite(gfx::SpriteListId::Asset, gfx::icon::kUnknownNode);
            break;
    }
    if (lineImg) lineImg->color = line;
    if (bgImg) bgImg->color = plate;
    if (iconImg) iconImg->color = icon;
    SetShown(info.status != MapStatus::Hide);
}

void MapBtn::DoFlash() {
    flashSeq.Kill();
    if (!_flash) return;
    ui::Image* img = _flash;
    Node* n = img->node();
    // The tweens start from the values their getters read. A finished flash leaves alpha 0 and
    // scale 1.6, so without this reset the next one would stay invisible.
    img->color = gfx::Color::White();
    n->rect().localScale = {1.0f, 1.0f};
    n->SetActive(true);
    TweenService& tw = TweenService::Main();
    flashSeq = tw.MakeSequence();
    flashSeq
        .Append(tw.To([img] { return img->color.a; }, [img](float a) { img->color.a = a; }, 0.0f, kFlashTime))
        .Join(tw.To([n] { return n->rect().localScale; }, [n](Vec2 s) { n->rect().localScale = s; },
                    Vec2{kFlashScale, kFlashScale}, kFlashTime))
        .OnComplete([n] { n->SetActive(false); })
        .SetLink(img->lifetimeToken());
}

MapBtn* BuildMapBtn(Node& page, const std::string& key, Vec2 pos) {
    Node* root = page.CreateChild(key);
    RectTransform& r = root->rect();
    r.anchorMin = r.anchorMax = {0.0f, 1.0f};
    r.pivot = {0.5f, 0.5f};
    // Page points count down from the top, while the rect counts up from its top left anchor:
    // (175, 50) becomes (175, -50).
    r.anchoredPosition = {pos.x, -pos.y};
    r.sizeDelta = {kBtnSize, kBtnSize};
    auto* cg = root->AddComponent<ui::CanvasGroup>();
    auto* btn = root->AddComponent<ui::Button>();
    btn->pressedScale = 0.92f;
    auto* mb = root->AddComponent<MapBtn>();
    mb->_btn = btn;
    mb->_cg = cg;

    // A soft shadow under the plate.
    Node* shadow = Centered(root, "Shadow", kBtnSize + 6.0f, kBtnSize + 6.0f);
    shadow->rect().anchoredPosition = {0.0f, -4.0f};
    auto* sh = shadow->AddComponent<ui::Image>();
    sh->color = gfx::Color(0.0f, 0.0f, 0.0f, 0.35f);
    sh->cornerRadius = (kBtnSize + 6.0f) / 2.0f;
    sh->raycastTarget = false;

    Node* bg = root->CreateChild("bgImg");
    bg->rect().StretchToParent();
    mb->bgImg = bg->AddComponent<ui::Image>();
    mb->bgImg->SetSprite(gfx::SpriteListId::MapIcon, 0);

    Node* icon = Centered(root, "iconImg", kIconSize, kIconSize);
    mb->iconImg = icon->AddComponent<ui::Image>();
    mb->iconImg->preserveAspect = true;
    mb->iconImg->raycastTarget = false;

    Node* num = Centered(root, "numTMP", 40.0f, 22.0f);
    // -64 / 2 + 2 puts the centre at -30, so the 22 high badge hangs 9 units below the button's
    // lower edge.
    num->rect().anchoredPosition = {0.0f, -kBtnSize / 2.0f + 2.0f};
    auto* numBg = num->AddComponent<ui::Image>();  // drawn first: the badge behind the digits
    numBg->color = gfx::Color(0.08f, 0.07f, 0.05f, 0.9f);
    numBg->cornerRadius = 8.0f;
    numBg->raycastTarget = false;
    mb->numTMP = num->AddComponent<ui::Text>();
    mb->numTMP->settings.fontSize = 16.0f;
    mb->numTMP->settings.bold = true;
    mb->numTMP->settings.hAlign = gfx::HAlign::Center;
    mb->numTMP->settings.vAlign = gfx::VAlign::Middle;
    mb->numTMP->settings.wrap = false;
    num->SetActive(false);

    Node* flash = root->CreateChild("_flash");
    flash->rect().StretchToParent();
    mb->_flash = flash->AddComponent<ui::Image>();
    mb->_flash->cornerRadius = kBtnSize / 2.0f;
    mb->_flash->raycastTarget = false;
    flash->SetActive(false);

    root->SetActive(false);  // shown once bound to a node that is not hidden
    return mb;
}

}  // namespace ad
