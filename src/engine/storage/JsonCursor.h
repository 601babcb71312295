#pragma once
// A strict reader of the plain part of JSON that saves are made of: objects, arrays, integers
// (at most 18 digits), true, false, null, and strings of printable ASCII whose only escapes
// are the one-letter ones. Anything else (a fraction, an exponent, \u, a byte past ASCII, bad
// syntax) stops it: ok() turns false and every later read fails, so a caller reads what it
// expects and falls back to the full JSON parser when the cursor stops.
//
//   JsonCursor in(text);
//   if (in.Take('[') && !in.Take(']')) do { auto n = in.Int(); ... } while (in.Take(','));
//   if (!in.Take(']') || !in.AtEnd()) ...   // fall back
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ad::storage {

class JsonCursor {
  public:
    explicit JsonCursor(std::string_view text) : text_(text) {}

    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    // After blanks: the end of the text.
    bool AtEnd();
    // After blanks: takes c when it comes next (no stop when it does not).
    bool Take(char c);
    // A string's characters as written between its quotes (escapes left in).
    std::optional<std::string_view> String();
    std::optional<std::int64_t> Int();
    std::optional<bool> Bool();
    // Passes over one value of any kind, checking it; false (a stop) when it is not one.
    bool SkipValue();

  private:
    void SkipBlanks();
    bool Stop();
    bool Literal(std::string_view word);

    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace ad::storage
