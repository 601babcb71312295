#pragma once
// Reports taps on the links of a rich text: `<link="id">...</link>`.
//
//   auto* linker = textNode->AddComponent<TMPLinker>();   // the Text on the same node
//   linker->OnLinkClicked.Subscribe([](const TMPLink& l) { OpenHelp(l.id); }).AddTo(lifetime());
//
// The text is laid out as it is drawn (its rect and scale now), and the tapped point is
// tested against each link glyph's box: its advance across, its line's ascent and descent
// down. A tap outside every link does nothing.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Subject.h"
#include "engine/ui/Widgets.h"

namespace ad {

// The two arguments of a link tap.
struct TMPLink {
    std::string id;
    std::string text;
    bool operator==(const TMPLink&) const = default;
};

class TMPLinker : public Component, public ui::PointerHandler {
  public:
    ui::Text* TMP = nullptr;  // the Text on this node when not set
    Subject<TMPLink> OnLinkClicked;

    // The link under a scene point (canvas units, y up); null when none.
    const gfx::TextLink* FindLink(Vec2 p);
    // A tap at p: raises OnLinkClicked when it is on a link. True when it was.
    bool Tap(Vec2 p);

    void OnPointerClick(const ui::PointerEvent& e) override { Tap(e.position); }

  protected:
    // The text has to catch the pointer for its taps to come here.
    void Awake() override;
    void Start() override { Awake(); }  // a TMP set after the component was added

  private:
    ui::Text* Text();
};

}  // namespace ad
