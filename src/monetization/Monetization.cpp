/*
 * Assembles the ads and the shops: it creates the simulated network and store, the managers that
 * use them and their panels, then connects them by pointer. Purchases run from the stone shop
 * through IAPMgr and Purchaser to SimStore, whose confirm overlay reports the choice back.
 * ViewMgr's hooks open the two shops, and the result panel asks here whether a reward ad is ready.
 */
#include "monetization/Monetization.h"

#include "managers/PlayerMgr.h"
#include "monetization/AdMgr.h"
#include "monetization/AdOverlay.h"
#include "monetization/IAPMgr.h"
#include "monetization/IAPPnl.h"
#include "monetization/SimAdNetwork.h"
#include "monetization/SimBanner.h"
#include "monetization/SimStore.h"
#include "ui/battle/ResultPnl.h"
#include "ui/store/SupplyPnl.h"
#include "ui/shell/ViewMgr.h"

namespace ad {

namespace {

// Moves a panel just under the named sibling (the dialog stays over the shop and the gift).
void PutUnder(Node& canvas, Node* n, const char* above) {
    // Taking the sibling's index pushes that sibling one place up: with the dialog at 3, the panel
    // becomes 3 and the dialog 4. Indices compare only under the same parent, hence the check;
    // without a match the panel stays where it was.
    if (Node* a = canvas.Find(above); a && a->parent() == &canvas) n->SetSiblingIndex(a->siblingIndex());
}

}  // namespace

void BuildMonetization(Node& main, Node& canvas, ViewMgr& vm) {
    Node* root = main.CreateChild("Monetization");
    auto* net = root->CreateChild("SimAdNetwork")->AddComponent<SimAdNetwork>();
    net->Configure(MonetizationSettings::Current().adSim);
    auto* store = root->CreateChild("SimStore")->AddComponent<SimStore>();
    root->CreateChild("AdMgr")->AddComponent<AdMgr>()->service = net;
    root->CreateChild("BannerAdMgr")->AddComponent<BannerAdMgr>();
    root->CreateChild("InterAdMgr")->AddComponent<InterAdMgr>();
    root->CreateChild("RewardAdMgr")->AddComponent<RewardAdMgr>();
    root->CreateChild("AppOpenAdMgr")->AddComponent<AppOpenAdMgr>();
    auto* purchaser = root->CreateChild("Purchaser")->AddComponent<Purchaser>();
    purchaser->service = store;
    auto* iap = root->CreateChild("IAPMgr")->AddComponent<IAPMgr>();
    // IAPMgr::Init reads both _purchaser and iapPnl, so they have to be set before it runs;
    // without a purchaser it does not start the store.
    iap->_purchaser = purchaser;

    SupplyPnl* supply = BuildSupplyPnl(canvas);
    PutUnder(canvas, supply->node(), "DialogPnl");
    iap->iapPnl = BuildIAPPnl(canvas);
    PutUnder(canvas, iap->iapPnl->node(), "DialogPnl");
    net->SetPresenter(BuildAdOverlay(canvas));
    BuildSimBanner(main.scene())->Attach(net);
    StoreConfirmOverlay* confirm = BuildStoreConfirm(canvas);
    confirm->store = store;
    store->SetPresenter(confirm);

    // The hook tests its Ref at each call and does nothing if the panel is gone.
    vm.hooks.openSupply = [ref = Ref<SupplyPnl>(supply)] {
        SupplyPnl* p = ref.get();
        PlayerMgr* player = PlayerMgr::Inst();
        if (p && player) p->SetPnl(player->GetSupplyMoney(), player->GetSupplyStone());
    };
    vm.hooks.openStoneShop = [ref = Ref<IAPPnl>(iap->iapPnl)] {
        if (IAPPnl* p = ref.get()) p->Show();
    };
    if (Node* r = canvas.Find("ResultPnl"))
        if (auto* result = r->GetComponent<ResultPnl>())
            result->rewardAdIsReady = [] {
                RewardAdMgr* reward = RewardAdMgr::Inst();
                return reward && reward->IsReady();
            };
}

}  // namespace ad
