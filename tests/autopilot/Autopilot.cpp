#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RichText.h"
#include "engine/ui/Widgets.h"
#include "model/Enums.h"
#include "ui/gear/EqpPnl.h"
#include "ui/map/MapBtn.h"
#include "ui/battle/ResultPnl.h"

namespace ad::test {

namespace {

constexpr const char* kStart = "Title/Canvas/StartBtn";
constexpr const char* kTalk = "Main/Canvas/TalkPnl";
constexpr const char* kTalkNext = "Main/Canvas/TalkPnl/nextBtn";
constexpr const char* kDialog = "Main/Canvas/DialogPnl";
constexpr const char* kDialogClose = "Main/Canvas/DialogPnl/Bg/CloseBtn";
constexpr const char* kNewGear = "Main/Canvas/NewGearPnl";
constexpr const char* kNewGearClose = "Main/Canvas/NewGearPnl/Bg/CloseBtn";
constexpr const char* kResult = "Main/Canvas/ResultPnl";
constexpr const char* kResultPrompt = "Main/Canvas/ResultPnl/Bg/pressBtnTMP";
constexpr const char* kResultBtn = "Main/Canvas/ResultPnl/_pnlBtn";
constexpr const char* kBattle = "Main/Canvas/BattlePnl";
constexpr const char* kBattlers = "Main/Canvas/BattlePnl/Btlers";
constexpr const char* kMap = "Main/Canvas/MapPnl";
constexpr const char* kMapPages = "Main/Canvas/MapPnl/areaContainer";
constexpr const char* kMapLeft = "Main/Canvas/MapPnl/_hud/Header/_LBtn";
constexpr const char* kMapRight = "Main/Canvas/MapPnl/_hud/Header/_RBtn";
constexpr const char* kMapAreaNum = "Main/Canvas/MapPnl/_hud/Header/areaNumTMP";
constexpr const char* kMapEnter = "Main/Canvas/MapPnl/_hud/Footer/enterBtn";
constexpr const char* kMapAccess = "Main/Canvas/MapPnl/_hud/Footer/accessBtn";
constexpr const char* kMapBtnFooter = "Main/Canvas/FooterPnl/MapBtn";
constexpr const char* kMoney = "Main/Canvas/HeaderPnl/MoneyBtn/MoneyTMP";
constexpr const char* kMapBack = "Main/Canvas/MapPnl/_hud/Footer/backBtn";
constexpr const char* kLvUpTab = "Main/Canvas/FooterPnl/LvUpBtn";
constexpr const char* kLvUpBadge = "Main/Canvas/FooterPnl/LvUpBtn/Badge";
constexpr const char* kLvUpLock = "Main/Canvas/FooterPnl/LvUpBtn/Lock";
constexpr const char* kLvUpPnl = "Main/Canvas/LvUpPnl";
constexpr const char* kLvUpBuy = "Main/Canvas/LvUpPnl/Bg/lvUpBtn";
constexpr const char* kLvUpClose = "Main/Canvas/LvUpPnl/Bg/CloseBtn";
constexpr const char* kEqpTab = "Main/Canvas/FooterPnl/EqpBtn";
constexpr const char* kEqpLock = "Main/Canvas/FooterPnl/EqpBtn/Lock";
constexpr const char* kEqpPnl = "Main/Canvas/EqpPnl";
constexpr const char* kEqpBest = "Main/Canvas/EqpPnl/Bg/bestWpnBtn";
constexpr const char* kEqpClose = "Main/Canvas/EqpPnl/Bg/CloseBtn";
constexpr const char* kArmEdit = "Main/Canvas/ArmEditPnl";
constexpr const char* kArmEditCard = "Main/Canvas/ArmEditPnl/Bg/ArmCard";
constexpr const char* kArmEditClose = "Main/Canvas/ArmEditPnl/Bg/CloseBtn";
constexpr const char* kInvFirstRow = "Main/Canvas/InvPnl/Bg/List/Content/InvBtn0";
constexpr const char* kInvTab = "Main/Canvas/FooterPnl/InvBtn";
constexpr const char* kInvLock = "Main/Canvas/FooterPnl/InvBtn/Lock";
constexpr const char* kInvPnl = "Main/Canvas/InvPnl";
constexpr const char* kInvClose = "Main/Canvas/InvPnl/Bg/CloseBtn";
constexpr const char* kInvWeapons = "Main/Canvas/InvPnl/Bg/catBtnContainer/CategoryBtn1";
constexpr const char* kBulkBreak = "Main/Canvas/InvPnl/Bg/bulkBreakBtn";
constexpr const char* kBulkPnl = "Main/Canvas/BulkBreakPnl";
constexpr const char* kBulkDo = "Main/Canvas/BulkBreakPnl/Bg/_confirm/doBulkBreakBtn";
constexpr const char* kBulkClose = "Main/Canvas/BulkBreakPnl/Bg/CloseBtn";
constexpr const char* kArmEditDps = "Main/Canvas/ArmEditPnl/Bg/DpsPlate/dpsTMP";
constexpr const char* kArmEditWpnDes = "Main/Canvas/ArmEditPnl/Bg/WpnCard/desTMP";
constexpr const char* kLvUpLv = "Main/Canvas/LvUpPnl/Bg/LvPlate/lvTMP";
constexpr const char* kShopTab = "Main/Canvas/FooterPnl/ShopBtn";
constexpr const char* kShopLock = "Main/Canvas/FooterPnl/ShopBtn/Lock";
constexpr const char* kShopPnl = "Main/Canvas/ShopPnl";
constexpr const char* kShopRow = "Main/Canvas/ShopPnl/Bg/List/Content/InvBtn{}";
constexpr const char* kShopWpnDes = "Main/Canvas/ShopPnl/Bg/wpnEditBtn/desTMP";
constexpr const char* kShopWpnCard = "Main/Canvas/ShopPnl/Bg/wpnEditBtn";
constexpr const char* kShopBuy = "Main/Canvas/ShopPnl/Bg/doBuyBtn";
constexpr const char* kShopClose = "Main/Canvas/ShopPnl/Bg/CloseBtn";
constexpr const char* kCredit = "Main/Canvas/CreditPnl";
constexpr const char* kTaskBtn = "Main/Canvas/TaskBtn";
constexpr const char* kTaskPnl = "Main/Canvas/TaskPnl";
constexpr const char* kTaskRow0 = "Main/Canvas/TaskPnl/Bg/List/TaskBtn0";
constexpr const char* kRiskPnl = "Main/Canvas/RiskPnl";
constexpr const char* kRiskBtn = "Main/Canvas/RiskPnl/Bg/Risks/RiskBtn{}";
constexpr const char* kRiskStart = "Main/Canvas/RiskPnl/Bg/startBtn";
constexpr int kRiskCount = 4;
constexpr int kShopWeaponRows = 5;  // the weapons of the window come first, all in view
constexpr int kTaskRetryRuns = 10;  // stages played after a lost task layer before the next try

// Screens a run's end must not leave open over the town or the map.
constexpr const char* kMenus[] = {kLvUpPnl, kInvPnl, kEqpPnl, kBulkPnl, kShopPnl, kArmEdit, kTaskPnl};

// The first number a text shows, as shown ("12,345"); empty when it shows none.
std::string FirstNumberText(const std::string& text) {
    const std::size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) return "";
    std::size_t end = start;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                 (text[end] == ',' && end + 1 < text.size() &&
                                  std::isdigit(static_cast<unsigned char>(text[end + 1])))))
        ++end;
    return text.substr(start, end - start);
}

