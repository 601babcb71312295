// Every text a player can see, in the player's language: each five-language list of every
// data table and of the screens' own labels is read entry by entry, and an entry is a case
// when it is in another language's script, or the same string as another language's entry.
// Texts written in Han characters alone may be shared by Japanese and the two Chinese; for
// them the characters only one script writes decide instead. The cases that are meant
// (numbers, symbols, names and abbreviations that stay) are listed with their reasons in
// docs/lang-allowed.tsv; every other case fails, and so does an allowance nothing needs.
#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "HanForms.h"
#include "TextSpacing.h"
#include "engine/core/Enum.h"
#include "engine/data/EmbeddedData.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"
#include "masterdata/Tsv.h"
#include "services/LangMgr.h"
#include "services/UiLabels.h"

namespace {

using namespace ad;

constexpr std::size_t kLangs = kLangCount;
constexpr auto kLangNames = md::kLangSuffixes;
enum Lang : std::size_t { ja, en, zhcn, zhtw, ko };

// One visible text list: where it lives and its five entries.
struct TextList {
    std::string table;  // data file name, or "UiLabel" / "UiMsg"
    std::string key;
    std::string column;  // "_name", "_des", ...; empty for the screens' labels
    std::array<std::string, kLangs> texts;
};

// Tables whose texts no screen shows: the signs are read by no code, and nothing sets an offer.
constexpr std::string_view kUnshownTables[] = {"sign", "offer"};
// The labels' tables, read below through UiText as the screens read them.
constexpr std::string_view kLabelTables[] = {"uilabel", "uimsg"};

std::vector<TextList> DataTextLists() {
    std::vector<TextList> lists;
    for (const std::string& name : data::Names()) {
        if (std::find(std::begin(kUnshownTables), std::end(kUnshownTables), name) !=
                std::end(kUnshownTables) ||
            std::find(std::begin(kLabelTables), std::end(kLabelTables), name) != std::end(kLabelTables))
            continue;
        const md::TsvView doc = md::ParseTsvView(data::Find(name), name);
        const auto& h = doc.header;
        for (std::size_t c = 0; c + kLangs <= h.size(); ++c) {
            if (!h[c].ends_with(".ja")) continue;
            const std::string_view base = h[c].substr(0, h[c].size() - 3);
            bool five = true;
            for (std::size_t l = 0; l < kLangs; ++l)
                five = five && h[c + l] == std::string(base) + "." + kLangNames[l];
            if (!five) continue;
            for (std::size_t r = 0; r < doc.rowCount(); ++r) {
                const std::string_view* row = &doc.cells[r * h.size()];
                TextList t{name, md::UnescapeCell(row[0]), std::string(base), {}};
                for (std::size_t l = 0; l < kLangs; ++l) t.texts[l] = md::UnescapeCell(row[c + l]);
                lists.push_back(std::move(t));
            }
        }
    }
    return lists;
}

template <class Label>
void AddLabels(std::vector<TextList>& lists, const char* table) {
    for (Label label : EnumValues<Label>()) {
        TextList t{table, EnumName(label), "", {}};
        for (LangType lang : EnumValues<LangType>())
            t.texts[static_cast<std::size_t>(lang)] = UiText(label, lang);
        lists.push_back(std::move(t));
    }
}

std::vector<TextList> AllTextLists() {
    std::vector<TextList> lists = DataTextLists();
    AddLabels<UiLabel>(lists, "UiLabel");
    AddLabels<UiMsg>(lists, "UiMsg");
    return lists;
}

// --- what a text is written in ------------------------------------------------------------

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) out.push_back(gfx::DecodeUtf8(s, i));
    return out;
}

std::string Encode(char32_t c) {
    std::string out;
    gfx::AppendUtf8(out, c);
    return out;
}

const std::set<char32_t>& CharSet(const char* chars) {
    static std::map<const char*, std::set<char32_t>> sets;
    auto [it, fresh] = sets.try_emplace(chars);
    if (fresh)
        for (char32_t c : Decode(chars)) it->second.insert(c);
    return it->second;
}

bool IsKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9D);
}
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E);
}
bool IsHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF) || c == 0x3005;  // 々
}
bool IsLatin(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A);
}

