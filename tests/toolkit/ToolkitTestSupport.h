// Shared pieces of the toolkit tests: a clean module registry per test, temporary folders,
// and a data directory whose writes and renames can be made to fail.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DataDirectory.h"
#include "toolkit/Modules.h"
#include "tests/support/TemporaryFolder.h"

namespace toolkit::testing {

// Every test starts and ends with an empty registry and no current data directory.
class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::ResetForTests();
        engine::SetCurrentDataDirectory(nullptr);
    }
    void TearDown() override {
        Modules::ResetForTests();
        engine::SetCurrentDataDirectory(nullptr);
    }
};

using testsupport::TemporaryFolder;

// In-memory files, with switches that make writes or renames fail.
class FlakyDataDirectory final : public engine::DataDirectory {
public:
    bool failWrites = false;
    std::string failWritesContaining;  // when not empty: fail writes of names containing it
    bool failRenames = false;
    int writes = 0;

    bool Write(std::string_view name, std::string_view text, std::string* error = nullptr) override {
        ++writes;
        const bool named = !failWritesContaining.empty() && name.find(failWritesContaining) != std::string_view::npos;
        if (failWrites || named) return Refuse("cannot write", name, error);
        return files.Write(name, text, error);
    }
    std::optional<std::string> Read(std::string_view name, std::string* error = nullptr) const override {
        return files.Read(name, error);
    }
    bool Exists(std::string_view name) const override { return files.Exists(name); }
    bool Delete(std::string_view name, std::string* error = nullptr) override { return files.Delete(name, error); }
    bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr) override {
        if (failRenames) return Refuse("cannot rename", from, error);
        return files.Rename(from, to, error);
    }
    std::vector<std::string> List() const override { return files.List(); }
    std::string Describe() const override { return "(flaky)"; }

    engine::MemoryDataDirectory files;

private:
    static bool Refuse(const char* what, std::string_view name, std::string* error) {
        if (error) *error = std::string(what) + " " + std::string(name) + ": Input/output error";
        return false;
    }
};

}  // namespace toolkit::testing
