#pragma once
// A fresh data folder per test: made under /tmp (or in memory, /dev/shm where there is one),
// set as the store's root, removed after.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/KvStore.h"

namespace ad::test {

class TempDataDir : public ::testing::Test {
  protected:
    explicit TempDataDir(bool inMemory = false) : inMemory_(inMemory) {}
    void SetUp() override {
        std::string tmpl = inMemory_ && std::filesystem::is_directory("/dev/shm")
                               ? "/dev/shm/ad-services-XXXXXX"
                               : "/tmp/ad-services-XXXXXX";
        const char* made = ::mkdtemp(tmpl.data());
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
    bool inMemory_;
    std::string root_;
};

}  // namespace ad::test
