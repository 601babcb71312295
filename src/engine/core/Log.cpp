#include "engine/core/Log.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <utility>

#include <fmt/format.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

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

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("autodelve");
        l->set_pattern(kWallPattern);
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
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
        std::lock_guard lock(CaptureMutex());
        for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(msg)});
    }
    Logger().log(ToSpd(level), "{}", msg);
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
    Logger().set_level(ToSpd(level));
}

void SetClock(std::function<double()> seconds) {
    const bool on = static_cast<bool>(seconds);
    {
        std::lock_guard lock(ClockMutex());
        Clock() = std::move(seconds);
    }
    if (!on) {
        Logger().set_pattern(kWallPattern);
        return;
    }
    auto f = std::make_unique<spdlog::pattern_formatter>();
    f->add_flag<ClockFlag>('*').set_pattern(kClockPattern);
    Logger().set_formatter(std::move(f));
}

LogCapture::LogCapture() {
    std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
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

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace ad::log