// The text as the player reads it: no tags, no "{0}" placeholders.
std::u32string Shown(std::string_view text) {
    std::string s = gfx::StripRichText(text);
    for (std::size_t at; (at = s.find('{')) != std::string::npos;) {
        const std::size_t end = s.find('}', at);
        if (end == std::string::npos) break;
        s.erase(at, end - at + 1);
    }
    return Decode(s);
}

// The text as its spaces are read: pictures kept as U+FFFC, since a particle goes on a picture
// as on a word, and "{0}" kept, since a filled value's neighbours are judged elsewhere.
std::u32string Spaced(std::string_view text) {
    std::u32string out;
    for (const gfx::RichElement& e : gfx::ParseRichText(text)) {
        if (e.kind == gfx::RichElement::Kind::Char) out.push_back(e.cp);
        if (e.kind == gfx::RichElement::Kind::Sprite) out.push_back(U'\uFFFC');
        if (e.kind == gfx::RichElement::Kind::LineBreak) out.push_back(U'\n');
    }
    return out;
}

struct Scripts {
    bool latin = false, kana = false, hangul = false, han = false;
    bool OnlyHan() const { return han && !latin && !kana && !hangul; }
};

Scripts ScriptsOf(const std::u32string& s) {
    Scripts k;
    for (char32_t c : s) {
        k.latin = k.latin || IsLatin(c);
        k.kana = k.kana || IsKana(c);
        k.hangul = k.hangul || IsHangul(c);
        k.han = k.han || IsHan(c);
    }
    return k;
}

std::string CharsFrom(const std::u32string& s, const std::set<char32_t>& set) {
    std::string out;
    std::set<char32_t> seen;
    for (char32_t c : s)
        if (set.count(c) && seen.insert(c).second) out += Encode(c);
    return out;
}

// Words only British English spells so; the texts write American English (docs/glossary/en.md).
constexpr std::string_view kBritishStems[] = {
    "colour",     "armour",     "honour",    "favour",      "behaviour",    "labour",    "harbour",
    "neighbour",  "rumour",     "valour",    "vigour",      "splendour",    "odour",     "humour",
    "defence",    "offence",    "licence",   "centre",      "metre",        "theatre",   "fibre",
    "grey",       "analyse",    "paralyse",  "catalogue",   "programme",    "travell",   "cancelled",
    "cancelling", "levell",     "modell",    "fuell",       "jeweller",     "whilst",    "amongst",
    "realise",    "realising",  "organise",  "organising",  "organisation", "recognis",  "apologis",
    "specialise", "summaris",   "memoris",   "visualis",    "judgement",    "practise",  "manoeuvr",
    "aluminium",  "tyre",       "plough",    "sceptic",     "cheque",       "pyjama",    "mould",
    "smoulder",   "sulphur",    "draught",   "moult",       "neutralis",    "immobilis", "vaporis",
    "pulveris",   "crystallis", "energis",   "mobilis",     "sympathis",    "utilis",    "minimis",
    "maximis",    "optimis",    "prioritis", "characteris", "criticis",     "emphasise", "enquir"};

// Words the mainland writes where Taiwan has its own (docs/glossary/zhtw.md): the computer,
// phone and everyday words a Taiwanese reader stops at, and the mainland's net slang.
constexpr std::string_view kMainlandTerms[] = {
    "信息",   "視頻",   "軟件",     "默認",       "網絡",   "質量",   "屏幕",   "鏈接",   "數據",
    "加載",   "設置",   "用戶",     "激活",       "硬件",   "菜單",   "服務器", "打印",   "賬號",
    "內存",   "緩存",   "暴擊",     "充值",       "皮膚",   "短信",   "博客",   "屏蔽",   "頭像",
    "回車",   "文件夾", "程序設計", "應用程序",   "程序員", "界面",   "登錄",   "存儲",   "刷新",
    "搜索",   "在線",   "鼠標",     "反饋",       "渠道",   "優化",   "運行",   "卸載",   "批量",
    "圖標",   "文本",   "帖子",     "粘貼",       "兼容",   "分辨率", "光標",   "智能",   "互聯網",
    "交互",   "窗口",   "高清",     "代碼",       "模塊",   "調用",   "網民",   "硬盤",   "光盤",
    "U盤",    "芯片",   "打印機",   "信號",       "郵箱",   "激光",   "導彈",   "塑料",   "出租車",
    "公交車", "自行車", "摩托車",   "土豆",       "西紅柿", "菠蘿",   "酸奶",   "方便麵", "盒飯",
    "快餐",   "外賣",   "空調",     "筆記本電腦", "小夥伴", "靠譜",   "給力",   "牛逼",   "忽悠",
    "點贊",   "套餐",   "質素",     "賬戶",       "視屏",   "宇航員", "航天",   "集裝箱", "氪金",
    "段位",   "大招"};

