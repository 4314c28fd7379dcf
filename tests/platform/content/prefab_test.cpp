// Templates placed inside other templates, with overrides, and references relative to the
// object that holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/content_test_support.h"
#include "platform/content/component_type.h"
#include "platform/content/content_error.h"
#include "platform/content/template.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"

namespace tw::testing {
namespace {

/// Keeps every value its field is set to, so a field set twice shows.
struct Tally : Component {
  // Grows by one entry per call of the setter. Where an override replaces "add": 1 with 2 this
  // must end as {2}; {1, 2} would mean that the template's value was applied first.
  std::vector<int> seen;
};

// Builds templates from JSON files written to a scratch folder. Build and ErrorOf each open a new
// TemplateLibrary on that folder, so a test can rewrite a file between calls and have the new text
// read, not one an earlier library had cached.
class Prefabs : public ::testing::Test {
 protected:
  Prefabs() {
    RegisterTestTypes(registry);
    // Both strings are what the JSON uses: {"type": "Tally", "add": 1} ends up calling this setter
    // with v = 1.
    ComponentType<Tally>(registry, "Tally").Field("add", [](Tally& t, int v) { t.seen.push_back(v); });
  }
  // The library is local and gone when this returns, so the object handed back has to stand
  // without it. A ContentError from Load is not caught here and fails the test.
  GameObject* Build(const std::string& path) {
    TemplateLibrary library(content.root(), registry);
    return library.Load(path).Instantiate(engine);
  }
  // Only loads and never instantiates, so each fault tested through it has to be found at load
  // time, before any object exists.
  std::string ErrorOf(const std::string& path) {
    TemplateLibrary library(content.root(), registry);
    try {
      library.Load(path);
    } catch (const ContentError& e) {
      return e.what();
    }
    // A marker and not an empty string, so that a fragment search fails and prints something
    // readable when no error was thrown.
    return "(no error)";
  }
  // GoogleTest builds a new fixture for each test, so the registry, engine and folder start fresh
  // every time, and Tally stays out of ComponentRegistry::Default().
  ComponentRegistry registry;
  Engine engine;
  ScratchContent content;
};

// A mark that refers to its own parts by relative path and by its own root name.
const char* const kMark = R"({
  "name": "Mark", "active": false,
  "rectTransform": {"anchoredPosition": [1, 2], "sizeDelta": [150, 150]},
  "components": [
    {"type": "Dial", "count": 3, "label": "mark", "speed": 1.5},
    {"type": "Link", "target": {"ref": "./Inner"}, "dial": {"ref": "Mark/Inner"}}
  ],
  "children": [
    {"name": "Inner", "rectTransform": {}, "components": [{"type": "Dial", "count": 7}],
     "children": [{"name": "Deep", "tag": "Deep"}]}
  ]
})";

