/*
 * Builds and drives the stone shop and the simulated store's confirm overlay. In the shop, row i
 * stands for product i: the names, the prices and the buy buttons all go by that shared index into
 * IAPMgr's list. IAPMgr has the names filled in first, then the prices, and lifts the loading
 * cover once the store is ready. A buy click goes to IAPMgr::BuyProduct; the confirm overlay shows
 * a product through Present and passes the player's button choice back to the store through
 * Choose.
 */
#include "monetization/IAPPnl.h"

#include "monetization/IAPMgr.h"
#include "ui/kit/ShellKit.h"

namespace ad {

using gfx::HAlign;
using gfx::VAlign;

void IAPView::SetName(const std::string& name) {
    if (nameTMP) nameTMP->SetText(name);
}

void IAPView::SetPrice(const std::string& price) {
    if (priceTMP) priceTMP->SetText(price);
}

// Stops at the shorter of the two lists and skips null rows, so rows and products may differ in
// number.
void IAPPnl::SetIAPViewsName() {
    IAPMgr* iap = IAPMgr::Inst();
    if (!iap) return;
    for (std::size_t i = 0; i < views.size() && i < iap->products.size(); ++i)
        if (views[i]) views[i]->SetName(iap->products[i].name);
}

// Useful only once Purchaser is initialised; before that, GetPriceText gives an empty text for
// each row.
void IAPPnl::SetIAPViewsPrice() {
    IAPMgr* iap = IAPMgr::Inst();
    if (!iap || !iap->_purchaser) return;
    for (std::size_t i = 0; i < views.size() && i < iap->products.size(); ++i)
        if (views[i]) views[i]->SetPrice(iap->_purchaser->GetPriceText(iap->products[i].productID));
}

void IAPPnl::HideLoadingPnl() {
    if (loadingPnl) loadingPnl->SetActive(false);
}

void IAPPnl::OnStart() {
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (!views[i] || !views[i]->buyBtn) continue;
        // Captures the index by value and looks IAPMgr up at the click, so the handler depends
        // neither on the loop variable nor on a manager that existed at start.
        views[i]
            ->buyBtn->onClick
            .Subscribe([i] {
                if (IAPMgr* iap = IAPMgr::Inst()) iap->BuyProduct(static_cast<int>(i));
            })
            .AddTo(lifetime());
    }
}

void StoreConfirmOverlay::Start() {
    const std::pair<ui::Button*, PurchaseChoice> buttons[] = {{buyBtn, PurchaseChoice::Buy},
                                                              {cancelBtn, PurchaseChoice::Cancel},
                                                              {deferBtn, PurchaseChoice::Defer},
                                                              {failBtn, PurchaseChoice::Fail}};
    // The init-capture c = choice is there because before C++20 a lambda cannot capture a
    // structured binding directly.
    for (auto [btn, choice] : buttons)
        if (btn) btn->onClick.Subscribe([this, c = choice] { Choose(c); }).AddTo(lifetime());
}

namespace {

// The pack as its row in the stone shop names it; the raw id only for a product with no row.
std::string PackName(const std::string& productId) {
    // The result carries the same rich-text tags as the shop row, with the stone sprite in front;
    // the first pack reads 160 + 10.
    if (const IAPMgr* iap = IAPMgr::Inst())
        for (const ProductInfo& p : iap->products)
            if (p.productID == productId)
                return "<sprite=" + std::to_string(gfx::icon::kMagicStone) + ">" + p.name;
    return productId;
}

}  // namespace

void StoreConfirmOverlay::Present(const StoreProduct& product) {
    if (productTMP) productTMP->SetText(PackName(product.id));
    if (priceTMP) priceTMP->SetText(product.priceText);
    node()->SetActive(true);
}

// Hides first, so if the store answers with another Present inside its own Choose, the new product
// stays on screen. Without a store the overlay just closes.
void StoreConfirmOverlay::Choose(PurchaseChoice choice) {
    node()->SetActive(false);
    if (store) store->Choose(choice);
}