// Traditional forms Taiwan's standard does not print: it writes 裡, 著, 線, 眾, 為, 啟, 說, 真,
// 峰, 群, 偽, 麵.
constexpr const char* kNotTaiwanForms = "裏着綫衆爲啓説眞峯羣僞麪";

// Korean particles written in both forms; only a filled value right before one picks its form.
constexpr std::string_view kKoBothForms[] = {"이(가)", "가(이)", "을(를)", "를(을)", "은(는)", "는(은)",
                                             "과(와)", "와(과)", "(으)로", "(이)다", "(이)나"};

// Japanese particles that a space must never come before.
constexpr std::u32string_view kJaParticles = U"をがはにでともへのや";

bool WordEnd(char32_t c) {
    return IsHan(c) || IsLatin(c) || (c >= '0' && c <= '9') || (c >= 0x30A1 && c <= 0x30FF) || c == '}';
}

// The faults of craft the players' own language would not let pass: typed dashes, particles
// left in both forms, spaces where Japanese and Chinese write none, mainland terms in
// Taiwan's texts, British spellings among American ones.
std::vector<const char*> CraftFaults(std::size_t lang, std::string_view text) {
    std::vector<const char*> faults;
    const std::string plain = gfx::StripRichText(text);  // "{0}" kept: what stands beside it counts
    const std::u32string s = Decode(plain);
    if (plain.find("--") != std::string::npos) faults.push_back("a typed dash \"--\"");
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == '-' && s[i - 1] == ' ' && s[i + 1] == ' ') {
            faults.push_back("a hyphen \" - \" for a dash");
            break;
        }
    if (lang == ja || lang == zhcn || lang == zhtw) {
        const char32_t bar = lang == ja ? U'―' : U'—';
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != U'―' && s[i] != U'—') continue;
            std::size_t end = i;
            while (end < s.size() && s[end] == s[i]) ++end;
            if (end - i != 2 || s[i] != bar) {
                faults.push_back(lang == ja ? "a dash that is not \"――\"" : "a dash that is not \"——\"");
                break;
            }
            i = end - 1;
        }
    }
    if (lang == ko)
        for (std::string_view both : kKoBothForms)
            for (std::size_t at = plain.find(both); at != std::string::npos; at = plain.find(both, at + 1))
                if (at == 0 || plain[at - 1] != '}') {
                    faults.push_back("a particle left in both forms");
                    break;
                }
    if (lang == ja)
        for (std::size_t i = 1; i + 1 < s.size(); ++i)
            if ((s[i] == ' ' || s[i] == U'\u3000') && WordEnd(s[i - 1]) &&
                kJaParticles.find(s[i + 1]) != std::u32string_view::npos) {
                faults.push_back("a space before a particle");
                break;
            }
    if (lang == zhcn || lang == zhtw) {
        // A filled value stands for a Chinese word unless it sits in a number ("+{0}", "{0}%").
        const auto numberAt = [&](std::size_t i) {
            const auto numeric = [](char32_t c) { return c == '+' || c == '-' || c == '%' || c == U'×'; };
            return (i > 0 && numeric(s[i - 1])) || (i + 1 < s.size() && numeric(s[i + 1]));
        };
        const auto wordLeft = [&](std::size_t i) {  // the character before a space at i
            if (IsHan(s[i - 1])) return true;
            if (s[i - 1] != '}') return false;
            const std::size_t open = s.rfind(U'{', i - 1);
            return open != std::u32string::npos && !numberAt(open) && !numberAt(i - 1);
        };
        const auto wordRight = [&](std::size_t end) {  // the character after the spaces ending at end
            if (end >= s.size()) return false;
            if (IsHan(s[end])) return true;
            if (s[end] != '{') return false;
            const std::size_t close = s.find(U'}', end);
            return close != std::u32string::npos && !numberAt(end) && !numberAt(close);
        };
        // The full-width space is a deliberate gap between a label and its value ("技能　{0}").
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i] != ' ') continue;
            std::size_t end = i;
            while (end < s.size() && s[end] == ' ') ++end;
            if (wordLeft(i) && wordRight(end) && (IsHan(s[i - 1]) || IsHan(s[end]))) {
                faults.push_back("a space between Chinese characters");
                break;
            }
            i = end - 1;
        }
    }
    if (lang == zhtw) {
        for (std::string_view term : kMainlandTerms)
            if (plain.find(term) != std::string::npos) {
                faults.push_back("a mainland term in Taiwan's text");
                break;
            }
        if (std::any_of(s.begin(), s.end(), [](char32_t c) { return CharSet(kNotTaiwanForms).count(c) > 0; }))
            faults.push_back("a form Taiwan does not print");
    }
    if (lang == en) {
        std::string lower;
        for (char c : plain) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const auto startsWord = [&](std::string_view stem) {
            for (std::size_t at = lower.find(stem); at != std::string::npos; at = lower.find(stem, at + 1))
                if (at == 0 || lower[at - 1] < 'a' || lower[at - 1] > 'z') return true;
            return false;
        };
        if (std::any_of(std::begin(kBritishStems), std::end(kBritishStems), startsWord))
            faults.push_back("a British spelling");
    }
    return faults;
}