// Places the same mark twice on one board, once as Wrong with overrides and once untouched. The
// untouched copy shows that merging the overrides did not change the template both come from.
TEST_F(Prefabs, OverridesChangeOnlyWhatTheyNameAndThePrefabWiresItselfUnderAnyName) {
  content.Write("templates/parts/mark.json", kMark);
  // How the layers should come out: Board's 5 passes to Slot, Wrong and Extra, none of which names
  // a layer. The override gives Inner 7, and that passes on to Deep.
  content.Write("templates/board.json", R"({
    "name": "Board", "layer": 5, "rectTransform": {},
    "components": [{"type": "Link", "target": {"ref": "./Slot/Wrong/Inner"},
                    "dial": {"ref": "Board/Slot/Wrong", "component": "Dial"}}],
    "children": [
      {"name": "Slot", "rectTransform": {}, "children": [
        {"template": "templates/parts/mark.json", "name": "Wrong", "tag": "W", "active": true,
         "rectTransform": {"sizeDelta": [80, 90]},
         "components": [{"type": "Dial", "count": 9}, {"type": "Gauge", "max": 2}],
         "children": [
           {"name": "Inner", "layer": 7, "components": [{"type": "Dial", "enabled": false}],
            "children": [{"name": "Deep", "active": false}]},
           {"name": "Extra"}
         ]}
      ]},
      {"template": "templates/parts/mark.json"}
    ]
  })");
  GameObject* board = Build("templates/board.json");
  ASSERT_TRUE(board);
  GameObject* wrong = board->Find("Slot/Wrong");
  ASSERT_TRUE(wrong);

  EXPECT_EQ(board->Find("Slot")->layer(), 5) << "an object without a layer takes its parent's";

  // Object keys and the transform key by key.
  EXPECT_EQ(wrong->tag(), "W");
  // The mark is written with "active": false, so true can come only from the override.
  EXPECT_TRUE(wrong->activeSelf());
  EXPECT_EQ(wrong->layer(), 5) << "a placed root without a layer takes its new parent's";
  EXPECT_EQ(wrong->rectTransform()->sizeDelta(), (Vec2{80, 90}));
  EXPECT_EQ(wrong->rectTransform()->anchoredPosition(), (Vec2{1, 2}));

  // Components: a merged one keeps the fields the override leaves alone; a new type comes last.
  ASSERT_EQ(wrong->components().size(), 4u);  // RectTransform, Dial, Link, Gauge
  auto* dial = wrong->GetComponent<Dial>();
  // The override names count alone: 9 replaces the mark's 3, while "mark" and 1.5 below are still
  // the template's values.
  EXPECT_EQ(dial->count, 9);
  EXPECT_EQ(dial->label, "mark");
  EXPECT_FLOAT_EQ(dial->speed, 1.5f);
  // The ASSERT on the size keeps index 3 in range; with an EXPECT there, a missing Gauge would
  // read past the end of the list.
  EXPECT_EQ(dynamic_cast<Gauge*>(wrong->components()[3].get())->max, 2);

  // Children merge recursively, a layer override carries to children without one, and a
  // child the template does not have is added after the others.
  GameObject* inner = wrong->Find("Inner");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->layer(), 7);
  // Neither file gives Deep a layer, so 7 has to come down from the override on its parent.
  EXPECT_EQ(inner->Find("Deep")->layer(), 7);
  EXPECT_FALSE(inner->Find("Deep")->activeSelf());
  EXPECT_EQ(inner->Find("Deep")->tag(), "Deep");
  // Switching the Dial off is an override too and leaves its fields alone, so count is still the 7
  // from the mark.
  EXPECT_FALSE(inner->GetComponent<Dial>()->enabled());
  EXPECT_EQ(inner->GetComponent<Dial>()->count, 7);
  // Two and not three: the Inner entry was matched by name with the template's Inner and merged
  // into it, while Extra matched nothing and was added.
  ASSERT_EQ(wrong->children().size(), 2u);
  EXPECT_EQ(wrong->children()[1]->name(), "Extra");
  EXPECT_EQ(wrong->children()[1]->layer(), 5);

  // The prefab's own references, relative and absolute, land in its copy; the placing
  // file reaches into the placed tree by its own paths.
  auto* link = wrong->GetComponent<Link>();
  // The mark writes these as "./Inner" and "Mark/Inner". The second uses the template's own root
  // name although this copy is called Wrong, so it has to be resolved by the template's names and
  // then carried over to the copy.
  EXPECT_EQ(link->target.get(), inner);
  EXPECT_EQ(link->dial.get(), inner->GetComponent<Dial>());
  // The second placement gives no name, so it goes by the template's root name, Mark.
  GameObject* plain = board->Find("Mark");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->activeSelf()) << "the second placement kept the template's values";
  // Compared with this copy's own Inner: a pointer to the Inner under Wrong would mean that the
  // two placements share their wiring.
  EXPECT_EQ(plain->GetComponent<Link>()->target.get(), plain->Find("Inner"));
  EXPECT_EQ(plain->GetComponent<Dial>()->count, 3);
  auto* boardLink = board->GetComponent<Link>();
  // Board names these by the name it gave the placement, "./Slot/Wrong/Inner" and
  // "Board/Slot/Wrong", not by the template's name Mark.
  EXPECT_EQ(boardLink->target.get(), inner);
  EXPECT_EQ(boardLink->dial.get(), dial);
}