long long NumberOf(const std::string& shown) {
    std::string digits;
    for (char c : shown)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// Reward and story nodes are taken as they open; stages are entered.
bool IsTakenOnSight(MapType t) {
    return t == MapType::Arm || t == MapType::Weapon || t == MapType::ArmSlot || t == MapType::ShardSlot ||
           t == MapType::FreeSlot || t == MapType::Story;
}

// Table order of the map: area, then index.
bool Before(const MapInfo& a, const MapInfo& b) {
    return a.area != b.area ? a.area < b.area : a.index < b.index;
}

}  // namespace

std::string AreaProgress::Name() const {
    return task ? fmt::format("T{}", area) : std::to_string(area);
}

Autopilot::Autopilot(App& app, ui::UiSystem& ui, ui::UiFrame& frame, Options options)
    : app_(&app),
      ui_(ui),
      frame_(&frame),
      options_(std::move(options)),
      rng_(static_cast<int>(options_.seed)),
      sessionStart_(app.time().unscaledTimeAsDouble()) {}

void Autopilot::Attach(App& app, ui::UiFrame& frame) {
    app_ = &app;
    frame_ = &frame;
    geared_ = true;
    timeBase_ = seen_;
    sessionStart_ = app.time().unscaledTimeAsDouble();
}

std::string Autopilot::Snapshot() {
    std::string out;
    // Through the title and into town, with every dialog closed.
    for (int i = 0; i < 400 && !(Active(kMapBtnFooter) && !Active(kDialog) && !Active(kTalk)); ++i)
        if (!Step()) Wait(0.5);
    if (Do(kEqpTab)) {
        Wait(0.5);
        for (int i = 0; i < 8; ++i) {
            const std::string btn = fmt::format("{}/Bg/ArmBtn{}", kEqpPnl, i);
            out += fmt::format("position {}:", i);
            for (const char* part : {"armNameTMP", "wpnNameTMP"})
                if (Find(btn + "/" + part)) {
                    std::string text = TextOf(btn + "/" + part);
                    std::replace(text.begin(), text.end(), '\n', ' ');
                    out += " " + text;
                }
            out += Active(btn + "/_lock") ? " locked\n" : "\n";
        }
        Do(kEqpClose);
        Wait(0.5);
    }
    if (Do(kMapBtnFooter)) {
        Wait(1.0);
        out += fmt::format("reachable area {}\n", ReachableArea());
        for (MapBtn* b : MapButtons()) out += b->crntInfo->id + " " + EnumName(b->crntInfo->status) + "\n";
        Do(kMapBack);
        Wait(1.0);
    }
    return out;
}

