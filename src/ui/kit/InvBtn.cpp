/*
 * Draws a scrolling item list with just enough row widgets to fill the view. UpdateBtns must
 * follow a change of modelList: it sets the content height, adds missing rows and calls Layout.
 * Layout also runs on each scroll, moving the rows and giving them the items now in sight. A row's
 * click goes back to the list's OnClick, which tells a first tap on an item from a second one by
 * comparing it with crntModel.
 */
#include "ui/kit/InvBtn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "managers/DataMgr.h"
#include "model/Texts.h"
#include "services/UiLabels.h"
#include "ui/kit/GearArt.h"
#include "ui/kit/UiLayout.h"
#include "ui/kit/UiPalette.h"

namespace ad {

// --- the row ---------------------------------------------------------------------------

using gear::SetShown;
using gear::SetText;

// Fills a row that may have shown another item before, so each part is written again. A null item
// blanks the row.
void InvBtn::SetBtn(const std::shared_ptr<EqpAttr>& eqp, bool isSelected, bool isEqped, bool isForInventory) {
    if (!eqp) {
        InitBtn();
        return;
    }
    crntEqp = eqp;
    SetShown(onImg, isSelected);
    SetShown(iconImg, true);
    // Plain arms get the colour of rarity 0 here, where the cards use a fixed one.
    gear::SetEqpPicture(iconImg, *eqp, gear::RarityColor(0), highGradeIconCol);
    SetText(lvTMP, eqp->eqpType == EqpType::Shard ? std::string() : std::to_string(eqp->lv));
    // An arm's name ends in a line break for the cards, which would lift it off the row's middle.
    std::string name = eqp->GetName();
    while (!name.empty() && name.back() == '\n') name.pop_back();
    SetText(nameTMP, name);
    SetText(brTMP, isEqped      ? "<#055>" + UiText(UiMsg::EquippedMark) + "</color>"
                   : eqp->isNew ? UiText(UiMsg::NewMark)
                                : std::string());
    SetShown(_fav, eqp->IsFav());
    // Without isForInventory the arrow and the row's own visibility stay as they were.
    if (!isForInventory) return;
    SetShown(_arrow, !eqp->isShopItem && isBetterChoice && isBetterChoice(*eqp));
    node()->SetActive(true);
}

// Draws the normal row first and then writes over parts of it, so SetBtn has to run before the
// rest.
void InvBtn::SetAsShopBtn(const std::shared_ptr<EqpAttr>& eqp, bool isSelected) {
    SetBtn(eqp, isSelected, false, true);
    if (!eqp) return;
    if (eqp->hasStock) {
        // A reused row may have shown a sold item, which turned its clicks off.
        if (btn()) btn()->interactable = true;
        const DataMgr* data = DataMgr::Inst();
        // Too little money only greys the price; the row can still be tapped to look at the item.
        const bool canPay = data && data->CheckMoney(eqp->price);
        SetText(brTMP, (canPay ? "<sprite=24>" : "<#666><sprite=24 tint>") +
                           texts::FormatN0(static_cast<std::int64_t>(eqp->price)));
    } else {
        if (iconImg) iconImg->color = disabledColor;
        SetText(lvTMP, "");
        SetText(nameTMP, "<#444>" + eqp->eqpName);
        SetText(brTMP, "<#444>" + UiText(UiLabel::Sold, UiLang()));
        if (btn()) btn()->interactable = false;
    }
}

void InvBtn::InitBtn() {
    crntEqp.reset();
    // Ends a running punch so that the icon is back at its own size for the next item.
    punch_.Complete();
    SetShown(onImg, false);
    SetShown(iconImg, false);
    SetText(lvTMP, "");
    SetText(nameTMP, "");
    SetText(brTMP, "");
    SetShown(_fav, false);
    SetShown(_arrow, false);
}

void InvBtn::PunchIcon() {
    gear::PunchIcon(punch_, iconImg, 0.5f);
}

// --- the list --------------------------------------------------------------------------

void InvBtnListCreator::Start() {
    // The flag keeps a second Start from subscribing twice.
    if (scroll && !bound_) {
        bound_ = true;
        scroll->onValueChanged.Subscribe([this](Vec2) { Layout(); }).AddTo(lifetime());
    }
}

void InvBtnListCreator::InsertModelToList(Model model, int index) {
    // An index out of range is pulled in: in a list of 3, -1 inserts at the front and 9 at the
    // end.
    const int at = std::clamp(index, 0, static_cast<int>(modelList.size()));
    modelList.insert(modelList.begin() + at, std::move(model));
}

// A true flag means in stock, false sold out. It is written to the shared item itself, and items
// past the shorter of the two lists keep their state.
void InvBtnListCreator::DisableBtn(const std::vector<bool>& flags) {
    const std::size_t n = std::min(modelList.size(), flags.size());
    for (std::size_t i = 0; i < n; ++i)
        if (modelList[i]) modelList[i]->hasStock = flags[i];
}

// Distance from the content's top to a row. With rows of 70 and a heading of 40 before index 3,
// row 2 starts at 140 and row 3 at 3 * 70 + 40 = 250.
float InvBtnListCreator::OffsetOf(int index) const {
    float y = static_cast<float>(index) * rowHeight;
    if (heading && headingBefore >= 0 && index >= headingBefore) y += headingHeight;
    return y;
}

// The reverse of OffsetOf: with the same numbers, 250 loses the heading's 40 and gives 210 / 70 =
// 3. A point inside the heading, such as 230, also gives 3, as the heading is lower than a row. A
// list pulled above its top has a negative y, held at 0.
int InvBtnListCreator::IndexAt(float y) const {
    if (heading && headingBefore >= 0 && y >= OffsetOf(headingBefore)) y -= headingHeight;
    return std::max(0, static_cast<int>(std::floor(y / rowHeight)));
}

void InvBtnListCreator::UpdateBtns() {
    if (!content) {
        log::Error("InvBtnListCreator: no content on " + node()->Path());
        return;
    }
    const int n = static_cast<int>(modelList.size());
    // A headingBefore equal to n is allowed and puts the heading after the last row; a negative
    // one means no heading.
    const bool withHeading = heading && headingBefore >= 0 && headingBefore <= n;
    float total = static_cast<float>(n) * rowHeight + (withHeading ? headingHeight : 0.0f);
    content->rect().sizeDelta.y = total;
    // A list that shrank under the view comes back to its end.
    const float view = scroll ? scroll->node()->rect().sizeDelta.y : total;
    float& top = content->rect().anchoredPosition.y;
    // The inner max keeps the upper bound from dropping below 0 when the list is shorter than the
    // view, as clamp requires.
    top = std::clamp(top, 0.0f, std::max(0.0f, total - view));
    // One row more than fits, for the one cut at each edge.
    const int want = static_cast<int>(std::ceil(view / rowHeight)) + 1;
    // Rows are added and never removed; spare ones are hidden by Layout. A view of 300 with rows
    // of 70 wants 5 + 1 = 6, however long the list is.
    while (static_cast<int>(rows_.size()) < want && makeRow) {
        InvBtn* row = makeRow(content);
        if (!row) break;
        row->node()->SetName("InvBtn" + std::to_string(rows_.size()));
        // The click holds Refs and checks both, so it does nothing once the list or the row is
        // gone.
        Ref<InvBtnListCreator> self(this);
        Ref<InvBtn> rowRef(row);
        row->BindClick([self, rowRef] {
            if (InvBtnListCreator* c = self.get())
                if (InvBtn* r = rowRef.get()) c->OnClick(r);
        });
        rows_.push_back(row);
        // Kept in step with rows_: the entry at k is the item index row k shows, or -1 for none.
        rowModel_.push_back(-1);
    }
    if (heading) {
        heading->SetActive(withHeading);
        // OffsetOf(headingBefore) already counts the heading, so its height is taken off again: in
        // the example above it sits at 210.
        if (withHeading) heading->rect().anchoredPosition.y = -OffsetOf(headingBefore) + headingHeight;
    }
    first_ = -1;  // every visible row is refilled
    Layout();
    if (OnUpdateDone) OnUpdateDone();
}

// Row k shows item first + k, so a small set of rows serves the whole list.
void InvBtnListCreator::Layout() {
    if (!content) return;
    const int n = static_cast<int>(modelList.size());
    // Held to the last item when the view is dragged past the end; an empty list gives 0 and the
    // loop hides all rows.
    const int first = std::min(IndexAt(content->rect().anchoredPosition.y), std::max(0, n - 1));
    const bool refill = first != first_;
    first_ = first;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        InvBtn* row = rows_[k];
        const int i = first + static_cast<int>(k);
        if (i >= n) {
            row->node()->SetActive(false);
            rowModel_[k] = -1;
            continue;
        }
        row->node()->rect().anchoredPosition.y = -OffsetOf(i);
        // While the first item stays the same, a scroll only moves rows and skips the costlier
        // refill.
        if (!refill && rowModel_[k] == i && row->node()->activeSelf()) continue;
        rowModel_[k] = i;
        const Model& item = modelList[static_cast<std::size_t>(i)];
        const bool selected = crntModel && item == crntModel;
        // Has to be set before the row is filled, because SetBtn asks it whether to show the
        // arrow.
        row->isBetterChoice = isBetterChoice;
        if (item && item->isShopItem)
            row->SetAsShopBtn(item, selected);
        else
            row->SetBtn(item, selected, item && item->isEqped(), true);
    }
}

