#pragma once
// Game-wide logging over spdlog. Messages are plain strings: table texts are never
// used as format strings. Tests capture lines with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ad::log {

enum class Level { Debug, Info, Warn, Error };

void Debug(std::string_view msg);
void Info(std::string_view msg);
void Warn(std::string_view msg);
void Error(std::string_view msg);
void Write(Level level, std::string_view msg);

// Sets the minimum level written to the console (captures always see every line).
void SetConsoleLevel(Level level);

// Stamps console lines with this clock's seconds instead of the wall clock's time of day, so
// a headless run's log repeats exactly; null goes back to the wall clock. Main thread use.
void SetClock(std::function<double()> seconds);

struct Line {
    Level level;
    std::string text;
};

// Records every line logged while it lives (nesting allowed). Main thread use.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;          // a line equal to text
    bool ContainsPart(std::string_view fragment) const;  // a line holding fragment
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    friend void Write(Level, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace ad::log