// Stacks three files: the shelf places the item twice and the item places the mark. Wrong's Dial
// count is 3 in the mark, 4 in the item and 5 in the shelf's override for B, so the outermost file
// that names a value wins.
TEST_F(Prefabs, PlacedTemplatesPlaceOthersAndSourcesListEveryFileOnce) {
  content.Write("templates/parts/mark.json", kMark);
  content.Write("templates/parts/item.json", R"({
    "name": "Item", "layer": 3, "rectTransform": {},
    "components": [{"type": "Link", "target": {"ref": "./Wrong"}, "dial": {"ref": "./Wrong/Inner"}},
                   {"type": "Tally", "add": 1}],
    "children": [{"template": "templates/parts/mark.json", "name": "Wrong",
                  "components": [{"type": "Dial", "count": 4}]}]
  })");
  // B reaches the Wrong that item.json placed by listing a child of that name. A changes nothing
  // but its own name and so shows the item's values.
  content.Write("templates/shelf.json", R"({
    "name": "Shelf", "rectTransform": {},
    "children": [
      {"template": "templates/parts/item.json", "name": "A"},
      {"template": "templates/parts/item.json", "name": "B", "layer": 6,
       "components": [{"type": "Tally", "add": 2}],
       "children": [{"name": "Wrong", "components": [{"type": "Dial", "count": 5}]}]}
    ]
  })");
  TemplateLibrary library(content.root(), registry);
  TemplateHandle shelf = library.Load("templates/shelf.json");
  // The loaded file comes first, then the files it places. The item is placed twice, and the mark
  // is reached through both, yet each is listed once.
  EXPECT_EQ(shelf->sources(), (std::vector<std::string>{"templates/shelf.json", "templates/parts/item.json",
                                                         "templates/parts/mark.json"}));
  // Loading the mark from the same library, after it was used inside the shelf, must still give a
  // template that lists only itself.
  EXPECT_EQ(library.Load("templates/parts/mark.json")->sources(),
            std::vector<std::string>{"templates/parts/mark.json"});

  // Instantiates one handle twice, so that anything the first copy changed in the shared template
  // would show in the second.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first instance" : "second instance");
    GameObject* root = shelf.Instantiate(engine);
    struct Expect {
      const char* item;
      int count;
      int layer;
      int tally;
    };
    // A has count 4, layer 3 and tally 1, all from item.json. B has 5, 6 and 2 from the shelf's
    // overrides. The layer is read at Inner/Deep, two levels below Wrong, so it must have passed
    // down the whole placed tree.
    for (const Expect& e : {Expect{"A", 4, 3, 1}, Expect{"B", 5, 6, 2}}) {
      SCOPED_TRACE(e.item);
      GameObject* item = root->Find(e.item);
      ASSERT_TRUE(item);
      GameObject* wrong = item->Find("Wrong");
      ASSERT_TRUE(wrong);
      EXPECT_EQ(item->GetComponent<Link>()->target.get(), wrong);
      // The reference names an object, "./Wrong/Inner", with no "component" key; the Link's dial
      // field still receives the Dial on that object.
      EXPECT_EQ(item->GetComponent<Link>()->dial.get(), wrong->Find("Inner")->GetComponent<Dial>());
      EXPECT_EQ(wrong->GetComponent<Link>()->target.get(), wrong->Find("Inner"));
      EXPECT_EQ(wrong->GetComponent<Dial>()->count, e.count);
      EXPECT_EQ(wrong->Find("Inner/Deep")->layer(), e.layer);
      EXPECT_EQ(item->GetComponent<Tally>()->seen, std::vector<int>{e.tally}) << "an override replaces the value";
    }
  }
}

