/*
 * Finds a view's button and ties click handlers to the view's lifetime, with two small views built
 * on that.
 */
#include "ui/kit/BtnBase.h"

#include <string_view>

#include "model/Texts.h"

namespace ad {

ui::Button* BtnBase::btn() {
    // Looked up on first use and kept; a miss is looked up again on the next call.
    if (!_btn) _btn = GetComponent<ui::Button>();
    return _btn;
}

void BtnBase::BindClick(std::function<void()> onClick) {
    ui::Button* b = btn();
    if (!b) {
        log::Error("BtnBase: no button on " + node()->Path());
        return;
    }
    b->onClick.Subscribe(std::move(onClick)).AddTo(lifetime());
}

void StatusView::SetValue(int crnt, int next) {
    if (!valTMP) return;
    valTMP->SetText(texts::Fill("<#564064><size=80%>{0} ></size></color> {1}",
                                {std::to_string(crnt), std::to_string(next)}));
}

void BtnListCreatorSample::OnClick(SampleBtn* btn) {
    // Set before the callback, which can then read model.
    model = btn ? btn->model : nullptr;
    if (OnButtonClick) OnButtonClick();
}

}  // namespace ad
