#pragma once
// The base of every button and row view that carries one button. Clicks are bound by the
// owning panel or list builder.
//
//   row->BindClick([this, row] { Select(row); });   // for as long as the row lives
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Widgets.h"
#include "toolkit/BtnListCreator.h"

namespace ad {

class BtnBase : public Component {
  public:
    ui::Button* _btn = nullptr;  // the button on this object when not set

    ui::Button* btn();
    // Calls onClick on every click of the button, for as long as this view lives.
    void BindClick(std::function<void()> onClick);
};

// A value before and after a change: "5 > 6" with the current value small and grey.
class StatusView : public BtnBase {
  public:
    ui::Text* valTMP = nullptr;
    void SetValue(int crnt, int next);
};

// The sample of the list builder (a developer tool: no screen uses it).
class SampleModel {};

class SampleBtn : public BtnBase {
  public:
    SampleModel* model = nullptr;
    void SetBtn(SampleModel* /*model*/, bool /*isSelected*/) {}
};

class BtnListCreatorSample : public BtnListCreator<SampleBtn, SampleModel*> {
  public:
    SampleModel* model = nullptr;  // the last clicked row's
    std::function<void()> OnButtonClick;

    void OnClick(SampleBtn* btn) override;

  protected:
    void SetBtn(SampleBtn* /*btn*/, SampleModel* const& /*model*/) override {}
};

}  // namespace ad