namespace {

constexpr float kRowW = 420.0f, kRowH = 84.0f;

IAPView* Row(Node* frame, int i) {
    const std::string name = "IAPView" + std::to_string(i);
    // Rows are 96 apart and 84 high, which leaves 12 between them: row 0 is at -130, row 5 at
    // -610.
    Node* row = Box(frame, name.c_str(), {0.5f, 1.0f}, {0.0f, -130.0f - 96.0f * static_cast<float>(i)},
                    {kRowW, kRowH});
    TapThroughPlate(row, palette::kPlate, 16.0f);
    auto* v = row->AddComponent<IAPView>();
    Icon(Box(row, "Icon", {0.0f, 0.5f}, {36.0f, 0.0f}, {48.0f, 48.0f}), gfx::icon::kMagicStone);
    v->nameTMP = ShellText(Box(row, "nameTMP", {0.0f, 0.5f}, {150.0f, 0.0f}, {176.0f, 60.0f}), "", 28.0f,
                           HAlign::Left, VAlign::Middle, palette::kText);
    v->nameTMP->settings.bold = true;
    v->nameTMP->settings.wrap = false;
    Shrinking(v->nameTMP, 14.0f);
    v->priceTMP = ShellText(Box(row, "priceTMP", {1.0f, 0.5f}, {-160.0f, 0.0f}, {96.0f, 60.0f}), "", 22.0f,
                            HAlign::Right, VAlign::Middle, palette::kMuted);
    v->priceTMP->settings.wrap = false;
    Shrinking(v->priceTMP, 12.0f);
    ui::Text* label = nullptr;
    // GoldButton hands back its text through label, which is null until this call, so the styling
    // has to follow it.
    v->buyBtn = GoldButton(row, "BuyBtn", {1.0f, 0.5f}, {-58.0f, 0.0f}, {96.0f, 56.0f}, label);
    label->settings.fontSize = 24.0f;
    label->settings.wrap = false;
    Shrinking(label, 12.0f);
    ShowUiLabel(label, UiLabel::Buy);
    return v;
}

ui::Button* PlateButton(Node* parent, const char* name, Vec2 pos, UiLabel label) {
    Node* n = Box(parent, name, {0.5f, 0.0f}, pos, {170.0f, 60.0f});
    // Plate and not TapThroughPlate: this node has to receive the tap for its button.
    Plate(n, palette::kPlate, 30.0f);
    ui::Text* t = ShellText(Stretch(n, "Label"), "", 24.0f);
    t->settings.wrap = false;
    Shrinking(t, 12.0f);
    ShowUiLabel(t, label);
    return n->AddComponent<ui::Button>();
}

}  // namespace

IAPPnl* BuildIAPPnl(Node& canvas) {
    Node* frame = nullptr;
    auto* p = ShellPanel<IAPPnl>(&canvas, "IAPPnl", frame, {480.0f, 760.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::StoneStore);
    // Pushed in index order, which is what ties each row to its product and its buy index.
    for (int i = 0; i < IAPMgr::kProductCount; ++i) p->views.push_back(Row(frame, i));
    ui::Text* note = ShellText(Box(frame, "NoteTMP", {0.5f, 0.0f}, {0.0f, 42.0f}, {420.0f, 40.0f}), "", 20.0f,
                               HAlign::Center, VAlign::Middle, palette::kMuted);
    Shrinking(note, 12.0f);
    ShowUiLabel(note, UiLabel::TestStoreNote);
    // Until the store answers: over the rows, taking their taps.
    Node* loading = Box(frame, "loadingPnl", {0.5f, 0.5f}, {0.0f, -10.0f}, {440.0f, 600.0f});
    Plate(loading, palette::kFrame, 16.0f);
    ShowUiLabel(
        ShellText(Stretch(loading, "LoadingTMP"), "", 28.0f, HAlign::Center, VAlign::Middle, palette::kMuted),
        UiLabel::Loading);
    p->loadingPnl = loading;
    p->closeBtn.push_back(CloseCross(frame));
    return p;
}

// store is left null here and must be set by the caller, or a choice only closes the overlay.
StoreConfirmOverlay* BuildStoreConfirm(Node& canvas) {
    Node* root = Stretch(&canvas, "StoreConfirm");
    root->AddComponent<ui::CanvasGroup>();
    auto* o = root->AddComponent<StoreConfirmOverlay>();
    Node* frame = ShellPanelFrame(root, {460.0f, 440.0f});
    ShellTitle(frame, "TitleTMP", UiLabel::ConfirmPurchase);
    ui::Text* note = ShellText(Box(frame, "NoteTMP", {0.5f, 1.0f}, {0.0f, -104.0f}, {400.0f, 36.0f}), "",
                               20.0f, HAlign::Center, VAlign::Middle, palette::kMuted);
    Shrinking(note, 12.0f);
    ShowUiLabel(note, UiLabel::TestStoreNote);
    o->productTMP = ShellText(Box(frame, "productTMP", {0.5f, 1.0f}, {0.0f, -160.0f}, {400.0f, 40.0f}), "",
                              22.0f, HAlign::Center, VAlign::Middle, palette::kText);
    Shrinking(o->productTMP, 12.0f);
    o->priceTMP = ShellText(Box(frame, "priceTMP", {0.5f, 1.0f}, {0.0f, -210.0f}, {400.0f, 50.0f}), "", 34.0f,
                            HAlign::Center, VAlign::Middle, palette::kGold);
    o->priceTMP->settings.bold = true;
    ui::Text* label = nullptr;
    // The four buttons form a two by two grid: positions 184 apart across and 74 down, with
    // buttons of 170 by 60, leave gaps of 14 both ways.
    o->buyBtn = GoldButton(frame, "BuyBtn", {0.5f, 0.0f}, {-92.0f, 126.0f}, {170.0f, 60.0f}, label);
    label->settings.fontSize = 24.0f;
    ShowUiLabel(label, UiLabel::Buy);
    o->cancelBtn = PlateButton(frame, "CancelBtn", {92.0f, 126.0f}, UiLabel::Cancel);
    o->deferBtn = PlateButton(frame, "DeferBtn", {-92.0f, 52.0f}, UiLabel::Defer);
    o->failBtn = PlateButton(frame, "FailBtn", {92.0f, 52.0f}, UiLabel::FailPurchase);
    return o;
}

}  // namespace ad
