#pragma once
// A fresh data folder per test: made under /tmp, set as the store's root, removed after.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/KvStore.h"

namespace ad::test {

class TempDataDir : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ad-services-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        ASSERT_NE(made, nullptr);
        root_ = made;
        storage::SetDataRoot(root_);
    }
    void TearDown() override {
        storage::SetDataRoot("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::string root() const { return root_; }
    std::string dataDir() const { return root_ + "/DATA/"; }
    std::string fileOf(const std::string& category) const { return dataDir() + category + ".json"; }

  private:
    std::string root_;
};

}  // namespace ad::test
