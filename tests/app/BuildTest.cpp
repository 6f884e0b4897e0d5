/*
 * Checks that the configured data path exists on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

TEST(Build, DataFolderIsConfigured) {
  EXPECT_TRUE(std::filesystem::exists(ROCKET_DATA_DIR));
}
