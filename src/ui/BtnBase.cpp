/*
 * Finds a node's button and ties click handlers to it, formats a current-to-next value pair, and
 * passes a list's clicked model on to its listener.
 */
#include "ui/BtnBase.h"

#include <string_view>

namespace ad {

namespace {
// "{0}" and "{1}" are filled by plain replacement.
std::string Fill(std::string_view form, const std::string& a, const std::string& b) {
    // One pass over the form, so braces inside an inserted value are not filled again. "{0} > {1}"
    // with 12 and 15 gives "12 > 15"; other braces are copied as they are.
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '{' && i + 2 < form.size() && form[i + 2] == '}' &&
            (form[i + 1] == '0' || form[i + 1] == '1')) {
            out += form[i + 1] == '0' ? a : b;
            i += 2;
        } else {
            out += form[i];
        }
    }
    return out;
}
}  // namespace

ui::Button* BtnBase::btn() {
    // Only a found button is cached; a failed lookup is tried again on the next call.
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
    valTMP->SetText(
        Fill("<#564064><size=80%>{0} ></size></color> {1}", std::to_string(crnt), std::to_string(next)));
}

void BtnListCreatorSample::OnClick(SampleBtn* btn) {
    // The model is set before the action runs so that the handler can read it. A null button
    // clears it and still fires.
    model = btn ? btn->model : nullptr;
    if (OnButtonClick) OnButtonClick();
}

}  // namespace ad
