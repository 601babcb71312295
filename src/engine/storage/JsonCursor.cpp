/*
 * Reads JSON text in place, front to back, one token or value per call, taking only a strict
 * subset and holding no parsed tree. The calls share a position and an ok flag; a failed value
 * read clears the flag, and nothing here sets it again, so a caller can chain reads and test the
 * result once at the end. Skipping a whole value reuses the same token readers, so it refuses what
 * they refuse.
 */
#include "engine/storage/JsonCursor.h"

#include <vector>

namespace ad::storage {

bool JsonCursor::Stop() {
    ok_ = false;
    return false;
}

void JsonCursor::SkipBlanks() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
        ++pos_;
    }
}

bool JsonCursor::AtEnd() {
    SkipBlanks();
    return ok_ && pos_ == text_.size();
}

// A mismatch is no error: the flag stays set and only blanks are consumed, so callers can probe
// for ',' and then for a closing bracket.
bool JsonCursor::Take(char c) {
    if (!ok_) return false;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
        ++pos_;
        return true;
    }
    return false;
}

std::optional<std::string_view> JsonCursor::String() {
    if (!Take('"')) {
        Stop();
        return std::nullopt;
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') return text_.substr(start, pos_++ - start);
        if (c < 0x20 || c > 0x7E) break;
        if (c == '\\') {
            if (++pos_ == text_.size()) break;
            switch (text_[pos_]) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    break;
                default:
                    Stop();
                    return std::nullopt;
            }
        }
        ++pos_;
    }
    Stop();
    return std::nullopt;
}

std::optional<std::int64_t> JsonCursor::Int() {
    if (!ok_) return std::nullopt;
    SkipBlanks();
    const bool negative = pos_ < text_.size() && text_[pos_] == '-';
    std::size_t i = pos_ + (negative ? 1 : 0);
    const std::size_t first = i;
    std::int64_t v = 0;
    while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') {
        // Digits past the 18th are counted but not added, so v cannot overflow before the length
        // check refuses them.
        if (i - first < 18) v = v * 10 + (text_[i] - '0');
        ++i;
    }
    const std::size_t digits = i - first;
    // No digits, a leading zero, more digits than an int64 always holds, or a fraction or
    // exponent next: not this reader's.
    if (digits == 0 || digits > 18 || (digits > 1 && text_[first] == '0') ||
        (i < text_.size() && (text_[i] == '.' || text_[i] == 'e' || text_[i] == 'E'))) {
        Stop();
        return std::nullopt;
    }
    pos_ = i;
    return negative ? -v : v;
}

bool JsonCursor::Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
}

std::optional<bool> JsonCursor::Bool() {
    if (!ok_) return std::nullopt;
    SkipBlanks();
    if (Literal("true")) return true;
    if (Literal("false")) return false;
    Stop();
    return std::nullopt;
}

// Nesting lives in a vector, not in recursion, so deep input cannot exhaust the call stack. In
// {"a":[1,2]} the 2 is followed by ']' and then '}', both popped by the inner loop, which leaves
// the stack empty and ends the skip.
bool JsonCursor::SkipValue() {
    // Open containers, innermost last: '}' for an object, ']' for an array.
    std::vector<char> open;
    while (ok_) {
        SkipBlanks();
        if (pos_ == text_.size()) return Stop();
        const char c = text_[pos_];
        if (c == '{' || c == '[') {
            ++pos_;
            open.push_back(c == '{' ? '}' : ']');
            if (Take(open.back())) {
                open.pop_back();
            } else {
                if (open.back() == '}' && !(String() && Take(':'))) return Stop();
                continue;
            }
        } else if (c == '"') {
            if (!String()) return false;
        } else if (c == 't' || c == 'f') {
            if (!Bool()) return false;
        } else if (c == 'n') {
            if (!Literal("null")) return Stop();
        } else if (!Int()) {
            return false;
        }
        // A value is done: what follows in its container.
        while (!open.empty()) {
            if (Take(',')) {
                // A comma in an object must bring the next key and colon, so a trailing comma
                // fails here; in an array it fails when ']' is read as a value.
                if (open.back() == '}' && !(String() && Take(':'))) return Stop();
                break;
            }
            if (!Take(open.back())) return Stop();
            open.pop_back();
        }
        if (open.empty()) return ok_;
    }
    return false;
}

}  // namespace ad::storage
