#pragma once
// The row view of one item (owned, looted or offered) and the list that shows many of them.
//
//   InvBtnListCreator* list = BuildInvBtnList(frame, "List", {20, 140, 500, 480});
//   list->SetModelList(InvMgr::Inst()->ReferAllEqpList(EqpType::Weapon));
//   list->OnButtonClick = [&] { ShowCard(list->crntModel); list->UpdateBtns(); };
//   list->OnButtonClickTwice = [&] { Confirm(list->crntModel); };
//   list->UpdateBtns();
//
// The list keeps one pool of rows, enough for the visible part, and refills them as the
// list scrolls: 5,000 items cost a dozen rows. Rows are "Viewport/Content/InvBtn<k>", k
// counted from the top of the visible part. Shop offers (isShopItem) draw as shop rows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/ui/Widgets.h"
#include "model/EqpAttr.h"
#include "ui/kit/BtnBase.h"

namespace ad {

// What the result screen asks of a loot row.
class ILootRow {
  public:
    virtual ~ILootRow() = default;
    virtual void SetBtn(const std::shared_ptr<EqpAttr>& eqp, bool isSelected, bool isEqped,
                        bool isForInventory) = 0;
    virtual void InitBtn() = 0;
    virtual void PunchIcon() = 0;
    virtual bool HasItem() const = 0;
    // A row with nothing in it is not drawn at all.
    virtual void ShowRow(bool shown) = 0;
};

class InvBtn : public BtnBase, public ILootRow {
  public:
    static constexpr gfx::Color disabledColor = gfx::Color::Rgb(0x404040);
    static constexpr gfx::Color highGradeNameCol = gfx::Color::Rgb(0xA93B3B);
    static constexpr gfx::Color highGradeIconCol = gfx::Color::Rgb(0xE6482E);

    ui::Image* onImg = nullptr;
    ui::Image* iconImg = nullptr;
    ui::Text* lvTMP = nullptr;
    ui::Text* nameTMP = nullptr;
    ui::Text* brTMP = nullptr;  // equipped mark, new mark or price
    Node* _arrow = nullptr;     // the better-choice arrow
    Node* _fav = nullptr;
    std::shared_ptr<EqpAttr> crntEqp;
    // Whether the item beats what it would replace; empty: never. The list sets it.
    std::function<bool(const EqpAttr&)> isBetterChoice;

    void SetBtn(const std::shared_ptr<EqpAttr>& eqp, bool isSelected, bool isEqped,
                bool isForInventory) override;
    // An offer: its price with the money icon (greyed when the player cannot pay), or sold.
    void SetAsShopBtn(const std::shared_ptr<EqpAttr>& eqp, bool isSelected);
    void InitBtn() override;
    void PunchIcon() override;
    bool HasItem() const override { return crntEqp != nullptr; }
    void ShowRow(bool shown) override { node()->SetActive(shown); }

  private:
    Tween punch_;
};

// Rows of items under a scrolled viewport, only the visible part laid out. The first tap
// on a row selects its item (OnButtonClick), a tap on the selected row confirms it
// (OnButtonClickTwice).
class InvBtnListCreator : public Component {
  public:
    using Model = std::shared_ptr<EqpAttr>;

    ui::ScrollList* scroll = nullptr;
    Node* content = nullptr;
    // Makes one row under the content (the layout's row); the list names and places it.
    std::function<InvBtn*(Node* content)> makeRow;
    float rowHeight = 70.0f;  // the pitch of the rows
    std::vector<Model> modelList;
    Model crntModel;  // the selection
    std::function<void()> OnButtonClick;
    std::function<void()> OnButtonClickTwice;
    std::function<void()> OnUpdateDone;
    // Passed to every row (the inventory's better-choice arrow).
    std::function<bool(const EqpAttr&)> isBetterChoice;
    // An optional heading laid out just before the model at headingBefore (shop: the arms).
    Node* heading = nullptr;
    int headingBefore = -1;
    float headingHeight = 44.0f;

    void SetModelList(std::vector<Model> list) { modelList = std::move(list); }
    void InsertModelToList(Model model, int index);
    // The stock flag of item i from flags[i], as far as both go (a sold offer draws as sold
    // at the next UpdateBtns).
    void DisableBtn(const std::vector<bool>& flags);
    // Refills the visible rows from the models, at once.
    void UpdateBtns();
    void ScrollToTop();
    // The row showing the model at index, when it is in view.
    InvBtn* RowOf(int index) const;
    int firstVisible() const { return first_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Taps the row as the player would (the row's button calls it too).
    void OnClick(InvBtn* row);

  protected:
    void Start() override;

  private:
    float OffsetOf(int index) const;
    int IndexAt(float y) const;
    void Layout();

    std::vector<InvBtn*> rows_;
    std::vector<int> rowModel_;  // the model index each row shows, -1 when idle
    int first_ = 0;
    bool bound_ = false;
};

// The row of the gear screens: selection mark, picture, level, name, corner text, the
// favourite star and the better-choice arrow, width wide.
InvBtn* BuildInvBtn(Node* parent, const std::string& name, float width);

// A scrolled list at (x, y, w, h) from the parent's top left, with rows of BuildInvBtn.
InvBtnListCreator* BuildInvBtnList(Node* parent, const char* name, float x, float y, float w, float h);

}  // namespace ad
