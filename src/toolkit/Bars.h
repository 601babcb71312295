#pragma once
// Value bars: Bar is a slider with a "30 / 120" label (the player's HP bar);
// StatsBarCtrl shows a rise or a fall as a coloured trail behind the front bar.
//
//   hpBar->SetBar(30, 120);                 // slider 30 of 120, label "30 / 120"
//   stats->setCrntVal(50, true);            // front jumps to 50, a red trail drains to it
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"

namespace ad {

// A number as the label shows it: whole numbers without decimals, others as short as
// they read back exactly ("30", "12.5").
std::string BarNumber(float v);

class Bar : public Component {
  public:
    ui::Slider* bar = nullptr;
    ui::Text* infoTMP = nullptr;
    Tween fxSeq;

    void SetBar(float crnt, float max);
    void UpdateBar(float crnt);
    void SetInfo(const std::string& info);
    void SetBarWithAnim(float to, float max);

    // A slider with a fill and a centred label.
    static Prefab Template(std::string name = "Bar", gfx::Color fill = gfx::Color::Rgb(0x70A933));
};

class StatsBarCtrl : public Component {
  public:
    ui::Slider* rearBar = nullptr;
    ui::Image* rearFill = nullptr;
    ui::Slider* frontBar = nullptr;
    ui::Text* infoTMP = nullptr;  // optional
    float easeSpd = 0.4f;
    gfx::Color incCol{0.0f, 1.0f, 0.0f, 0.5f};
    gfx::Color decCol{1.0f, 0.0f, 0.0f, 0.5f};

    void setMaxVal(float max);
    void setVal(float crnt, float max);
    void setCrntVal(float crnt, bool withTween = true);
    void setInfo(const std::string& info);
    void setIncColor();
    void setDecColor();
    // Fills the fields from "rBar", "rBar/Fill Area/Fill", "fBar" and "infoTMP".
    void resetRefs();

    static Prefab Template(std::string name = "StatsBar");

  private:
    Tween Animate(ui::Slider* s, float to);
};

}  // namespace ad
