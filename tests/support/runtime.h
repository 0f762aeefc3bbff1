// What every test has. The built-in classes are bound; HOME is an empty folder, the locale C.UTF-8
// and the time zone UTC; there is no display.
//
// A test fails if it leaves a language object alive or an exception pending, trips a check that it
// does not take with TakeFailedChecks, or makes GLib log a critical.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/class_builder.h"

// Takes the pending exception and compares its class, and optionally its Message and ErrorNumber.
#define EXPECT_RAISED(...) EXPECT_TRUE(::test::TakeRaised(__VA_ARGS__))

namespace test {

using namespace standin;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

testing::AssertionResult TakeRaised(std::string_view className,
                                    std::optional<std::string_view> message = {},
                                    std::optional<int64_t> errorNumber = {});

// What has been printed on the standard error stream since the last call.
std::string TakeStandardError();

// The conditions of the checks that have failed since the last call.
std::vector<std::string> TakeFailedChecks();

// Lets objects of this class outlive the test, because the library keeps them for the process.
void AllowSurvivors(std::string_view className);

// A path in the test's own folder, which is removed afterwards.
std::string TemporaryPath(std::string_view name = {});
// A path in the test's own home folder, which is removed with it.
std::string HomePath(std::string_view name = {});

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view contents);

// Builds a UTF-8 locale such as "de_DE" and makes it that of this process and its children.
void UseLocale(const std::string& name);

// The library settles on a zone at first use, so a test picks one before anything else.
void UseZone(const char* name);

}  // namespace test
