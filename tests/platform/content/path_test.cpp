// Content paths never lead out of the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/content_test_support.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"

namespace tw::testing {
namespace {

// Checks how ResolveContentPath turns a relative content path into a file under a given root or
// throws ContentError, first from the text of the path, then through symbolic links on disk. The
// last test covers the shared root that SetContentRoot changes and ContentRoot reports.
TEST(ContentPath, PathsThatCouldLeaveTheRootAreRefusedAndNamed) {
  const std::filesystem::path root = "/srv/content";
  for (const char* bad : {"../x.json", "levels/../../x.json", "levels/..", "/etc/passwd", "levels\\main\\1.json",
                          "C:/x.json", "", "levels//1.json", "./levels/1.json", "levels/"}) {
    try {
      ResolveContentPath(root, bad);
      // Reached only when the call returned. ADD_FAILURE records the failure without leaving the
      // test, so the remaining paths are still tried.
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.where().file, bad);
      EXPECT_NE(std::string(e.what()).find("content path refused"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ResolveContentPath(root, "levels/main/1.json"), root / "levels/main/1.json");
  EXPECT_EQ(ResolveContentPath(root, "a..b/c.json"), root / "a..b/c.json");  // dots inside a name are fine
}

TEST(ContentPath, ASymbolicLinkOutOfTheRootIsRefused) {
  ScratchContent outside;
  outside.Write("secret.json", "{}");
  ScratchContent content;
  content.Write("templates/ok.json", "{}");
  std::filesystem::create_directory_symlink(outside.root(), content.root() / "templates/link");
  // The alias leads back into the same root. The result expected below keeps the spelling
  // "alias/ok.json" instead of the link's target.
  std::filesystem::create_directory_symlink(content.root() / "templates", content.root() / "alias");
  EXPECT_THROW(ResolveContentPath(content.root(), "templates/link/secret.json"), ContentError);
  // A link that stays inside is fine.
  EXPECT_EQ(ResolveContentPath(content.root(), "alias/ok.json"), content.root() / "alias/ok.json");
}

TEST(ContentPath, TheRootCanBeOverriddenAndRestored) {
  const auto original = ContentRoot();
  SetContentRoot("/tmp/other-content");
  EXPECT_EQ(ContentRoot(), "/tmp/other-content");
  // An empty path drops the override.
  SetContentRoot({});
  EXPECT_EQ(ContentRoot(), original);
}

}  // namespace
}  // namespace tw::testing
