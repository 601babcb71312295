#include "services/UiLabels.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Fonts.h"
#include "engine/render/RichText.h"
#include "masterdata/MasterUiLabelDB.h"

namespace ad {

namespace {

// A label's texts by its enum value, looked up once; a label without a row is logged and
// shows nothing.
template <class Key, class Data>
const std::vector<const md::Texts*>& Rows() {
    static const std::vector<const md::Texts*> rows = [] {
        std::vector<const md::Texts*> out;
        for (Key key : EnumValues<Key>()) {
            const auto* row = Data::Get(EnumName(key));
            if (!row)
                log::Error(std::string("data/") + Data::RowType::kFile + ".tsv has no row " + EnumName(key));
            out.push_back(row ? &row->_text : nullptr);
        }
        return out;
    }();
    return rows;
}

template <class Key, class Data>
const std::string& Entry(Key key, LangType lang) {
    static const std::string none;
    const auto& rows = Rows<Key, Data>();
    const auto k = static_cast<std::size_t>(key);
    if (k >= rows.size() || !rows[k]) return none;
    const md::Texts& texts = *rows[k];
    const int i = static_cast<int>(lang);
    return static_cast<std::size_t>(i) < texts.size() ? texts[i] : texts[static_cast<int>(LangType::en)];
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
    return Entry<UiLabel, MasterUiLabelDBData>(label, lang);
}

const std::string& UiText(UiMsg msg, LangType lang) {
    return Entry<UiMsg, MasterUiMsgDBData>(msg, lang);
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