void InvBtnListCreator::ScrollToTop() {
    if (content) content->rect().anchoredPosition.y = 0.0f;
    // Called here so that the rows match the new position at once.
    Layout();
}

// Gives null for an item scrolled out of sight. Use the row at once: the next Layout may give it
// another item.
InvBtn* InvBtnListCreator::RowOf(int index) const {
    for (std::size_t k = 0; k < rows_.size(); ++k)
        if (rowModel_[k] == index && rows_[k]->node()->activeSelf()) return rows_[k];
    return nullptr;
}

void InvBtnListCreator::OnClick(InvBtn* row) {
    if (!row || !row->crntEqp) return;
    // Compares the object itself, so two equal items count as different rows.
    if (crntModel && row->crntEqp == crntModel) {
        if (OnButtonClickTwice) OnButtonClickTwice();
        return;
    }
    // The highlight does not move here; it follows when the rows are refilled, as UpdateBtns does.
    crntModel = row->crntEqp;
    if (OnButtonClick) OnButtonClick();
}

// --- layout ----------------------------------------------------------------------------

using gfx::HAlign;
using palette::kGold;
using palette::kMuted;
using palette::kPlate;
using palette::kPlateLight;
using palette::kText;

InvBtn* BuildInvBtn(Node* parent, const std::string& name, float width) {
    constexpr float h = 62.0f;
    Node* n = TopLeft(parent, name.c_str(), 0.0f, 0.0f, width, h);
    Plate(n, kPlate, 12.0f);
    auto* row = n->AddComponent<InvBtn>();
    n->AddComponent<ui::Button>();
    Node* on = Stretch(n, "onImg");
    row->onImg = TapThroughPlate(on, palette::kChosen, 12.0f);
    // Starts dark, as do the icon, star and arrow below, until the row is filled.
    on->SetActive(false);
    TapThroughPlate(TopLeft(n, "IconBg", 8.0f, 5.0f, 52.0f, 52.0f), kPlateLight, 10.0f);
    Node* icon = TopLeft(n, "iconImg", 10.0f, 7.0f, 48.0f, 48.0f);
    icon->rect().pivot = {0.5f, 0.5f};  // punches about its middle
    // With the pivot in the middle the position names the centre: 10 + 24 = 34 across and 7 + 24 =
    // 31 down.
    icon->rect().anchoredPosition = {34.0f, -31.0f};
    row->iconImg = Icon(icon, 0);
    icon->SetActive(false);
    row->lvTMP = LineText(TopLeft(n, "lvTMP", 68.0f, 0.0f, 56.0f, h), 18.0f, HAlign::Left, kMuted, true);
    // The name runs from 124 to the mark's column, 72 from the right: at a width of 500 it gets
    // 304.
    const float nameW = width - 124.0f - 72.0f;
    row->nameTMP = LineText(TopLeft(n, "nameTMP", 124.0f, 0.0f, nameW, h), 20.0f, HAlign::Left, kText);
    row->nameTMP->settings.autoSize = true;
    row->nameTMP->settings.minSize = 12.0f;
    row->nameTMP->settings.maxSize = 20.0f;
    row->brTMP =
        LineText(TopLeft(n, "brTMP", width - 72.0f, 0.0f, 62.0f, h), 18.0f, HAlign::Right, kGold, true);
    row->brTMP->settings.autoSize = true;
    row->brTMP->settings.minSize = 11.0f;
    row->brTMP->settings.maxSize = 18.0f;
    Node* fav = TopLeft(n, "_fav", width - 28.0f, 4.0f, 22.0f, 22.0f);
    LineText(fav, 16.0f, HAlign::Center, kGold)->SetText("★");
    fav->SetActive(false);
    row->_fav = fav;
    Node* arrow = TopLeft(n, "_arrow", 2.0f, 2.0f, 22.0f, 22.0f);
    LineText(arrow, 16.0f, HAlign::Center, gfx::Color::Rgb(0x70E05A), true)->SetText("▲");
    arrow->SetActive(false);
    row->_arrow = arrow;
    return row;
}

InvBtnListCreator* BuildInvBtnList(Node* parent, const char* name, float x, float y, float w, float h) {
    Node* view = TopLeft(parent, name, x, y, w, h);
    // Cuts off the rows that reach past the view's edges.
    view->AddComponent<ui::RectMask>();
    // The whole view takes drags, between the rows too.
    view->AddComponent<ui::Image>()->color = gfx::Color::Clear();
    auto* scroll = view->AddComponent<ui::ScrollList>();
    // Has no height until the first UpdateBtns sets it from the item count.
    Node* content = TopLeft(view, "Content", 0.0f, 0.0f, w, 0.0f);
    scroll->content = content;
    auto* list = view->AddComponent<InvBtnListCreator>();
    list->scroll = scroll;
    list->content = content;
    // Rows are made on demand by UpdateBtns, at the view's width.
    list->makeRow = [w](Node* c) { return BuildInvBtn(c, "InvBtn", w); };
    return list;
}

}  // namespace ad