// What is wrong with one entry taken alone; empty when nothing is.
std::vector<std::string> ScriptFaults(std::size_t lang, std::string_view text) {
    std::vector<std::string> faults;
    const std::u32string s = Shown(text);
    const Scripts k = ScriptsOf(s);
    const bool cjk = lang != en;
    if (k.kana && lang != ja) faults.push_back("kana");
    if (k.hangul && lang != ko) faults.push_back("Hangul");
    if (k.han && (lang == en || lang == ko)) faults.push_back("Han characters");
    if (cjk && k.latin && !k.kana && !k.hangul && !k.han) faults.push_back("Latin letters only");
    if (lang == zhcn || lang == zhtw) {
        const std::string other =
            CharsFrom(s, CharSet(lang == zhcn ? test::kTraditionalOnly : test::kSimplifiedOnly));
        if (!other.empty())
            faults.push_back((lang == zhcn ? "traditional-only " : "simplified-only ") + other);
        const std::string jp = CharsFrom(s, CharSet(test::kJapaneseOnly));
        if (!jp.empty()) faults.push_back("Japanese-only forms " + jp);
    }
    if (cjk && text.find("...") != std::string_view::npos) faults.push_back("\"...\" for an ellipsis");
    for (const char* f : CraftFaults(lang, text)) faults.push_back(f);
    if (const std::string bad = test::BadSpacing(Spaced(text), kLangNames[lang]); !bad.empty())
        faults.push_back(bad);

    // Korean spaces the word after an ellipsis inside a sentence ("새라니… 그거"); a line may
    // open with one ("……흐응").
    if (lang == ko)
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            const bool afterWord = IsHangul(s[i - 1]) || IsLatin(s[i - 1]) || IsHan(s[i - 1]);
            std::size_t end = i;
            while (end < s.size() && s[end] == U'…') ++end;
            if (s[i] == U'…' && afterWord && end < s.size() && (IsHangul(s[end]) || IsLatin(s[end]))) {
                faults.push_back("no space after \"…\"");
                break;
            }
        }
    return faults;
}

// Entries that copy another language's: every later entry equal to an earlier one, unless
// both are Japanese or Chinese written in Han alone.
std::vector<std::pair<std::size_t, std::string>> SameFaults(const std::array<std::string, kLangs>& t) {
    std::vector<std::pair<std::size_t, std::string>> faults;
    for (std::size_t j = 1; j < kLangs; ++j)
        for (std::size_t i = 0; i < j; ++i) {
            if (t[i] != t[j] || t[j].empty()) continue;
            const bool sharedHan =
                i != en && i != ko && j != en && j != ko && ScriptsOf(Shown(t[j])).OnlyHan();
            if (!sharedHan) faults.emplace_back(j, std::string("same as ") + kLangNames[i]);
            break;
        }
    return faults;
}

// --- the allowed cases --------------------------------------------------------------------

struct Allowed {
    std::string table, key, langs, text, reason;
    int line = 0;
    bool used = false;

    bool Covers(const TextList& t, std::size_t lang) const {
        if (table != t.table || (key != "*" && key != t.key) || text != t.texts[lang]) return false;
        if (langs == "*") return true;
        std::istringstream in(langs);
        for (std::string l; in >> l;)
            if (l == kLangNames[lang]) return true;
        return false;
    }
};