double Autopilot::GameTime() const {
    seen_ = timeBase_ + app_->time().unscaledTimeAsDouble() - sessionStart_;
    return seen_;
}

std::string Autopilot::RawText(const std::string& path) const {
    Node* n = Find(path);
    auto* t = n ? n->GetComponentInChildren<ui::Text>(true) : nullptr;
    return t ? t->text() : std::string();
}

std::string Autopilot::TextOf(const std::string& path) const {
    return gfx::StripRichText(RawText(path));
}

Node* Autopilot::Find(const std::string& path) const {
    Scene* s = app_->activeScene();
    return s ? s->Find(path) : nullptr;
}

bool Autopilot::Active(const std::string& path) const {
    Node* n = Find(path);
    return n && n->activeInHierarchy();
}

// A press lands only where a finger would reach the node: through hit testing, in the
// next frame's input phase.
bool Autopilot::Do(const std::string& path) {
    if (std::getenv("AD_PILOT_TRACE"))
        std::fprintf(stderr, "[pilot %.1f] press %s\n", GameTime(), path.c_str());
    Scene* s = app_->activeScene();
    Node* n = s ? s->Find(path) : nullptr;
    if (!n || !n->activeInHierarchy()) return false;
    ui_.Layout(*s);
    Node* top = ui_.HitTest(*s, n->worldRect().center());
    if (!top || !top->IsChildOf(n)) return false;
    frame_->QueueTap(n);
    app_->RunFrame();
    GameTime();
    return true;
}

void Autopilot::Wait(double seconds) {
    app_->RunForSeconds(seconds);
    GameTime();
}

AreaProgress& Autopilot::Row(int area, bool task) {
    for (AreaProgress& r : table_)
        if (r.area == area && r.task == task) return r;
    AreaProgress row;
    row.area = area;
    row.task = task;
    table_.push_back(row);
    return table_.back();
}

std::vector<MapBtn*> Autopilot::MapButtons() const {
    std::vector<MapBtn*> out;
    Node* pages = Find(kMapPages);
    if (!pages) return out;
    std::function<void(Node&)> walk = [&](Node& n) {
        if (auto* b = n.GetComponent<MapBtn>(); b && b->crntInfo) out.push_back(b);
        for (const auto& c : n.children()) walk(*c);
    };
    walk(*pages);
    return out;
}

