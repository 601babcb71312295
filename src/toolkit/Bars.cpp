/*
 * Sets slider bars at once or by tween and formats the numbers on their labels. Both components
 * build their nodes with the same two helpers, and a maximum goes in before its value, so the
 * value is never set against the old range. Animated changes first complete the tween already
 * running, so the next one starts from a settled value. Slider and text pointers may be null, and
 * the setters check them first.
 */
#include "toolkit/Bars.h"

#include <cmath>

#include <fmt/format.h>

namespace ad {

std::string BarNumber(float v) {
    // Below 1e15 a whole value fits long long, so the cast can't overflow: 30.0 gives "30".
    // Fractions such as 12.5, larger values, infinities and NaN go to fmt as they are.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15f)
        return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{}", v);
}

namespace {

TweenService& Tw() {
    return TweenService::Main();
}

// A slider laid out with its "Fill Area/Fill" child.
ui::Slider* MakeSlider(Node& parent, const char* name, gfx::Color back, gfx::Color fillColor,
                       ui::Image** fillOut) {
    Node* n = parent.CreateChild(name);
    n->rect().StretchToParent();
    // A back colour with zero alpha adds no background image, which lets the rear stats bar show
    // through the front one.
    if (back.a > 0.0f) {
        auto* bg = n->AddComponent<ui::Image>();
        bg->color = back;
        bg->raycastTarget = false;
    }
    Node* area = n->CreateChild("Fill Area");
    area->rect().StretchToParent();
    Node* fill = area->CreateChild("Fill");
    fill->rect().StretchToParent();
    auto* img = fill->AddComponent<ui::Image>();
    img->color = fillColor;
    img->raycastTarget = false;
    if (fillOut) *fillOut = img;
    auto* s = n->AddComponent<ui::Slider>();
    s->interactable = false;
    s->fill = fill;
    return s;
}

ui::Text* MakeLabel(Node& parent) {
    Node* n = parent.CreateChild("infoTMP");
    n->rect().StretchToParent();
    auto* t = n->AddComponent<ui::Text>();
    t->settings.fontSize = 20.0f;
    t->settings.hAlign = gfx::HAlign::Center;
    t->settings.vAlign = gfx::VAlign::Middle;
    t->settings.wrap = false;
    return t;
}

}  // namespace

// --- Bar ---------------------------------------------------------------------------------

void Bar::SetBar(float crnt, float max) {
    if (bar) {
        bar->SetMaxValue(max);
        bar->SetValue(crnt);
    }
    SetInfo(BarNumber(crnt) + " / " + BarNumber(max));
}

void Bar::UpdateBar(float crnt) {
    if (bar) bar->SetValue(crnt);
}

void Bar::SetInfo(const std::string& info) {
    if (infoTMP) infoTMP->SetText(info);
}

void Bar::SetBarWithAnim(float to, float max) {
    // Two tweens would otherwise write to the same slider. The label then shows the new value at
    // once, while the slider takes one second to reach it.
    fxSeq.Complete();
    if (!bar) return;
    bar->SetMaxValue(max);
    SetInfo(BarNumber(to));
    ui::Slider* s = bar;
    fxSeq = Tw().To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, 1.0f)
                .SetLink(lifetimeToken());
}

Prefab Bar::Template(std::string name, gfx::Color fill) {
    return [name, fill](Node& parent) {
        Node* root = parent.CreateChild(name);
        root->rect().sizeDelta = {360.0f, 28.0f};
        auto* b = root->AddComponent<Bar>();
        b->bar = MakeSlider(*root, "Slider", gfx::Color(0.12f, 0.10f, 0.14f, 0.9f), fill, nullptr);
        b->infoTMP = MakeLabel(*root);
        return root;
    };
}

// --- StatsBarCtrl --------------------------------------------------------------------------

void StatsBarCtrl::setMaxVal(float max) {
    if (rearBar) rearBar->SetMaxValue(max);
    if (frontBar) frontBar->SetMaxValue(max);
}

void StatsBarCtrl::setVal(float crnt, float max) {
    setMaxVal(max);
    if (rearBar) rearBar->SetValue(crnt);
    if (frontBar) frontBar->SetValue(crnt);
}

// The lambdas hold a raw slider pointer, so the link ties the tween to this component's lifetime.
// The target lets setCrntVal complete the tween by its slider.
Tween StatsBarCtrl::Animate(ui::Slider* s, float to) {
    return Tw()
        .To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, easeSpd)
        .SetEase(Ease::InCubic)
        .SetTarget(s)
        .SetLink(lifetimeToken());
}

void StatsBarCtrl::setCrntVal(float crnt, bool withTween) {
    if (!rearBar || !frontBar) return;
    if (!withTween) {
        rearBar->SetValue(crnt);
        frontBar->SetValue(crnt);
        return;
    }
    // These tweens carry no callbacks, so completing them only jumps to their ends.
    Tw().Complete(rearBar);
    // The comparison below must see the settled value. With the front climbing from 50 to 80 and
    // now at 60, a new 70 is a fall from 80, not a rise from 60.
    Tw().Complete(frontBar);
    if (crnt > frontBar->value()) {
        // From 50 to 70, the rear jumps to 70 in incCol and the front climbs up to it.
        setIncColor();
        rearBar->SetValue(crnt);
        Animate(frontBar, crnt);
    } else {
        // An equal value lands here too and leaves nothing to drain.
        setDecColor();
        frontBar->SetValue(crnt);
        Animate(rearBar, crnt);
    }
}

void StatsBarCtrl::setInfo(const std::string& info) {
    if (infoTMP) infoTMP->SetText(info);
}

void StatsBarCtrl::setIncColor() {
    if (rearFill) rearFill->color = incCol;
}

void StatsBarCtrl::setDecColor() {
    if (rearFill) rearFill->color = decCol;
}

void StatsBarCtrl::resetRefs() {
    // A node that isn't found leaves its field as it was. The paths must match the names given in
    // Template and MakeSlider.
    if (Node* n = node()->Find("rBar")) rearBar = n->GetComponent<ui::Slider>();
    if (Node* n = node()->Find("rBar/Fill Area/Fill")) rearFill = n->GetComponent<ui::Image>();
    if (Node* n = node()->Find("fBar")) frontBar = n->GetComponent<ui::Slider>();
    if (Node* n = node()->Find("infoTMP")) infoTMP = n->GetComponent<ui::Text>();
}

Prefab StatsBarCtrl::Template(std::string name) {
    return [name](Node& parent) {
        Node* root = parent.CreateChild(name);
        root->rect().sizeDelta = {360.0f, 28.0f};
        auto* c = root->AddComponent<StatsBarCtrl>();
        MakeSlider(*root, "rBar", gfx::Color(0.12f, 0.10f, 0.14f, 0.9f), gfx::Color(1.0f, 0.0f, 0.0f, 0.5f),
                   nullptr);
        MakeSlider(*root, "fBar", gfx::Color::Clear(), gfx::Color::Rgb(0x3978A8), nullptr);
        MakeLabel(*root);
        // Must follow the creation of the children, which it looks up by name.
        c->resetRefs();
        return root;
    };
}

}  // namespace ad
