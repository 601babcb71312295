// A link that cannot be opened fails with a line (the screens then say so), before SDL is
// asked: SDL reports success even when there is nothing to open the link with.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace ad {
namespace {

TEST(OpenUrl, NoLinkOrNoWayToABrowserFailsWithALine) {
    struct Case {
        const char* url;
        const char* path;  // PATH while opening
        const char* line;
    };
    const Case cases[] = {
        {"", "/usr/bin:/bin", "could not open a link: none is set"},
        {"https://page.example/", "/nonexistent:",
         "could not open https://page.example/: no xdg-open on PATH, so no browser to open it in"},
    };
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    for (const Case& c : cases) {
        setenv("PATH", c.path, 1);
        log::LogCapture cap;
        EXPECT_FALSE(platform::OpenUrl(c.url)) << c.url;
        EXPECT_TRUE(cap.Contains(c.line)) << c.url;
    }
    setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace ad