// Every stage of an area cleared: that area counts as cleared, once, with a screenshot.
void Autopilot::NoteClears() {
    std::vector<MapBtn*> btns = MapButtons();
    for (int area = clearedArea_ + 1;; ++area) {
        int stages = 0, cleared = 0;
        for (MapBtn* b : btns) {
            if (b->crntInfo->area != area || b->crntInfo->mapType != MapType::Stage) continue;
            ++stages;
            if (b->crntInfo->isCleared()) ++cleared;
        }
        if (stages == 0 || cleared < stages) return;
        clearedArea_ = area;
        AreaProgress& row = Row(area);
        row.cleared = true;
        row.gameTime = GameTime();
        row.battleTime = battleTime_;
        unread_.push_back(area);
        partyDue_ = true;
        if (Node* m = Find(kMoney))
            if (auto* t = m->GetComponent<ui::Text>()) row.money = gfx::StripRichText(t->text());
        if (!options_.shotDir.empty()) {
            Wait(2.0);  // past the fade back from the result
            frame_->DrawNow(false);
            ui_.renderer().SavePng((std::filesystem::path(options_.shotDir) /
                                    fmt::format("autopilot-{}-area{}.png", options_.lang, area))
                                       .string());
            ui_.renderer().Present();
        }
    }
}

bool Autopilot::ShowArea(int area) {
    for (int tries = 0; tries < 40; ++tries) {
        const int shown = ShownArea();
        if (shown == 0) return false;
        if (shown == area) return true;
        if (!Do(shown < area ? kMapRight : kMapLeft)) return false;
        Wait(0.4);
    }
    return false;
}

// First tap selects, a tap on the selected node acts on it (or its enter or access button).
bool Autopilot::PressNode(const MapBtn& btn) {
    const MapInfo& info = *btn.crntInfo;
    if (!ShowArea(info.area)) return false;
    const std::string path = btn.node()->Path();
    if (!Do(path)) return false;
    Wait(0.3);
    if (Active(kMapAccess)) return Do(kMapAccess);
    if (!Do(path)) return Do(kMapEnter);
    return true;
}

// The last page the arrows reach: the map shows no right arrow there.
int Autopilot::ReachableArea() {
    for (int tries = 0; tries < 40 && Active(kMapRight); ++tries) {
        if (!Do(kMapRight)) break;
        Wait(0.4);
    }
    return ShownArea();
}

int Autopilot::ShownArea() const {
    const long long n = NumberOf(FirstNumberText(TextOf(kMapAreaNum)));
    return n < 0 ? 0 : static_cast<int>(n);
}

// The town's level-up tab wears its badge while a level is affordable: buy levels until it
// goes, then close the screen.
bool Autopilot::LevelUp() {
    if (!Do(kLvUpTab)) return false;
    Wait(0.5);
    for (int i = 0; i < 200 && Active(kLvUpBadge) && Active(kLvUpPnl); ++i) {
        if (!Do(kLvUpBuy)) break;
        Wait(0.2);
    }
    if (Active(kLvUpPnl)) level_ = TextOf(kLvUpLv);
    Do(kLvUpClose);
    Wait(0.5);
    return true;
}

bool Autopilot::LevelUpDue() const {
    return Active(kLvUpBadge) && !Active(kLvUpLock);
}

// An open position without an arm takes the first free arm of the list its arm card opens
// (a tap selects the row, a second tap equips it).
void Autopilot::FillEmptyPositions() {
    for (int i = 0; i < 8; ++i) {
        const std::string path = fmt::format("{}/Bg/ArmBtn{}", kEqpPnl, i);
        Node* n = Find(path);
        auto* btn = n ? n->GetComponent<ArmBtn>() : nullptr;
        if (!btn || btn->isLocked || btn->arm) continue;
        if (!Do(path)) continue;
        Wait(0.5);
        if (Active(kArmEdit) && Do(kArmEditCard)) {
            Wait(0.5);
            if (Active(kInvPnl) && Do(kInvFirstRow)) {
                Wait(0.3);
                Do(kInvFirstRow);
                Wait(0.5);
            }
            if (Active(kInvPnl)) Do(kInvClose);
            Wait(0.3);
        }
        if (Active(kArmEdit)) Do(kArmEditClose);
        Wait(0.5);
    }
}

