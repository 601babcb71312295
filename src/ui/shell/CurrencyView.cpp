#include "ui/shell/CurrencyView.h"

#include "managers/DataMgr.h"
#include "services/ColorMgr.h"

namespace ad {

namespace {
DataMgr* FindData() {
    // The counters also stand in screens without the game's managers (tools, tests).
    Scene* s = Scene::Current();
    return s ? s->FindObjectOfType<DataMgr>(true) : nullptr;
}
}  // namespace

void CurrencyView::Bind() {
    DataMgr* data = FindData();
    if (!data) return;
    Ref<ui::Text> money = moneyTMP;
    Ref<ui::Text> stone = stoneTMP;
    // Held weakly: a counter that is gone is simply skipped.
    data->moneyTMP.bind = [money](const std::string& s) {
        if (ui::Text* t = money.get()) t->SetText(ColorMgr::ToMoneyColor(s));
    };
    data->stoneTMP.bind = [stone](const std::string& s) {
        if (ui::Text* t = stone.get()) t->SetText(s);
    };
    data->moneyTMP.bind(data->moneyTMP.text.empty() ? "0" : data->moneyTMP.text);
    data->stoneTMP.bind(data->stoneTMP.text.empty() ? "0" : data->stoneTMP.text);
}

}  // namespace ad