std::vector<Allowed> ReadAllowed(const std::string& path) {
    std::vector<Allowed> list;
    std::ifstream in(path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            f.push_back(line.substr(start, tab - start));
        f.push_back(line.substr(start));
        if (f.size() != 5 || f[4].empty()) {
            ADD_FAILURE() << path << ":" << n << ": want table, key, languages, text and a reason";
            continue;
        }
        list.push_back({f[0], f[1], f[2], md::UnescapeCell(f[3]), f[4], n});
    }
    return list;
}

// --- the check ----------------------------------------------------------------------------

TEST(VisibleTextLanguageTest, EveryTextIsInItsPlayersLanguage) {
    const std::string allowedPath = std::string(AD_SOURCE_DIR) + "/docs/lang-allowed.tsv";
    std::vector<Allowed> allowed = ReadAllowed(allowedPath);
    const std::vector<TextList> lists = AllTextLists();
    ASSERT_GT(lists.size(), 2000u) << "the tables' text columns were not found";

    std::vector<std::string> report;
    std::map<std::string, int> perTable;
    for (const TextList& t : lists) {
        std::array<std::vector<std::string>, kLangs> faults;
        for (auto& [lang, why] : SameFaults(t.texts)) faults[lang].push_back(std::move(why));
        for (std::size_t l = 0; l < kLangs; ++l)
            for (std::string& f : ScriptFaults(l, t.texts[l])) faults[l].push_back(std::move(f));
        for (std::size_t l = 0; l < kLangs; ++l) {
            if (faults[l].empty()) continue;
            auto a = std::find_if(allowed.begin(), allowed.end(),
                                  [&](const Allowed& x) { return x.Covers(t, l); });
            if (a != allowed.end()) {
                a->used = true;
                continue;
            }
            report.push_back(fmt::format("{:<8} {:<24} {:<7} {:<5} \"{}\": {}", t.table, t.key, t.column,
                                         kLangNames[l], md::EscapeCell(t.texts[l], false),
                                         fmt::join(faults[l], "; ")));
            ++perTable[t.table];
        }
    }
    for (const Allowed& a : allowed)
        if (!a.used)
            report.push_back(
                fmt::format("docs/lang-allowed.tsv:{}: allows \"{}\" in {} {} ({}), which needs no allowance",
                            a.line, a.text, a.table, a.key, a.langs));

    if (!report.empty()) {
        std::cout << "Texts not in their language (table, key, column, language, text: why):\n";
        for (const std::string& r : report) std::cout << "  " << r << "\n";
        std::cout << "Cases per table:";
        for (const auto& [table, n] : perTable) std::cout << " " << table << " " << n;
        std::cout << "\n";
    }
    EXPECT_TRUE(report.empty()) << report.size()
                                << " cases (listed above): translate them, or allow them with a reason in "
                                   "docs/lang-allowed.tsv";
}