void Autopilot::ReadParty() {
    partyDue_ = false;
    long long best = -1, weakest = LLONG_MAX;
    std::string bestShown;
    for (int i = 0; i < 8; ++i) {
        const std::string path = fmt::format("{}/Bg/ArmBtn{}", kEqpPnl, i);
        Node* n = Find(path);
        auto* btn = n ? n->GetComponent<ArmBtn>() : nullptr;
        if (!btn || btn->isLocked || !btn->arm || !Do(path)) continue;
        Wait(0.3);
        if (!Active(kArmEdit)) continue;
        const std::string dps = FirstNumberText(TextOf(kArmEditDps));
        if (NumberOf(dps) > best) {
            best = NumberOf(dps);
            bestShown = dps;
        }
        // A position without a weapon shows no attack power: anything beats it.
        weakest = std::min(weakest, std::max(0LL, NumberOf(FirstNumberText(TextOf(kArmEditWpnDes)))));
        Do(kArmEditClose);
        Wait(0.3);
    }
    if (!bestShown.empty()) bestDps_ = bestShown;
    weakestPower_ = weakest == LLONG_MAX ? 0 : weakest;
}

void Autopilot::ReadLevel() {
    if (!Active(kLvUpTab) || Active(kLvUpLock) || !Do(kLvUpTab)) return;
    Wait(0.5);
    if (Active(kLvUpPnl)) level_ = TextOf(kLvUpLv);
    Do(kLvUpClose);
    Wait(0.5);
}

// The weapons of the shop a player can pay for, judged by the attack power their card shows
// against the weakest weapon in the party; the better ones bought, strongest first. An offer
// once judged no better stays so: the party's weakest weapon only gets stronger.
bool Autopilot::Shop() {
    shopDue_ = false;
    if (!Active(kShopTab) || Active(kShopLock) || !Do(kShopTab)) return false;
    Wait(0.5);
    if (!Active(kShopPnl)) return true;  // still getting ready: a note only
    struct Offer {
        long long power;
        int row;
        std::string key;
    };
    std::vector<Offer> offers;
    // A price in full colour: in stock and affordable (a greyed price is too dear, "Sold" gone).
    auto payable = [&](int k) {
        const std::string row = fmt::format(kShopRow, k);
        return Active(row) && RawText(row + "/brTMP").rfind("<sprite=24>", 0) == 0;
    };
    for (int k = 0; k < kShopWeaponRows; ++k) {
        const std::string row = fmt::format(kShopRow, k);
        if (!payable(k) || !Do(row)) continue;
        Wait(0.2);
        if (!Active(kShopWpnCard)) continue;  // an arm: its card shows no figures to compare
        const long long power = NumberOf(FirstNumberText(TextOf(kShopWpnDes)));
        const std::string key =
            TextOf(row + "/nameTMP") + "/" + TextOf(row + "/lvTMP") + "/" + std::to_string(power);
        if (std::find(judged_.begin(), judged_.end(), key) == judged_.end())
            offers.push_back({power, k, key});
    }
    if (!offers.empty() && partyDue_) {
        // The party's figures first (in the equipment screen), then back here.
        Do(kShopClose);
        Wait(0.5);
        geared_ = false;
        shopDue_ = true;
        return true;
    }
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& a, const Offer& b) { return a.power > b.power; });
    bool bought = false;
    for (const Offer& o : offers) {
        if (o.power <= weakestPower_) {
            judged_.push_back(o.key);
            continue;
        }
        if (!payable(o.row) || !Do(fmt::format(kShopRow, o.row))) continue;
        Wait(0.2);
        if (Do(kShopBuy)) {
            Wait(0.3);
            bought = true;
            ++purchases_;
        }
    }
    Do(kShopClose);
    Wait(0.5);
    if (bought) {
        geared_ = false;
        partyDue_ = true;
    }
    return true;
}