// Each row puts another target into the same tree and checks either the object found or pieces of
// the error. The dial reference "../Bowl" is valid in every row, so an error can come only from
// the target.
TEST_F(Prefabs, RelativeReferencesCountFromTheObjectHoldingThem) {
  struct Case {
    const char* target;  // the Link's target, from Root/Fish
    const char* found;   // the object it names, a path from the root; null for an error
    // Pieces that must each occur in the message; left empty in the rows that succeed.
    std::vector<std::string> error;
  };
  // Steps are counted from Root/Fish. "./Wrong/../../Bowl" goes down to Wrong, back to Fish, up to
  // Root and down to Bowl. "../../Root/Bowl" climbs above Root to the top of the file, from where
  // Root can be named again. Stopping there, as "../.." does, names no object, and "../../.."
  // climbs too far.
  const std::vector<Case> cases = {
      {".", "Fish", {}},
      {"./Wrong", "Fish/Wrong", {}},
      {"./Wrong/Dot", "Fish/Wrong/Dot", {}},
      {"..", "", {}},
      {"../Bowl", "Bowl", {}},
      {"./Wrong/../../Bowl", "Bowl", {}},
      {"../../Root/Bowl", "Bowl", {}},
      {"Root/Fish/Wrong", "Fish/Wrong", {}},
      {"./Nope", nullptr, {"object 'Root/Fish'", "field 'target'", "no object at './Nope'", "relative to 'Root/Fish'"}},
      {"../Fish/Wrong/Nope", nullptr, {"no object at '../Fish/Wrong/Nope'", "relative to 'Root/Fish'"}},
      {"../..", nullptr, {"'../..'", "relative to 'Root/Fish'", "names the top of the file"}},
      {"../../..", nullptr, {"'../../..'", "relative to 'Root/Fish'", "climbs above the top"}},
      {"../Twin", nullptr, {"ambiguous reference '../Twin'", "relative to 'Root/Fish'", "two objects are named 'Twin'"}},
      {"Fish", nullptr, {"no object at 'Fish'"}},  // a bare name starts at the root
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // Root and Fish hold Dials as well, so finding Bowl's Dial shows that the path was followed
    // and that no nearer Dial was taken.
    content.Write("templates/refs.json", std::string(R"({"name": "Root", "components": [{"type": "Dial"}],
      "children": [
        {"name": "Fish", "components": [{"type": "Dial"}, {"type": "Link", "target": {"ref": ")") +
                                             c.target + R"("}, "dial": {"ref": "../Bowl"}}],
         "children": [{"name": "Wrong", "children": [{"name": "Dot"}]}]},
        {"name": "Bowl", "components": [{"type": "Dial"}]},
        {"name": "Twin"}, {"name": "Twin"}
      ]})");
    if (!c.found) {
      const std::string error = ErrorOf("templates/refs.json");
      for (const auto& fragment : c.error) EXPECT_NE(error.find(fragment), std::string::npos) << error;
      continue;
    }
    GameObject* root = Build("templates/refs.json");
    ASSERT_TRUE(root);
    auto* link = root->Find("Fish")->GetComponent<Link>();
    // An empty path stands for the root itself, which ".." reaches from Fish. Reading the first
    // character is valid only because the rows with null have already left the loop.
    GameObject* expected = *c.found ? root->Find(c.found) : root;
    EXPECT_EQ(link->target.get(), expected);
    EXPECT_EQ(link->dial.get(), root->Find("Bowl")->GetComponent<Dial>());
  }
}

