/*
 * Checks that standard error is collected in ZT.ERR between open and closeAndCheck, and that the
 * file outlives the run only if something was written to it. Each test gives ErrorFile a temporary
 * folder of its own.
 */
#include "app/error_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace zt {
namespace {

TEST(ErrorFile, AQuietRunLeavesNoFileBehind) {
    test::TempFolder folder;
    ErrorFile errors(folder.path().string());
    ASSERT_TRUE(errors.open());
    EXPECT_TRUE(std::filesystem::exists(folder.file("ZT.ERR")));
    EXPECT_FALSE(errors.closeAndCheck());
    EXPECT_FALSE(std::filesystem::exists(folder.file("ZT.ERR")));
}

TEST(ErrorFile, WhatTheRunWroteToStandardErrorIsKept) {
    test::TempFolder folder;
    folder.write("ZT.ERR", "left over from an earlier run\n");
    ErrorFile errors(folder.path().string());
    ASSERT_TRUE(errors.open());
    EXPECT_EQ(folder.read("ZT.ERR"), ""); // a new, empty file for every run
    std::fputs("from C\n", stderr);
    std::cerr << "from C++\n";
    // True tells the caller that there is something to show. C and C++ output must land in the one
    // file in the order written.
    EXPECT_TRUE(errors.closeAndCheck());
    EXPECT_EQ(folder.read("ZT.ERR"), "from C\nfrom C++\n");
}

TEST(ErrorFile, AFileRemovedDuringTheRunIsNoError) {
    test::TempFolder folder;
    ErrorFile errors(folder.path().string());
    ASSERT_TRUE(errors.open());
    std::filesystem::remove(folder.file("ZT.ERR"));
    EXPECT_FALSE(errors.closeAndCheck());
}

TEST(ErrorFile, AFolderThatCannotTakeTheFileLeavesTheStreamAlone) {
    test::TempFolder folder;
    ErrorFile errors(folder.file("no-such-folder"));
    EXPECT_FALSE(errors.open());
    EXPECT_FALSE(errors.isOpen());
    // Closing after a failed open is allowed and reports nothing, so a caller need not remember
    // whether open succeeded.
    EXPECT_FALSE(errors.closeAndCheck());
}

} // namespace
} // namespace zt
