#pragma once
// Game-wide logging over spdlog. Messages are plain strings: table texts are never
// used as format strings. Tests capture lines with LogCapture.
#include <cstddef>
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

// Sets the minimum level written to the console, Warn unless set (captures and the log file
// always see every line).
void SetConsoleLevel(Level level);

// The log file every line goes to: $XDG_STATE_HOME/autodelve/autodelve.log (by default
// ~/.local/state/autodelve/autodelve.log); empty when neither XDG_STATE_HOME nor HOME is set.
std::string DefaultFilePath();

// From now on every line goes to the file at path as well; past kFileBytes it becomes
// path's ".1" file (and so on), keeping kFileCount older files. Makes the folder. Returns why
// it could not be opened, or empty. The game opens it at start, before other threads log;
// tests and tools log to the console alone.
constexpr std::size_t kFileBytes = 1 << 20;
constexpr std::size_t kFileCount = 3;
std::string OpenFile(const std::string& path);
// Closes the file: the console alone again.
void CloseFile();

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