// The part files are written once; each row then becomes the child of Root in
// templates/level.json. A fault inside a placed file is reported under that file with its
// placements added, while a bad override is reported under the placing file.
TEST_F(Prefabs, FaultsNameTheirFileObjectFieldAndWhereTheTemplateWasPlaced) {
  content.Write("templates/parts/bad.json", R"({"name": "Bad", "children": [
      {"name": "Inner", "components": [{"type": "Dial", "count": "many"}]}]})");
  // Adds a level between level.json and bad.json, so the message has to list two placements, the
  // innermost first.
  content.Write("templates/parts/holder.json", R"({"name": "Holder", "children": [
      {"template": "templates/parts/bad.json", "name": "Mark"}]})");
  content.Write("templates/parts/mark.json", kMark);
  content.Write("templates/parts/twins.json", R"({"name": "Twins", "children": [{"name": "T"}, {"name": "T"}]})");
  // These two place each other, so following either one leads back to a file that is still being
  // loaded. The file self.json below does the same in a single step.
  content.Write("templates/parts/a.json", R"({"name": "A", "children": [{"template": "templates/parts/b.json"}]})");
  content.Write("templates/parts/b.json", R"({"name": "B", "children": [{"template": "templates/parts/a.json"}]})");
  content.Write("templates/parts/self.json", R"({"name": "S", "children": [{"template": "templates/parts/self.json"}]})");
  content.Write("templates/two_roots.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");

  struct Case {
    const char* what;
    std::string placing;  // the children of the placing file's root, "Root"
    std::vector<std::string> fragments;
  };
  // In the first row bad.json calls its root Bad, so the fault is at 'Bad/Inner' in that file's
  // own names, while the placement is given by the new name, 'Root/Slot/Wrong'. An unnamed mark
  // appears as 'Root/Mark', since by then its file has been read.
  const std::vector<Case> cases = {
      {"a bad value inside the placed template",
       R"({"name": "Slot", "children": [{"template": "templates/parts/bad.json", "name": "Wrong"}]})",
       {"templates/parts/bad.json: object 'Bad/Inner', component 'Dial', field 'count'", "expected a whole number",
        "(placed in templates/level.json at 'Root/Slot/Wrong')"}},
      {"a bad value two placements down", R"({"template": "templates/parts/holder.json", "name": "Holder"})",
       {"templates/parts/bad.json: object 'Bad/Inner'", "field 'count'",
        "placed in templates/parts/holder.json at 'Holder/Mark', which is placed in templates/level.json at "
        "'Root/Holder'"}},
      // Until a placed file is read its root's name is unknown, so an unnamed placement
      // goes by its place in the list.
      {"a placement cycle", R"({"template": "templates/parts/a.json", "name": "A"})",
       {"templates/parts/b.json: object 'B/children[0]', field 'template'",
        "placement cycle: templates/parts/a.json -> templates/parts/b.json -> templates/parts/a.json",
        "placed in templates/parts/a.json at 'A/children[0]', which is placed in templates/level.json at "
        "'Root/A'"}},
      {"a template placing itself", R"({"template": "templates/parts/self.json"})",
       {"object 'S/children[0]'", "templates/parts/self.json -> templates/parts/self.json"}},
      {"a missing template file", R"({"template": "templates/parts/none.json", "name": "X"})",
       {"templates/level.json: object 'Root/X', field 'template'", "'templates/parts/none.json' does not exist"}},
      {"a template path that is no string", R"({"template": 3, "name": "X"})",
       {"object 'Root/X', field 'template'", "expected the content path of a template"}},
      {"a scene placed", R"({"template": "templates/two_roots.json"})",
       {"templates/two_roots.json", "exactly one root object", "placed in templates/level.json at 'Root/children[0]'"}},
      {"an unknown field in an override", R"({"template": "templates/parts/mark.json", "components": [
           {"type": "Dial", "colour": 1}]})",
       {"templates/level.json: object 'Root/Mark', component 'Dial', field 'colour'", "unknown field"}},
      {"a bad override of a placed child", R"({"template": "templates/parts/mark.json", "children": [
           {"name": "Inner", "rectTransform": {"sizeDelta": [1]}}]})",
       {"templates/level.json: object 'Root/Mark/Inner', field 'rectTransform.sizeDelta'"}},
      {"a transform over a rectTransform", R"({"template": "templates/parts/mark.json", "transform": {}})",
       {"object 'Root/Mark', field 'transform'", "has a rectTransform"}},
      {"a dangling relative reference in an override", R"({"template": "templates/parts/mark.json",
         "components": [{"type": "Link", "target": {"ref": "./Nope"}}]})",
       {"templates/level.json: object 'Root/Mark', component 'Link', field 'target'",
        "no object at './Nope' (relative to 'Root/Mark')"}},
      {"an override of two like-named children", R"({"template": "templates/parts/twins.json",
         "children": [{"name": "T", "active": false}]})",
       {"object 'Root/Twins/T'", "two children of the placed object are named 'T'"}},
      {"a placement over a placed child", R"({"template": "templates/parts/mark.json",
         "children": [{"name": "Inner", "template": "templates/parts/mark.json"}]})",
       {"object 'Root/Mark/Inner', field 'template'", "already has a child 'Inner'"}},
      {"a key only a placement has, on a child override", R"({"template": "templates/parts/mark.json",
         "children": [{"name": "Inner", "colour": 1}]})",
       {"object 'Root/Mark/Inner', field 'colour'", "unknown key"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    content.Write("templates/level.json", R"({"name": "Root", "children": [)" + c.placing + "]}");
    const std::string error = ErrorOf("templates/level.json");
    // Each fragment is looked for on its own, so their order in the message is not checked, and
    // one missing piece does not hide the next.
    for (const auto& fragment : c.fragments) EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tw::testing
