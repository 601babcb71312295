#include "services/UiLabels.h"

#include <array>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"

namespace ad {

namespace {

// One entry per language, in LangType order: ja, en, zhcn, zhtw, ko.
using Row = std::array<std::string, 5>;

// In UiLabel order. The stone and money words follow the text table's own.
const std::vector<Row>& Table() {
    // One row a label, its columns aligned by hand.
    // clang-format off
    static const std::vector<Row> rows = {
        {"撤退", "Flee", "撤退", "撤退", "후퇴"},                                        // Flee
        {"情報", "Info", "信息", "資訊", "정보"},                                        // Info
        {"永続", "Permanent", "永久", "永久", "영구"},                                   // Permanent
        {"ショップ", "Shop", "商店", "商店", "상점"},                                    // Shop
        {"レベルアップ", "Level Up", "升级", "升級", "레벨업"},                          // LvUp
        {"出撃", "Sortie", "出击", "出擊", "출격"},                                      // Sortie
        {"装備", "Equip", "装备", "裝備", "장비"},                                       // Equip
        {"アイテム", "Items", "道具", "道具", "아이템"},                                 // Items
        {"設定", "Settings", "设置", "設定", "설정"},                                    // Settings
        {"BGM", "Music", "音乐", "音樂", "배경음"},                                      // Bgm
        {"効果音", "Sound", "音效", "音效", "효과음"},                                   // Se
        {"OK", "OK", "确定", "確定", "확인"},                                            // Ok
        {"イベント", "Events", "活动", "活動", "이벤트"},                                // Events
        {"イベント", "Event", "活动", "活動", "이벤트"},                                 // Event
        {"街", "Town", "城镇", "城鎮", "마을"},                                          // Town
        {"討伐", "Raid", "讨伐", "討伐", "토벌"},                                        // Raid
        {"宿屋", "Inn", "旅店", "旅店", "여관"},                                         // Inn
        {"泊まる", "Stay", "住宿", "住宿", "숙박"},                                      // Stay
        {"鍛冶屋", "Smith", "铁匠铺", "鐵匠鋪", "대장간"},                               // Smith
        {"鍛える", "Forge", "锻造", "鍛造", "강화"},                                     // Forge
        {"読み込み中…", "Loading...", "加载中……", "載入中……", "로딩 중…"},               // Loading
        {"お金", "Money", "金钱", "金錢", "돈"},                                         // Money
        {"幻石", "Phantom Stones", "幻石", "幻石", "환석"},                              // MagicStones
        {"戦利品", "Loot", "战利品", "戰利品", "전리품"},                                // Loot
        {"タップして続ける", "Tap to continue", "点击继续", "點擊繼續", "탭하여 계속"},  // TapToContinue
        {"戻る", "Back", "返回", "返回", "뒤로"},                                        // Back
        {"挑戦", "Enter", "进入", "進入", "입장"},                                       // Enter
        {"調べる", "Examine", "查看", "查看", "살펴보기"},                               // Access
        {"ゲームデザイン", "Game Design", "游戏设计", "遊戲設計", "게임 디자인"},        // CreditDesign
        {"プログラム", "Programming", "程序设计", "程式設計", "프로그래밍"},             // CreditProgramming
        {"シナリオ", "Story", "剧情", "劇情", "스토리"},                                 // CreditStory
        {"グラフィック・サウンド", "Art and Sound", "美术与音效", "美術與音效",
         "아트와 사운드"},                              // CreditArt
        {"フォント", "Fonts", "字体", "字型", "글꼴"},  // CreditFonts
        {"autodelve チーム", "autodelve team", "autodelve 团队", "autodelve 團隊",
         "autodelve 팀"},  // CreditTeam
        {"ゲーム自身が生成", "made by the game itself", "由游戏自身生成", "由遊戲自身生成",
         "게임이 직접 생성"},  // CreditMadeByGame
        {"遊んでくれてありがとう", "Thank you for playing", "感谢游玩", "感謝遊玩",
         "플레이해 주셔서 감사합니다"},                 // CreditThanks
        {"スタート", "Start", "开始", "開始", "시작"},  // Start
        {"プライバシーポリシー", "Privacy Policy", "隐私政策", "隱私權政策",
         "개인정보 처리방침"},  // PrivacyPolicy
        // The task list and the risk screen.
        {"タスク", "Tasks", "任务", "任務", "태스크"},  // Tasks
        {"報酬", "Rewards", "奖励", "獎勵", "보상"},    // TaskReturns
        {"リスク", "Risks", "风险", "風險", "리스크"},  // TaskRisks
        // The shop and level-up screens.
        {"レベル", "Lv", "等级", "等級", "레벨"},                       // Lv
        {"次のレベル", "Next Level", "下一级", "下一級", "다음 레벨"},  // NextLv
        {"最大HP", "Max HP", "最大HP", "最大HP", "최대 HP"},            // MaxHp
        {"攻撃力", "ATK", "攻击力", "攻擊力", "공격력"},                // Atk
        {"防御力", "DEF", "防御力", "防禦力", "방어력"},                // Def
        {"必要なお金", "Cost", "所需金钱", "所需金錢", "필요한 돈"},    // LvUpPrice
        {"レベル上限です", "Maximum level reached", "已达到等级上限", "已達到等級上限",
         "최대 레벨입니다"},                                                            // LvMax
        {"購入", "Buy", "购买", "購買", "구매"},                                        // Buy
        {"腕", "Arms", "手臂", "手臂", "팔"},                                           // ShopArms
        {"売り切れ", "Sold", "已售出", "已售出", "품절"},                               // Sold
        // The start-up dialog about save files that cannot be read; {0} is the file names.
        {"セーブデータを読み込めません", "Save data could not be read", "无法读取存档", "無法讀取存檔",
         "저장 데이터를 읽을 수 없습니다"},  // SaveUnreadableTitle
        {"読み込めないファイル：{0}\nファイルはそのまま残し、このプレイ中は上書きしません。"
         "ファイルの権限を確認してから、もう一度起動してください。",
         "Could not read: {0}\nThe files are kept as they are and are not saved over in this session. "
         "Check their permissions, then start the game again.",
         "无法读取：{0}\n这些文件保持原样，本次游戏中不会被覆盖。请检查文件权限后重新启动游戏。",
         "無法讀取：{0}\n這些檔案保持原樣，本次遊戲中不會被覆寫。請檢查檔案權限後重新啟動遊戲。",
         "읽을 수 없는 파일: {0}\n파일은 그대로 두었으며 이번 플레이 중에는 덮어쓰지 않습니다. "
         "파일 권한을 확인한 후 게임을 다시 시작해 주세요."},  // SaveUnreadableMsg
        // The same for save files larger than the game ever writes; {0} is the file names.
        {"セーブデータが大きすぎます", "Save data is too large", "存档过大", "存檔過大",
         "저장 데이터가 너무 큽니다"},  // SaveTooLargeTitle
        {"大きすぎて読み込めないファイル：{0}\nこのゲームがこれほど大きなファイルを保存することはないため、"
         "壊れているか、別のファイルかもしれません。ファイルはそのまま残し、このプレイ中は上書きしません。"
         "別の場所へ移すかバックアップから戻してから、もう一度起動してください。",
         "Too large to read: {0}\nThe game never saves a file this large, so it may be damaged or not the "
         "game's own. The files are kept as they are and are not saved over in this session. Move them "
         "elsewhere or restore a backup, then start the game again.",
         "文件过大，无法读取：{0}\n本游戏从不保存这么大的文件，它可能已损坏，或并非本游戏的文件。"
         "这些文件保持原样，本次游戏中不会被覆盖。请将其移到别处或从备份恢复后重新启动游戏。",
         "檔案過大，無法讀取：{0}\n本遊戲從不儲存這麼大的檔案，它可能已損毀，或並非本遊戲的檔案。"
         "這些檔案保持原樣，本次遊戲中不會被覆寫。請將其移到別處或從備份還原後重新啟動遊戲。",
         "너무 커서 읽을 수 없는 파일: {0}\n이 게임은 이렇게 큰 파일을 저장하지 않으므로 손상되었거나 "
         "이 게임의 파일이 아닐 수 있습니다. 파일은 그대로 두었으며 이번 플레이 중에는 덮어쓰지 않습니다. "
         "다른 곳으로 옮기거나 백업에서 복원한 후 게임을 다시 시작해 주세요."},  // SaveTooLargeMsg
        // Supply screen, ad overlay and stone store
        {"動画を見る", "Watch Video", "观看视频", "觀看影片", "동영상 보기"},  // WatchAd
        {"広告", "AD", "广告", "廣告", "광고"},                                // AdTag
        {"テスト広告\n（シミュレーション）", "Test ad\n(simulated)", "测试广告\n（模拟）",
         "測試廣告\n（模擬）", "테스트 광고\n(시뮬레이션)"},  // AdSample
        {"最後まで見ると報酬がもらえます", "Watch to the end to get the reward", "看完即可获得奖励",
         "看完即可獲得獎勵", "끝까지 보면 보상을 받을 수 있습니다"},  // AdRewardIn
        {"広告はまもなく終わります", "The ad will end shortly", "广告即将结束", "廣告即將結束",
         "광고가 곧 끝납니다"},  // AdEndsIn
        {"報酬を獲得しました", "Reward earned", "已获得奖励", "已獲得獎勵", "보상을 획득했습니다"},  // AdRewardEarned
        {"閉じることができます", "You can close the ad", "可以关闭广告", "可以關閉廣告",
         "광고를 닫을 수 있습니다"},                              // AdMayClose
        {"幻石ショップ", "Stone Shop", "幻石商店", "幻石商店", "환석 상점"},  // StoneStore
        {"購入の確認", "Confirm Purchase", "确认购买", "確認購買", "구매 확인"},  // ConfirmPurchase
        {"キャンセル", "Cancel", "取消", "取消", "취소"},                     // Cancel
        {"保留", "Defer", "延后", "延後", "보류"},                            // Defer
        {"失敗させる", "Fail", "使其失败", "使其失敗", "실패 처리"},          // FailPurchase
        {"テスト用ストア：請求は発生しません", "Test store: nothing is charged", "测试商店：不会产生费用",
         "測試商店：不會產生費用", "테스트 상점: 결제되지 않습니다"},  // TestStoreNote
        // A pack that would take the paid stones past the limit: not added, left with the store.
        {"幻石を受け取れません", "Phantom stones at the limit", "无法领取幻石", "無法領取幻石",
         "환석을 받을 수 없습니다"},  // StonesFullTitle
        {"幻石の所持数が上限に達しているため、このパックは追加されませんでした。"
         "購入はストアに保留されています。幻石を使ってから、もう一度起動すると受け取れます。",
         "You hold as many phantom stones as can be counted, so this pack was not added. "
         "The store keeps the purchase: spend some stones, then start the game again to receive it.",
         "持有的幻石已达上限，因此未能添加此礼包。商店会保留这笔购买：使用部分幻石后重新启动游戏即可领取。",
         "持有的幻石已達上限，因此未能加入此禮包。商店會保留這筆購買：使用部分幻石後重新啟動遊戲即可領取。",
         "보유한 환석이 한도에 도달하여 이 팩을 추가하지 못했습니다. "
         "구매는 스토어에 보류되어 있습니다. 환석을 사용한 뒤 게임을 다시 시작하면 받을 수 있습니다."},  // StonesFullMsg
        // equipment, inventory and shard screens
        {"装備なし", "No weapon", "无武器", "無武器", "무기 없음"},  // GearNoWeapon
        {"これ以上強化できません", "Cannot be upgraded further", "无法继续强化", "無法繼續強化",
         "더 이상 강화할 수 없습니다"},                                                   // GearMaxLv
        {"機能制限中", "Locked", "尚未开放", "尚未開放", "잠김"},                           // GearSlotLocked
        {"腕の装備数 + 1", "Arm slots + 1", "手臂装备数 + 1", "手臂裝備數 + 1", "팔 장착 수 + 1"},  // GearArmSlotPlus
        {"カケラの装備数 + 1", "Shard slots + 1", "碎片装备数 + 1", "碎片裝備數 + 1",
         "조각 장착 수 + 1"},                                        // GearShardSlotPlus
        {"武器", "Weapons", "武器", "武器", "무기"},                  // GearWeapons
        {"カケラ", "Shards", "碎片", "碎片", "조각"},                 // GearShards
        {"破壊", "Break", "破坏", "破壞", "파괴"},                    // GearBreak
        {"報酬を選ぶ", "Choose a Reward", "选择奖励", "選擇獎勵", "보상 선택"},  // GearSlotChoice
        {"新しい装備", "New Gear", "新装备", "新裝備", "새 장비"},              // GearNewGear
        {"カケラセット", "Shard Set", "碎片组合", "碎片組合", "조각 세트"},     // GearShardSet
        {"装備位置", "Position", "装备位置", "裝備位置", "장착 위치"},          // GearPosition
        {"並び替え", "Sort", "排序", "排序", "정렬"},                           // GearSort
        {"命中率", "HIT", "命中率", "命中率", "명중률"},                        // GearHit
        {"回避率", "EVA", "闪避率", "閃避率", "회피율"},                        // GearEva
        {"ガード率", "Guard rate", "格挡率", "格擋率", "가드율"},               // ArmorBlock
        {"ガードカット率", "Guard cut rate", "格挡减伤率", "格擋減傷率", "가드 경감률"},  // ArmorCut
        // LinkNotOpened
        {"ページを開けませんでした。ブラウザとネットワークの接続を確認してください。",
         "The page could not be opened. Check that a web browser is installed and the network is on.",
         "无法打开页面。请确认已安装浏览器并已连接网络。",
         "無法開啟頁面。請確認已安裝瀏覽器並已連上網路。",
         "페이지를 열 수 없습니다. 웹 브라우저가 설치되어 있는지, 네트워크에 연결되어 있는지 확인해 주세요."},
        // ShopNeedsNetworkTime
        {"ショップを開くにはネットワークの時刻が必要です。インターネットにつないで、ゲームを起動し直してください。",
         "The shop needs the network clock. Connect to the internet and restart the game.",
         "商店需要网络时间才能开张。请连接网络后重新启动游戏。",
         "商店需要網路時間才能開張。請連上網路後重新啟動遊戲。",
         "상점을 열려면 네트워크 시간이 필요합니다. 인터넷에 연결한 뒤 게임을 다시 시작해 주세요."},
    };
    // clang-format on
    return rows;
}

// In UiMsg order. The words follow the tables' own (mod names, conditions, presences).
const std::vector<Row>& MsgTable() {
    static const std::vector<Row> rows = {
        {"{0}に遭遇した", "Encountered {0}.", "遭遇了{0}", "遭遇了{0}", "{0}와(과) 마주쳤다"},    // Encounter
        {"{0}を手に入れた", "Obtained {0}.", "获得了{0}", "獲得了{0}", "{0}을(를) 손에 넣었다"},  // GotItem
        {"{0}が変異した", "{0} mutated!", "{0}变异了", "{0}變異了", "{0}이(가) 변이했다"},        // Mutated
        {"{0}は逃走した", "{0} fled.", "{0}逃走了", "{0}逃走了", "{0}이(가) 도주했다"},           // Fled
        {"何も入手できませんでした", "Nothing was obtained.", "什么也没有得到", "什麼也沒有得到",
         "아무것도 얻지 못했습니다"},                                                     // GotNothing
        {"変異", "Mutation", "变异", "變異", "변이"},                                     // MutationBanner
        {"逃走", "Escape", "逃走", "逃走", "도주"},                                       // EscapeBanner
        {"ステージクリア", "Stage Complete", "关卡完成", "關卡完成", "스테이지 클리어"},  // StageComplete
        {"撤退", "Retreat", "撤退", "撤退", "후퇴"},                                      // Retreat
        {"敗北", "Defeated", "战败", "戰敗", "패배"},                                     // Defeated
        {"新", "New", "新", "新", "신규"},                                                // NewMark
        {"E", "E", "装", "裝", "장착"},                                                   // EquippedMark
        {"回避率 {0}%", "Evasion {0}%", "闪避率 {0}%", "閃避率 {0}%", "회피율 {0}%"},     // EvadeRate
        {"命中率 {0}%", "Hit rate {0}%", "命中率 {0}%", "命中率 {0}%", "명중률 {0}%"},    // HitRate
        {"ミス", "Miss", "未命中", "未命中", "빗나감"},                                   // Miss
        {"回避", "Evade", "闪避", "閃避", "회피"},                                        // Evade
        {"ガード", "Guard", "格挡", "格擋", "가드"},                                      // Guard
        {"反射", "Reflect", "反射", "反射", "반사"},                                      // Reflect
        {"吸収", "Absorb", "吸收", "吸收", "흡수"},                                       // Absorb
        {"回避回復", "Evade Heal", "闪避回复", "閃避回復", "회피 회복"},                  // EvadeHeal
        {"撃破回復", "Kill Heal", "击破回复", "擊破回復", "격파 회복"},                   // KillHeal
        {"{0}ヒット", "{0} hits", "{0}连击", "{0}連擊", "{0}연타"},                       // MultiHit
        {"データなし", "No Data", "无数据", "無資料", "데이터 없음"},                     // NoData
        {"不明なエリア", "Unknown area", "未知区域", "未知區域", "알 수 없는 지역"},      // UnknownArea
        {"データなし", "No data", "无数据", "無資料", "데이터 없음"},                     // NoAreaData
        {"攻撃", "Offense", "攻击", "攻擊", "공격"},                                      // CatOffense
        {"防御", "Defense", "防御", "防禦", "방어"},                                      // CatDefense
        {"補助", "Support", "辅助", "輔助", "보조"},                                      // CatSupport
        {"回復", "Recover", "回复", "回復", "회복"},                                      // CatRecover
        {"不明", "Unknown", "未知", "未知", "알 수 없음"},                                // CatUnknown
        {"{0}秒", "{0} sec", "{0}秒", "{0}秒", "{0}초"},                                  // Seconds
        {"{0}を獲得", "Obtained {0}", "获得{0}", "獲得{0}", "{0} 획득"},                  // GotReturn
        {"報酬なし", "No Return", "无奖励", "無獎勵", "보상 없음"},                       // NoReturn
    };
    return rows;
}

template <class Key>
const std::string& Entry(const std::vector<Row>& table, Key key, LangType lang) {
    static const std::string none;
    const auto k = static_cast<std::size_t>(key);
    if (k >= table.size()) return none;
    const Row& row = table[k];
    const auto i = static_cast<std::size_t>(lang);
    return i < row.size() ? row[i] : row[static_cast<std::size_t>(LangType::en)];
}

// What the Korean particle after a word hangs on: whether the word's last sound, as read,
// closes on a consonant, and whether that consonant is ㄹ (which takes 로, not 으로).
struct FinalSound {
    bool consonant = false;
    bool rieul = false;
};

bool IsAsciiDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The last syllable, digit or Latin letter a reader sees in value (tags, marks and closing
// brackets left out). A digit is read as its Sino-Korean number (0 영, 1 일, 2 이, ...); a
// capital as the letter's name (L 엘, M 엠, N 엔, R 알); a lowercase word ending by its
// usual loan reading (…l ㄹ, …m / …n / …ng a consonant, else a vowel). Nothing readable reads
// as a consonant, so the text stays a sentence either way.
FinalSound LastSound(std::string_view value) {
    const std::string shown = gfx::StripRichText(value);
    char32_t last = 0;
    for (std::size_t i = 0; i < shown.size();) {
        const char32_t c = gfx::DecodeUtf8(shown, i);
        if ((c >= 0xAC00 && c <= 0xD7A3) || IsAsciiDigit(c) || IsAsciiLetter(c)) last = c;
    }
    if (last >= 0xAC00 && last <= 0xD7A3) {
        const char32_t final = (last - 0xAC00) % 28;
        return {final != 0, final == 8};
    }
    if (IsAsciiDigit(last)) {
        // 영 일 이 삼 사 오 육 칠 팔 구
        static constexpr FinalSound kDigits[] = {
            {true, false},  {true, true},  {false, false}, {true, false}, {false, false},
            {false, false}, {true, false}, {true, true},   {true, true},  {false, false}};
        return kDigits[last - '0'];
    }
    if (last >= 'A' && last <= 'Z')
        return {last == 'L' || last == 'M' || last == 'N' || last == 'R', last == 'L' || last == 'R'};
    if (last >= 'a' && last <= 'z') return {last == 'l' || last == 'm' || last == 'n', last == 'l'};
    return {true, false};
}

// Korean particles come in two forms, after a final consonant and after a vowel; a text
// writes both right after the filled-in word, which picks one. Appends the chosen form to out
// and gives the length of the pair at the start of rest, or 0 when rest starts with none.
std::size_t PickKoParticle(std::string_view rest, std::string_view value, std::string& out) {
    struct Pair {
        std::string_view both, afterConsonant, afterVowel;
    };
    static constexpr Pair kPairs[] = {
        {"이(가)", "이", "가"},   {"가(이)", "이", "가"},   {"을(를)", "을", "를"},   {"를(을)", "을", "를"},
        {"은(는)", "은", "는"},   {"는(은)", "은", "는"},   {"과(와)", "과", "와"},   {"와(과)", "과", "와"},
        {"(으)로", "으로", "로"}, {"(이)다", "이다", "다"}, {"(이)나", "이나", "나"},
    };
    for (const Pair& p : kPairs)
        if (rest.starts_with(p.both)) {
            const FinalSound sound = LastSound(value);
            const bool consonant = p.both == "(으)로" ? sound.consonant && !sound.rieul : sound.consonant;
            out += consonant ? p.afterConsonant : p.afterVowel;
            return p.both.size();
        }
    return 0;
}

}  // namespace

const std::string& UiText(UiLabel label, LangType lang) {
    return Entry(Table(), label, lang);
}

const std::string& UiText(UiMsg msg, LangType lang) {
    return Entry(MsgTable(), msg, lang);
}

const std::string& UiText(UiMsg msg) {
    return UiText(msg, UiLang());
}

std::string FillText(std::string_view form, std::initializer_list<std::string_view> args, LangType lang) {
    std::string out;
    out.reserve(form.size());
    std::size_t i = 0;
    while (i < form.size()) {
        if (form[i] == '{') {
            const std::size_t close = form.find('}', i);
            if (close != std::string_view::npos && close > i + 1 && close - i - 1 < 4) {
                const std::string_view num = form.substr(i + 1, close - i - 1);
                std::size_t n = 0;
                bool digits = true;
                for (char c : num) {
                    digits = digits && c >= '0' && c <= '9';
                    n = n * 10 + static_cast<std::size_t>(c - '0');
                }
                if (digits && n < args.size()) {
                    const std::string_view value = *(args.begin() + n);
                    out += value;
                    i = close + 1;
                    if (lang == LangType::ko) i += PickKoParticle(form.substr(i), value, out);
                    continue;
                }
            }
        }
        out += form[i++];
    }
    return out;
}

std::string UiFill(UiMsg msg, std::string_view value, LangType lang) {
    return FillText(UiText(msg, lang), {value}, lang);
}

std::string UiFill(UiMsg msg, std::string_view value) {
    return UiFill(msg, value, UiLang());
}

LangType UiLang() {
    Scene* scene = Scene::Current();
    if (!scene || !scene->FindObjectOfType<LangMgr>()) return LangMgr::StartLang();
    LangMgr* lang = LangMgr::Inst();
    return lang ? lang->crntLang : LangType::en;
}

void UiLabelTMP::Awake() {
    if (!compose) return;
    if (auto* text = GetComponent<ui::Text>()) text->SetText(compose(UiLang()));
}

ui::Text* ShowUiLabel(ui::Text* text, UiLabelTMP::Compose compose) {
    if (!text) return text;
    text->SetText(compose(LangType::en));
    text->node()->AddComponent<UiLabelTMP>(std::move(compose));
    return text;
}

ui::Text* ShowUiLabel(ui::Text* text, UiLabel label, std::string_view before, std::string_view after) {
    return ShowUiLabel(text, [label, b = std::string(before), a = std::string(after)](LangType lang) {
        return b + UiText(label, lang) + a;
    });
}

}  // namespace ad