// Once after each run: the best weapons on every position, then the surplus broken (the
// bulk break keeps favourites and what is equipped). The party's figures are read when they
// are due (an area's first clear, a shop offer to judge).
bool Autopilot::Gear() {
    geared_ = true;
    if (Active(kEqpTab) && !Active(kEqpLock) && Do(kEqpTab)) {
        Wait(0.5);
        FillEmptyPositions();
        if (Do(kEqpBest)) Wait(0.5);
        if (partyDue_) ReadParty();
        Do(kEqpClose);
        Wait(0.5);
    }
    if (Active(kInvTab) && !Active(kInvLock) && Do(kInvTab)) {
        Wait(0.5);
        // The list reopens on the category seen last (arms, after filling a position), where
        // there is no bulk break.
        if (Do(kInvWeapons)) Wait(0.5);
        if (Do(kBulkBreak)) {
            Wait(0.5);
            if (Do(kBulkDo)) Wait(1.0);
            if (Active(kBulkPnl)) Do(kBulkClose);
            Wait(0.5);
        }
        Do(kInvClose);
        Wait(0.5);
    }
    if (!unread_.empty() || levelDue_) {
        levelDue_ = false;
        ReadLevel();
        for (int area : unread_) {
            Row(area).level = level_;
            Row(area).bestDps = bestDps_;
        }
        unread_.clear();
    }
    return true;
}

// After the credits: task layer 0 from the task list, with exactly one risk checked; a risk
// the screen will not start with (an arm in play not owned) gives way to the next one.
bool Autopilot::Task() {
    if (Active(kRiskPnl)) {
        auto checked = [&](int r) { return Active(fmt::format(kRiskBtn, r) + "/Box/_checkmark"); };
        for (int r = 0; r < kRiskCount; ++r)
            if (checked(r) != (r == riskChoice_)) {
                const bool ok = Do(fmt::format(kRiskBtn, r));
                Wait(0.3);
                return ok;
            }
        risksAtStart_ = 0;
        for (int r = 0; r < kRiskCount; ++r) risksAtStart_ += checked(r) ? 1 : 0;
        if (!Do(kRiskStart)) return false;
        Wait(1.0);
        if (Active(kBattle)) {
            inRun_ = true;
            taskRun_ = true;
            return true;
        }
        if (++refusals_ >= kRiskCount) {
            findings_.push_back("task layer 0 does not start with any one risk checked");
            return false;
        }
        riskChoice_ = (riskChoice_ + 1) % kRiskCount;
        Wait(3.0);  // the note goes first
        return true;
    }
    const char* next = Active(kTaskPnl) ? kTaskRow0 : kTaskBtn;
    const bool ok = Do(next);
    Wait(1.0);
    return ok;
}

void Autopilot::CheckLeftOpen() {
    checkOpen_ = false;
    for (const char* menu : kMenus)
        // A task layer's end comes back to its risk screen over the task list, as it should.
        if (Active(menu) && !(lastRunTask_ && menu == std::string_view(kTaskPnl)))
            findings_.push_back(fmt::format("{} left open after run {}", menu, runs_));
}

