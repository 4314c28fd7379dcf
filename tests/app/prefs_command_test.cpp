// `trickywits prefs`: the support command over a real store, in process and through the binary.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/prefs_command.h"
#include "platform/prefs/prefs_store.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace tw::app {
namespace {

using test::Result;
using test::RunBinary;

// Exercises set, get, list and delete by calling RunPrefsCommand directly and by running the
// binary, then opens PrefsStore on the same folder to see what was really stored. Run puts the
// test's folder in front of the arguments, while RunRaw passes them unchanged for cases with a
// wrong or incomplete folder option. The exit code is 0 for success, 1 for a missing key or a
// store that cannot be opened, and 2 for a wrong command line, which also prints the usage.
class PrefsCommand : public ::testing::Test {
 protected:
  // Runs the command on the test's own folder.
  Result Run(std::vector<std::string> args) {
    // The option goes in front of the command word. The arguments are a copy, so the caller's row
    // stays as it was.
    args.insert(args.begin(), {"--data-dir", dir.path().string()});
    return RunRaw(args);
  }
  static Result RunRaw(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunPrefsCommand(args, out, err);
    return {code, out.str(), err.str()};
  }
  test::TempDir dir;
};

TEST_F(PrefsCommand, SetGetListAndDelete) {
  EXPECT_EQ(Run({"list"}).out, "");
  // A value becomes an integer only if it is digits with an optional minus in front: "40" and "-7"
  // do, while "12abc", "+5" and a lone "-" stay text.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"Brain", "40"}, {"Neg", "-7"}, {"Name", "Ann Lee"}, {"Code", "12abc"},
           {"Plus", "+5"}, {"Dash", "-"}, {"Min", "-2147483648"}}) {
    const Result r = Run({"set", key, value});
    EXPECT_EQ(r.code, 0) << key << ": " << r.err;
  }
  {
    // Opened in a block of its own, so it is closed before the next command uses the folder.
    PrefsStore store(dir.path());
    EXPECT_EQ(store.GetInt("Brain", 0), 40);
    EXPECT_EQ(store.GetInt("Neg", 0), -7);
    // The lowest 32-bit integer is the edge case: its digits without the sign, 2147483648, are one
    // more than the highest.
    EXPECT_EQ(store.GetInt("Min", 0), INT32_MIN);
    EXPECT_EQ(store.GetString("Name"), "Ann Lee");
    EXPECT_EQ(store.GetString("Code"), "12abc");
    EXPECT_EQ(store.GetString("Plus"), "+5");
    EXPECT_EQ(store.GetString("Dash"), "-");
  }
  const Result list = Run({"list"});
  EXPECT_EQ(list.code, 0);
  // Sorted by key and not by order of writing: Neg was set second and is listed sixth. Integers
  // and texts share the one list.
  EXPECT_EQ(list.out,
            "Brain\t40\nCode\t12abc\nDash\t-\nMin\t-2147483648\nName\tAnn Lee\nNeg\t-7\nPlus\t+5\n");

  const Result get = Run({"get", "Name"});
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "Ann Lee\n");

  EXPECT_EQ(Run({"delete", "Brain"}).code, 0);
  const Result gone = Run({"get", "Brain"});
  EXPECT_EQ(gone.code, 1);
  EXPECT_EQ(gone.out, "");
  EXPECT_NE(gone.err.find("no key 'Brain'"), std::string::npos) << gone.err;
  EXPECT_EQ(Run({"delete", "Brain"}).code, 1);
  // Seven keys were set and one deleted; the second, failed delete took nothing more away.
  EXPECT_EQ(PrefsStore(dir.path()).Keys().size(), 6u);
}

TEST_F(PrefsCommand, BadCommandLinesAreRefusedAndChangeNothing) {
  struct Row {
    std::vector<std::string> args;
    // False for the row that gives --data-dir itself, without a folder.
    bool withDir;
    const char* message;
  };
  // A number that does not fit is refused and not kept as text; -2147483649 is one below the
  // lowest that fits.
  for (const Row& r : std::vector<Row>{
           {{}, true, "no command"},
           {{"frob"}, true, "unknown command 'frob'"},
           {{"get"}, true, "get takes 1 argument"},
           {{"get", "a", "b"}, true, "get takes 1 argument"},
           {{"set", "k"}, true, "set takes 2 arguments"},
           {{"list", "x"}, true, "list takes 0 arguments"},
           {{"set", "k", "99999999999"}, true, "outside the integer range"},
           {{"set", "k", "-2147483649"}, true, "outside the integer range"},
           {{"--bogus", "list"}, true, "unknown option '--bogus'"},
           {{"--data-dir"}, false, "--data-dir needs a folder"},
       }) {
    const Result res = r.withDir ? Run(r.args) : RunRaw(r.args);
    EXPECT_EQ(res.code, 2) << r.message;
    EXPECT_NE(res.err.find(r.message), std::string::npos) << res.err;
    EXPECT_NE(res.err.find("usage:"), std::string::npos) << res.err;
  }
  EXPECT_TRUE(PrefsStore(dir.path()).Keys().empty());
}

TEST_F(PrefsCommand, AStoreThatCannotBeOpenedIsReported) {
  // A plain file stands where the store needs a folder, and the error must name its path.
  const auto file = dir.path() / "plain-file";
  std::ofstream(file) << "x";
  const Result r = RunRaw({"--data-dir", file.string(), "list"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
}

TEST_F(PrefsCommand, TheBinaryDispatchesPrefsBeforeItsOwnOptions) {
  const std::string d = dir.path().string();
  EXPECT_EQ(RunBinary({"prefs", "--data-dir", d, "set", "Brain", "12"}).code, 0);
  // Begins with digits but is no integer, so it must come back unchanged as text.
  EXPECT_EQ(RunBinary({"prefs", "--data-dir", d, "set", "FirstTimeStart", "2024-05-01 10:00"}).code, 0);
  const Result list = RunBinary({"prefs", "--data-dir", d, "list"});
  EXPECT_EQ(list.code, 0);
  EXPECT_EQ(list.out, "Brain\t12\nFirstTimeStart\t2024-05-01 10:00\n");
  EXPECT_EQ(PrefsStore(dir.path()).GetInt("Brain", 0), 12);
  EXPECT_EQ(RunBinary({"prefs", "--data-dir", d, "get", "Nope"}).code, 1);
  // The binary's main help includes the usage of this command.
  EXPECT_NE(RunBinary({"--help"}).out.find("delete KEY"), std::string::npos);
}

}  // namespace
}  // namespace tw::app
