// Content paths never lead out of the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "support/content_test_support.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"

namespace tw::testing {
namespace {

TEST(ContentPath, PathsThatCouldLeaveTheRootAreRefusedAndNamed) {
  const std::filesystem::path root = "/srv/content";
  for (const char* bad : {"../x.json", "levels/../../x.json", "levels/..", "/etc/passwd", "levels\\main\\1.json",
                          "C:/x.json", "", "levels//1.json", "./levels/1.json", "levels/"}) {
    try {
      ResolveContentPath(root, bad);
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
  std::filesystem::create_directory_symlink(content.root() / "templates", content.root() / "alias");
  EXPECT_THROW(ResolveContentPath(content.root(), "templates/link/secret.json"), ContentError);
  // A link that stays inside is fine.
  EXPECT_EQ(ResolveContentPath(content.root(), "alias/ok.json"), content.root() / "alias/ok.json");
  // A loop of links cannot be shown to stay inside.
  std::filesystem::create_symlink("loop.json", content.root() / "templates/loop.json");
  EXPECT_THROW(ResolveContentPath(content.root(), "templates/loop.json"), ContentError);
}

TEST(ContentPath, AReferenceThroughALinkThatLeavesIsAnErrorOfTheReferringFile) {
  ScratchContent outside;
  outside.Write("secret.json", R"({"name": "Secret"})");
  outside.Write("secret.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"></svg>)");
  ScratchContent content;
  std::filesystem::create_directories(content.root() / "templates");
  std::filesystem::create_directory_symlink(outside.root(), content.root() / "templates/link");
  std::filesystem::create_symlink(outside.root() / "secret.svg", content.root() / "templates/icon.svg");
  ComponentRegistry registry;
  RegisterTestTypes(registry);
  const std::string link = R"({"name": "Root", "components": [{"type": "Dial"}, {"type": "Link",
      "target": {"ref": "Root"}, "dial": {"ref": "Root"}, )";
  for (const auto& [field, value] : {std::pair{"prefab", "templates/link/secret.json"},
                                     std::pair{"sprite", "templates/link/secret.svg"},
                                     std::pair{"sprite", "templates/icon.svg"}}) {
    SCOPED_TRACE(value);
    content.Write("templates/level.json", link + "\"" + field + "\": \"" + value + "\"}]}");
    TemplateLibrary library(content.root(), registry);
    try {
      library.Load("templates/level.json");
      ADD_FAILURE() << "read a file outside the content folder";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.where().file, "templates/level.json");
      EXPECT_NE(std::string(e.what()).find("leads out of the content folder"), std::string::npos) << e.what();
    }
  }
  // Loading the outside file by its path through the link is refused the same way.
  TemplateLibrary library(content.root(), registry);
  EXPECT_THROW(library.LoadScene("templates/link/secret.json"), ContentError);
}

TEST(ContentPath, TheRootCanBeOverriddenAndRestored) {
  const auto original = ContentRoot();
  SetContentRoot("/tmp/other-content");
  EXPECT_EQ(ContentRoot(), "/tmp/other-content");
  SetContentRoot({});
  EXPECT_EQ(ContentRoot(), original);
}

}  // namespace
}  // namespace tw::testing