std::string Autopilot::HardStages(int count) const {
    std::vector<std::pair<std::string, std::pair<int, int>>> stages(stageTries_.begin(), stageTries_.end());
    std::stable_sort(stages.begin(), stages.end(),
                     [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
    std::string out;
    for (int i = 0; i < count && i < static_cast<int>(stages.size()); ++i)
        out += fmt::format("{}{} ({} defeats, {} wins)", i ? ", " : "",
                           stages[static_cast<std::size_t>(i)].first,
                           stages[static_cast<std::size_t>(i)].second.second,
                           stages[static_cast<std::size_t>(i)].second.first);
    return out;
}

bool Autopilot::OnMap() {
    NoteClears();
    // Back to town first when the gear is to be seen to or a level can be bought there.
    if ((!geared_ || LevelUpDue()) && Do(kMapBack)) {
        Wait(1.0);
        return true;
    }
    const int reachable = ReachableArea();
    std::vector<MapBtn*> btns;
    for (MapBtn* b : MapButtons())
        if (b->crntInfo->area <= reachable) btns.push_back(b);
    // Rewards and stories first, in map order (ties broken by the pilot's own seed).
    std::vector<MapBtn*> rewards;
    for (MapBtn* b : btns)
        if (b->crntInfo->isOpen() && IsTakenOnSight(b->crntInfo->mapType)) rewards.push_back(b);
    if (!rewards.empty()) {
        std::stable_sort(rewards.begin(), rewards.end(),
                         [](MapBtn* a, MapBtn* b) { return Before(*a->crntInfo, *b->crntInfo); });
        MapBtn* pick = rewards[static_cast<std::size_t>(rng_.Range(0, static_cast<int>(rewards.size())))];
        const bool ok = PressNode(*pick);
        Wait(1.0);
        return ok;
    }
    std::vector<MapBtn*> stages;
    for (MapBtn* b : btns)
        if (b->crntInfo->mapType == MapType::Stage && b->crntInfo->isInteractable()) stages.push_back(b);
    if (stages.empty()) return false;
    std::stable_sort(stages.begin(), stages.end(),
                     [](MapBtn* a, MapBtn* b) { return Before(*a->crntInfo, *b->crntInfo); });
    // The furthest open stage; else the furthest cleared one.
    MapBtn* pick = stages.back();
    for (MapBtn* b : stages)
        if (b->crntInfo->isOpen()) pick = b;
    if (stepBack_) {
        auto it = std::find(stages.begin(), stages.end(), pick);
        if (it != stages.begin()) pick = *(it - 1);
        stepBack_ = false;
    }
    target_ = pick->crntInfo->id;
    runArea_ = pick->crntInfo->area;
    if (!PressNode(*pick)) return false;
    // The fade covers the map before the battle shows: no second press meanwhile.
    for (int i = 0; i < 30 && Active(kMap); ++i) Wait(0.1);
    inRun_ = true;
    return true;
}

void Autopilot::OnResult() {
    Node* n = Find(kResult);
    auto* pnl = n ? n->GetComponent<ResultPnl>() : nullptr;
    AreaProgress& row = taskRun_ ? Row(1, true) : Row(runArea_);
    ++row.runs;
    ++runs_;
    const BattleResultType r = pnl ? pnl->battleResultType : BattleResultType::Lose;
    auto& tries = stageTries_[taskRun_ ? std::string("task layer 0") : target_];
    if (r == BattleResultType::Win) {
        ++row.wins;
        ++tries.first;
        defeatsAtTarget_ = 0;
    } else if (r == BattleResultType::Flee) {
        ++row.flights;
    } else {
        ++row.defeats;
        ++tries.second;
        if (!taskRun_ && ++defeatsAtTarget_ >= 2) {
            stepBack_ = true;
            defeatsAtTarget_ = 0;
        }
    }
    if (taskRun_) {
        if (r == BattleResultType::Win && !taskWon_) {
            taskWon_ = true;
            row.cleared = true;
            row.gameTime = GameTime();
            row.battleTime = battleTime_;
            row.level = level_;
            row.bestDps = bestDps_;
        } else {
            taskWait_ = kTaskRetryRuns;
        }
    } else if (taskWait_ > 0) {
        --taskWait_;
    }
    lastRunTask_ = taskRun_;
    taskRun_ = false;
    inRun_ = false;
    geared_ = false;
    shopDue_ = true;
    checkOpen_ = true;
    Do(kResultBtn);
}

bool Autopilot::Step() {
    if (Active(kStart)) return Do(kStart);
    if (Active(kCredit)) {
        // The party as it ends the story, for the task layer's row.
        if (!creditsSeen_) {
            partyDue_ = levelDue_ = true;
            geared_ = false;
        }
        creditsSeen_ = true;
        Wait(1.0);
        return true;
    }
    if (checkOpen_ && !Active(kResult) && (Active(kMap) || Active(kMapBtnFooter))) CheckLeftOpen();
    if (Active(kDialog)) {
        Wait(0.5);  // a page is locked against taps at first
        return Do(kDialogClose);
    }
    if (Active(kNewGear)) {
        Wait(0.5);  // the panel ignores taps while it fades in
        return Do(kNewGearClose);
    }
    if (Active(kTalk)) {
        if (Do(kTalkNext)) {
            Wait(0.5);
            return true;
        }
        Wait(0.5);
        return true;
    }
    if (Active(kResult)) {
        if (Active(kResultPrompt)) {
            OnResult();
            Wait(1.0);
        } else {
            Wait(0.5);
        }
        return true;
    }
    if (Active(kBattle)) {
        const double start = GameTime();
        // A glowing battler has its skill ready: a tap uses it, as the battle's help says.
        for (int i = 0; i < 8; ++i) {
            const std::string btler = fmt::format("{}/BtlerView{}", kBattlers, i);
            if (Active(btler + "/sklReadyImg")) Do(btler);
        }
        Wait(1.0);
        battleTime_ += GameTime() - start;
        return true;
    }
    if (Active(kMap)) return OnMap();
    if (Active(kLvUpPnl)) return Do(kLvUpClose);
    if (Active(kBulkPnl)) return Do(kBulkClose);
    if (Active(kInvPnl)) return Do(kInvClose);
    if (Active(kEqpPnl)) return Do(kEqpClose);
    const bool taskTime = taskWait_ == 0 && (Active(kTaskBtn) || Active(kTaskPnl) || Active(kRiskPnl));
    if (Active(kRiskPnl) && !taskTime) return Do(fmt::format("{}/Bg/CloseBtn", kRiskPnl));
    if (Active(kTaskPnl) && !taskTime) return Do(fmt::format("{}/Bg/CloseBtn", kTaskPnl));
    if (!geared_ && Active(kMapBtnFooter)) return Gear();
    if (LevelUpDue()) return LevelUp();
    if (shopDue_ && Active(kMapBtnFooter)) return Shop();
    if (taskTime) return Task();
    if (Active(kMapBtnFooter)) {
        const bool ok = Do(kMapBtnFooter);
        Wait(1.0);
        return ok;
    }
    return false;
}

bool Autopilot::PlayUntil(const std::function<bool()>& done, int maxRuns) {
    int idle = 0;
    const int startRuns = runs_;
    while (!done() && runs_ - startRuns < maxRuns) {
        const double before = GameTime();
        if (Step()) {
            idle = 0;
        } else {
            Wait(0.5);
            // Nothing to press for a minute of game time: a state with no way forward.
            if (++idle > 120) {
                findings_.push_back(
                    fmt::format("soft lock at {:.0f} s of game time after {} runs (last stage {})",
                                GameTime(), runs_, target_.empty() ? "none" : target_));
                return false;
            }
        }
        if (GameTime() == before) app_->RunFrame();
    }
    if (Active(kMap) || Active(kMapBtnFooter)) NoteClears();
    // The areas cleared last still want the party's level and DPS: one more upkeep in town.
    if (!unread_.empty()) geared_ = false;
    for (int i = 0; i < 40 && !unread_.empty() && !inRun_; ++i)
        if (!Step()) Wait(0.5);
    if (!done()) {
        // The budget spent: the stage it was stuck on, with the best party it found.
        const auto it = stageTries_.find(target_);
        if (it != stageTries_.end() && it->second.first == 0)
            findings_.push_back(fmt::format(
                "{} not won in {} tries by the best party found (level {}, best DPS {})", target_,
                it->second.second, level_.empty() ? "-" : level_, bestDps_.empty() ? "-" : bestDps_));
    }
    return done();
}

std::vector<AreaProgress> Autopilot::table() const {
    std::vector<AreaProgress> rows = table_;
    std::stable_sort(rows.begin(), rows.end(), [](const AreaProgress& a, const AreaProgress& b) {
        return a.cleared != b.cleared ? a.cleared : a.cleared && a.gameTime < b.gameTime;
    });
    return rows;
}

std::string Autopilot::TableTsv() const {
    std::ostringstream out;
    out << "area\truns\twins\tdefeats\tflights\tlevel\tbest_dps\tmoney\tgame_time_min\tat_speed2_min\n";
    auto shown = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    for (const AreaProgress& r : table())
        out << fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{:.1f}\t{:.1f}\n", r.Name(), r.runs, r.wins,
                           r.defeats, r.flights, shown(r.level), shown(r.bestDps), shown(r.money),
                           r.gameTime / 60.0, r.GameTimeAtSpeed2() / 60.0);
    return out.str();
}

std::string Autopilot::TotalsLine() const {
    const double total = seen_;  // the app may have ended
    return fmt::format(
        "total game time: {:.1f} min at speed 1, {:.1f} min with battles at speed 2 ({} runs, {:.1f} "
        "min in battles, {} weapons bought)",
        total / 60.0, (total - battleTime_ / 2.0) / 60.0, runs_, battleTime_ / 60.0, purchases_);
}

}  // namespace ad::test