// The rules themselves: each fault they are meant to catch, and texts they must let pass.
TEST(VisibleTextLanguageTest, TheRulesCatchEachKindOfFault) {
    struct Case {
        std::size_t lang;
        const char* text;
        const char* fault;  // a part of the first fault, or nullptr for none
    };
    const Case cases[] = {
        {ko, "カンテン", "kana"},
        {zhcn, "カンテン", "kana"},
        {en, "幻石", "Han"},
        {ko, "幻石", "Han"},
        {zhtw, "환석", "Hangul"},
        {ja, "Stage", "Latin letters only"},
        {zhcn, "Select your destination", "Latin letters only"},
        {zhtw, "设置", "simplified-only 设"},
        {zhcn, "設定", "traditional-only 設"},
        {zhcn, "戦闘", "Japanese-only forms 戦"},
        {zhtw, "載入中...", "\"...\""},
        {ko, "음…그래", "no space"},
        {ko, "새라니……그거", "no space"},
        {ja, "<style=h0>カケラ</style>を{0}個", nullptr},
        {zhtw, "台灣的後面", nullptr},  // 台 is written in both scripts
        {zhcn, "HP +{0} 的碎片", nullptr},
        {ko, "음… 그래…", nullptr},
        {ko, "……흐응.\n……아, 진짜!", nullptr},
        {ko, "HP 흡수", nullptr},
        {en, "<sprite=33> > Select a Shard slot...", nullptr},
        // typed dashes: each language writes its own
        {en, "Behind your back, people call you ---", "typed dash"},
        {ja, "そもそも、あんただって陰で --", "typed dash"},
        {zhcn, "可是这份力量 - 本来就不属于我。", "hyphen"},
        {ja, "陰で—", "not \"――\""},
        {zhcn, "这份力量―――", "not \"——\""},
        {ja, "そもそも、あんただって陰で――", nullptr},
        {zhtw, "可是這份力量——本來就不屬於我。", nullptr},
        {en, "Behind your back, people call you—", nullptr},
        {en, "W-wait! It's a so-called nest.", nullptr},
        // Korean particles left in both forms outside a filled value
        {ko, "나무 단검을(를) 장착했습니다", "both forms"},
        {ko, "지역(으)로 이동", "both forms"},
        {ko, "{0}을(를) 장착했습니다", nullptr},
        // spaces where Japanese and Chinese write none
        {ja, "{0} を外しました", "space before a particle"},
        {ja, "木の短剣 を外しました", "space before a particle"},
        {ja, "{0}を外しました", nullptr},
        {ja, "えっ！ でも……", nullptr},
        {zhcn, "已卸下 {0}", "space between Chinese"},
        {zhcn, "已卸下 木短剑", "space between Chinese"},
        {zhcn, "已卸下{0}", nullptr},
        {zhcn, "autodelve 团队", nullptr},
        {zhtw, "閃避率 {0}%", nullptr},
        // Taiwan's own terms and the forms it prints
        {zhtw, "觀看視頻", "mainland term"},
        {zhtw, "暴擊率", "mainland term"},
        {zhtw, "批量破壞", "mainland term"},
        {zhtw, "請在設定界面中登錄", "mainland term"},
        {zhtw, "在森林裏", "Taiwan does not print"},
        {zhtw, "說着", "Taiwan does not print"},
        {zhtw, "觀看影片", nullptr},
        {zhtw, "批次破壞，在森林裡說著", nullptr},
        // a particle or a picture's particle apart from its word
        {ja, "<sprite=33> > カケラスロットを選択 から行えます", "space between CJK"},
        {ja, "HP から", "space before a particle"},
        {ja, "カケラは <sprite=35> で", "space before a particle"},
        {ja, "カケラは <sprite=35>で", nullptr},
        {ja, "スキル\u3000火炎斬り", nullptr},
        {ko, "<sprite=33> > 조각 슬롯 선택 에서 장착", "particle apart"},
        {ko, "조각은 <sprite=35> 에서", "particle apart"},
        {ko, "조각은 <sprite=35>에서", nullptr},
        {ko, "전화가 자주 와.", nullptr},  // 와 here is the verb
        // a number run into its word in English
        {en, "Stage3", "word and its number"},
        {en, "[ 3.2sec ]", "word and its number"},
        {en, "Stage 3, the 1st layer of GP1048", nullptr},
        // one spelling family in English
        {en, "Armour +10", "British"},
        {en, "A grey wolf", "British"},
        {en, "the colours of the centre", "British"},
        {en, "The hammer of judgement", "British"},
        {en, "A red draught", "British"},
        {en, "Armor +10, a gray wolf", nullptr},
        {en, "The hammer of judgment, a drafted plan", nullptr},
        {en, "a realistic specialist in cancellation", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kLangNames[c.lang]) + " " + c.text);
        const std::vector<std::string> faults = ScriptFaults(c.lang, c.text);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_FALSE(faults.empty());
            EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
        }
    }

    struct Same {
        std::array<std::string, kLangs> texts;
        std::vector<std::string> faults;  // "<lang>: <why>"
    };
    const Same sames[] = {
        {{"ステージ", "Stage", "Stage", "Stage", "Stage"},
         {"zhcn: same as en", "zhtw: same as en", "ko: same as en"}},
        {{"カンテン", "Kanten", "カンテン", "坎滕", "칸텐"}, {"zhcn: same as ja"}},
        {{"撤退", "Retreat", "撤退", "撤退", "후퇴"}, {}},
        {{"OK", "OK", "确定", "確定", "확인"}, {"en: same as ja"}},
    };
    for (const Same& s : sames) {
        std::vector<std::string> got;
        for (const auto& [lang, why] : SameFaults(s.texts))
            got.push_back(std::string(kLangNames[lang]) + ": " + why);
        EXPECT_EQ(got, s.faults) << s.texts[0];
    }
}

}  // namespace
