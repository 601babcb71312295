#pragma once
// A fixed label's text by key: when its scene object is made, the Text on the same node
// shows GetLang(langID). Without a Text on the node nothing happens.
//
//   node->AddComponent<ui::Text>();
//   node->AddComponent<LocalizationTMP>("UI_Equip");
#include <string>

#include "engine/core/Node.h"

namespace ad {

class LocalizationTMP : public Component {
  public:
    LocalizationTMP() = default;
    explicit LocalizationTMP(std::string id) : langID(std::move(id)) {}

    std::string langID;

  protected:
    void Awake() override;
};

}  // namespace ad
