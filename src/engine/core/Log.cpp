/*
 * Sends each message first to the live LogCapture objects, then through one spdlog logger to the
 * console and, once opened, a rotating file. State sits in function-local statics, built on first
 * use, so logging does not depend on static initialisation order. After a level or file change
 * UpdateLoggerLevel resets the logger's own filter; after a file opens or the clock changes
 * UpdatePatterns resets the time stamps.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>

#include <fmt/format.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/UserFolder.h"
#include "engine/render/RichText.h"

namespace ad::log {
namespace {

std::mutex& CaptureMutex() {
    static std::mutex m;
    return m;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> v;
    return v;
}

constexpr const char* kWallPattern = "[%H:%M:%S.%e] [%^%l%$] %v";
constexpr const char* kClockPattern = "[%*] [%^%l%$] %v";
constexpr const char* kFileWallPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

// "%*": the set clock's seconds, to the millisecond.
class ClockFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg&, const std::tm&, spdlog::memory_buf_t& dest) override {
        double t = 0.0;
        {
            std::lock_guard lock(ClockMutex());
            if (Clock()) t = Clock()();
        }
        fmt::format_to(std::back_inserter(dest), "{:9.3f}", t);
    }
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<ClockFlag>(); }
};

// The console shows warnings and errors unless told otherwise; the file, once open, takes
// every line. The logger passes what its most talkative sink wants.
struct Sinks {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
};

Sinks& TheSinks() {
    static Sinks sinks = [] {
        Sinks s;
        s.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        s.console->set_level(spdlog::level::warn);
        s.console->set_pattern(kWallPattern);
        return s;
    }();
    return sinks;
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("autodelve", TheSinks().console);  // patterns: the sinks'
        l->set_level(spdlog::level::warn);
        return l;
    }();
    return *logger;
}

// The logger filters before its sinks do. With the console at warn and no file, an info line is
// dropped by the logger; with a file open the logger passes it, and the console's own level still
// hides it.
void UpdateLoggerLevel() {
    const Sinks& s = TheSinks();
    Logger().set_level(s.file ? spdlog::level::debug : s.console->level());
}

std::unique_ptr<spdlog::formatter> Formatter(bool clock, bool file) {
    auto f = std::make_unique<spdlog::pattern_formatter>();
    if (clock) {
        // The flag goes in first, because set_pattern compiles the pattern with the flags known by
        // then.
        f->add_flag<ClockFlag>('*').set_pattern(kClockPattern);
    } else {
        f->set_pattern(file ? kFileWallPattern : kWallPattern);
    }
    return f;
}

void UpdatePatterns() {
    bool clock = false;
    {
        // The lock is released before the formatters are set: a sink formatting a line holds its
        // own mutex while it takes this one, so holding both here in the opposite order could
        // deadlock.
        std::lock_guard lock(ClockMutex());
        clock = static_cast<bool>(Clock());
    }
    Sinks& s = TheSinks();
    s.console->set_formatter(Formatter(clock, false));
    if (s.file) s.file->set_formatter(Formatter(clock, true));
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(Level level, std::string_view msg) {
    {
        // Captures take the line before any level filter and with its markup, so they also hold
        // lines that no sink shows.
        std::lock_guard lock(CaptureMutex());
        for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(msg)});
    }
    // The console and the file show a line as it reads, without the screens' markup.
    if (msg.find('<') != std::string_view::npos) {
        // The text goes in as an argument, so braces in it are not read as format fields.
        Logger().log(ToSpd(level), "{}", gfx::StripRichText(msg));
    } else {
        Logger().log(ToSpd(level), "{}", msg);
    }
}

void Debug(std::string_view msg) {
    Write(Level::Debug, msg);
}
void Info(std::string_view msg) {
    Write(Level::Info, msg);
}
void Warn(std::string_view msg) {
    Write(Level::Warn, msg);
}
void Error(std::string_view msg) {
    Write(Level::Error, msg);
}

void SetConsoleLevel(Level level) {
    TheSinks().console->set_level(ToSpd(level));
    UpdateLoggerLevel();
}

std::string DefaultFilePath() {
    const std::string folder = UserFolder("XDG_STATE_HOME", ".local/state");
    return folder.empty() ? folder : folder + "/autodelve.log";
}

// Returns an empty string on success and the error text on failure. If a file is already open it
// stays in use and the new path is ignored. A throw leaves s.file null, so a later call can try
// again.
std::string OpenFile(const std::string& path) {
    Sinks& s = TheSinks();
    if (s.file) return {};
    try {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        s.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kFileBytes, kFileCount);
    } catch (const std::exception& e) {
        return e.what();
    }
    Logger().sinks().push_back(s.file);
    UpdatePatterns();
    UpdateLoggerLevel();
    return {};
}

void CloseFile() {
    Sinks& s = TheSinks();
    if (!s.file) return;
    auto& sinks = Logger().sinks();
    // The logger's reference goes first; the reset below then drops the one held here, and the
    // file closes with the last reference.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
    s.file.reset();
    UpdateLoggerLevel();
}

void SetClock(std::function<double()> seconds) {
    {
        std::lock_guard lock(ClockMutex());
        Clock() = std::move(seconds);
    }
    // Called after the lock is released, as UpdatePatterns locks the same non-recursive mutex.
    UpdatePatterns();
}

LogCapture::LogCapture() {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    // The lock keeps a Write on another thread from appending to this capture while it leaves the
    // list.
    std::lock_guard lock(CaptureMutex());
    auto& v = Captures();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsPart(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

// Matches whole lines, markup included, where ContainsPart finds a fragment.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace ad::log
