// Every fault in a content file is caught at load time, and the message says where.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/content_test_support.h"
#include "platform/content/content_error.h"
#include "platform/content/template_library.h"

namespace tw::testing {
namespace {

// Feeds broken content files to TemplateLibrary::Load and checks that each throws a ContentError
// whose message locates the fault. A table pairs JSON text with the fragments its message must
// contain. The loop at the end writes each text into a scratch folder of its own, registers the
// test types, loads the file and searches the message. Fragments are matched one by one, so the
// wording between them is free to change. A second test covers paths that lead to no file in the
// content folder.
struct BadFile {
  const char* what;  // the fault, for the failure message
  const char* json;
  std::vector<std::string> fragments;  // every one must appear in the error
};

// A root with a child, and a component list to fill in.
std::string WithLink(const std::string& fields) {
  // Root carries both a Dial and a Link, so a reference to Root is good for either link field and
  // a case can break just one thing. The argument is pasted in after a comma, so it must be
  // non-empty and have no trailing comma.
  return R"({"name": "Root", "components": [{"type": "Dial"}, {"type": "Link", )" + fields +
         R"(}], "children": [{"name": "Child"}]})";
}

// Valid values for target and dial. Cases append one more field to these, so the error can come
// only from that field.
const std::string kOkLink = R"("target": {"ref": "Root"}, "dial": {"ref": "Root"})";

TEST(ContentErrors, EveryBadFileNamesFileObjectComponentFieldAndFault) {
  const std::string tmpl = "templates/bad.json";
  std::vector<std::pair<std::string, BadFile>> cases;
  // The loop loads the text stored as the pair's first half. Cases built with WithLink therefore
  // leave BadFile::json empty.
  auto add = [&](std::string json, BadFile c) { cases.emplace_back(std::move(json), std::move(c)); };
  auto raw = [&](BadFile c) { add(c.json, c); };

  raw({"malformed JSON", "{\n  \"name\": \"Root\",\n  \"tag\": \n}", {"templates/bad.json:4:1:", "malformed JSON"}});
  raw({"unclosed comment", "{\"name\": \"Root\" /* oops", {"templates/bad.json:1:", "malformed JSON"}});
  raw({"duplicate key", R"({"name": "Root", "tag": "a", "tag": "b"})", {"'tag'", "appears twice"}});
  raw({"not an object", "[1, 2]", {tmpl, "holds an object, not a list"}});
  raw({"two roots in a template", R"({"objects": [{"name": "A"}, {"name": "B"}]})",
       {tmpl, "exactly one root object", "has 2"}});
  // An object without a name cannot be located by name, so its path falls back to its index among
  // the children.
  raw({"missing name", R"({"name": "Root", "children": [{"tag": "x"}]})",
       {"object 'Root/children[0]'", "field 'name'", "every object needs a name"}});
  raw({"slash in a name", R"({"name": "A/B"})", {"field 'name'", "cannot hold '/'"}});
  raw({"unknown object key", R"({"name": "Root", "colour": 1})",
       {"object 'Root'", "field 'colour'", "unknown key on an object"}});
  raw({"both transforms", R"({"name": "Root", "transform": {}, "rectTransform": {}})",
       {"field 'rectTransform'", "not both"}});
  // A key inside a nested block is reported with a dotted path, so the reader knows which block
  // holds it.
  raw({"unknown transform key", R"({"name": "Root", "children": [{"name": "C", "transform": {"pos": [1, 2]}}]})",
       {"object 'Root/C'", "field 'transform.pos'", "unknown key"}});
  raw({"short position", R"({"name": "Root", "transform": {"position": [1]}})",
       {"field 'transform.position'", "expected a list of 2 or 3 numbers"}});
  raw({"layer out of range", R"({"name": "Root", "layer": 40})", {"field 'layer'", "from 0 to 31"}});
  raw({"unknown component type", R"({"name": "Root", "children": [{"name": "C", "components": [{"type": "Nope"}]}]})",
       {tmpl, "object 'Root/C'", "component 'Nope'", "unknown component type"}});
  raw({"transform as a component", R"({"name": "Root", "components": [{"type": "Transform"}]})",
       {"component 'Transform'", "every object has its transform"}});
  // The file never mentions "count", which is a field of Dial: the message has to offer the names
  // that would have been valid.
  raw({"unknown field", R"({"name": "Root", "components": [{"type": "Dial", "colour": 1}]})",
       {"object 'Root'", "component 'Dial'", "field 'colour'", "unknown field", "count"}});
  raw({"string for int", R"({"name": "Root", "components": [{"type": "Dial", "count": "3"}]})",
       {"component 'Dial'", "field 'count'", "wrong type: expected a whole number, got a string"}});
  // Numbers are not rounded to fit: 1.5 is refused for a whole-number field, as 1 is for a bool in
  // the next case.
  raw({"fraction for int", R"({"name": "Root", "components": [{"type": "Dial", "count": 1.5}]})",
       {"field 'count'", "expected a whole number, got a number"}});
  raw({"number for bool", R"({"name": "Root", "components": [{"type": "Dial", "on": 1}]})",
       {"field 'on'", "expected true or false"}});
  raw({"short vector", R"({"name": "Root", "components": [{"type": "Dial", "size": [1]}]})",
       {"field 'size'", "expected a list of 2 numbers"}});
  raw({"text in a vector", R"({"name": "Root", "components": [{"type": "Dial", "offset": [1, "y"]}]})",
       {"field 'offset'", "element 1 is a string"}});
  // As with unknown fields, the message has to list the accepted names beside the bad one.
  raw({"bad enum name", R"({"name": "Root", "components": [{"type": "Dial", "mode": "sideways"}]})",
       {"field 'mode'", "bad enum name 'sideways'", "main, save, erase"}});
  raw({"bad enum in a list", R"({"name": "Root", "components": [{"type": "Dial", "modes": ["main", "up"]}]})",
       {"field 'modes[1]'", "bad enum name 'up'"}});
  raw({"short hex colour", R"({"name": "Root", "components": [{"type": "Dial", "tint": "#12345"}]})",
       {"field 'tint'", "bad colour '#12345'"}});
  // Six characters follow the '#', so the length is fine and the digit 'g' is the fault; the case
  // before has only five and fails on length.
  raw({"bad hex digit", R"({"name": "Root", "components": [{"type": "Dial", "tint": "#12345g"}]})",
       {"field 'tint'", "not a hexadecimal digit"}});
  // Colour lists use 0 to 1, so a colour written on the 0 to 255 scale is an error and is not
  // scaled down.
  raw({"colour out of range", R"({"name": "Root", "components": [{"type": "Dial", "tint": [255, 0, 0]}]})",
       {"field 'tint'", "colour components run from 0 to 1"}});
  raw({"missing required value", R"({"name": "Root", "components": [{"type": "Gauge"}]})",
       {"component 'Gauge'", "field 'max'", "missing required field"}});
  add(WithLink(R"("dial": {"ref": "Root"})"),
      {"missing required reference", "", {"object 'Root'", "component 'Link'", "field 'target'", "missing required field"}});
  // Null and absent are told apart: leaving the key out gives "missing required field", writing
  // null gives "missing required reference (null)".
  add(WithLink(R"("target": null, "dial": {"ref": "Root"})"),
      {"null required reference", "", {"field 'target'", "missing required reference (null)"}});
  add(WithLink(R"("target": "Root", "dial": {"ref": "Root"})"),
      {"reference as a string", "", {"field 'target'", "wrong type: expected a reference"}});
  add(WithLink(R"("target": {"ref": "Root", "comp": 1}, "dial": {"ref": "Root"})"),
      {"extra key in a reference", "", {"field 'target'", "unknown key 'comp'"}});
  add(WithLink(R"("target": {"ref": "Root/Missing"}, "dial": {"ref": "Root"})"),
      {"dangling path", "", {"component 'Link'", "field 'target'", "dangling reference: no object at 'Root/Missing'"}});
  // Root/Child exists, so the path resolves; what fails is finding a Dial on it.
  add(WithLink(R"("target": {"ref": "Root"}, "dial": {"ref": "Root/Child"})"),
      {"object without the component", "", {"field 'dial'", "dangling reference: 'Root/Child' has no Dial"}});
  // Root does have a Link, so the complaint is about the type, which can never go into a Dial
  // field.
  add(WithLink(R"("target": {"ref": "Root"}, "dial": {"ref": "Root", "component": "Link"})"),
      {"component that does not fit", "", {"field 'dial'", "a Link does not fit this field (expected Dial)"}});
  // Root has no Gauge either, but the type mismatch is what gets reported.
  add(WithLink(R"("target": {"ref": "Root"}, "dial": {"ref": "Root", "component": "Gauge"})"),
      {"named component missing", "", {"field 'dial'", "a Gauge does not fit"}});
  add(WithLink(R"("target": {"ref": "Root"}, "dial": {"ref": "Root", "component": "Nope"})"),
      {"unknown type in a reference", "", {"field 'dial'", "unknown component type 'Nope'"}});
  // The first element resolves, so the index in the message must point at the second.
  add(WithLink(kOkLink + R"(, "items": [{"ref": "Root"}, {"ref": "Root/X"}])"),
      {"dangling list element", "", {"field 'items[1]'", "no object at 'Root/X'"}});
  add(WithLink(kOkLink + R"(, "items": [null])"), {"null in a list", "", {"field 'items[0]'", "a list cannot hold null"}});
  add(WithLink(kOkLink + R"(, "prefab": "templates/missing.json")"),
      {"missing template", "", {"field 'prefab'", "template file 'templates/missing.json' does not exist"}});
  // The loop below writes scenes/two.json for this case. The file exists and parses, but a
  // template needs exactly one root.
  add(WithLink(kOkLink + R"(, "prefab": "scenes/two.json")"),
      {"scene as a template", "", {"field 'prefab'", "is not a template", "2 root objects"}});
  add(WithLink(kOkLink + R"(, "sprite": "../outside.svg")"),
      {"asset path leaving the root", "", {"field 'sprite'", "content path refused", "'..'"}});
  add(WithLink(kOkLink + R"(, "sprite": "/etc/hosts")"),
      {"absolute asset path", "", {"field 'sprite'", "content path refused", "absolute"}});
  add(WithLink(kOkLink + R"(, "sprite": "sprites/none.svg")"),
      {"missing asset", "", {"field 'sprite'", "asset file 'sprites/none.svg' does not exist"}});
  // Two siblings may share a name; the fault appears only when a reference has to choose between
  // them.
  add(R"({"name": "Root", "components": [{"type": "Link", "target": {"ref": "Root/Twin"}, "dial": {"ref": "Root"}},
         {"type": "Dial"}], "children": [{"name": "Twin"}, {"name": "Twin"}]})",
      {"ambiguous path", "", {"field 'target'", "ambiguous reference 'Root/Twin'", "two objects are named 'Twin' under 'Root'"}});
  add(R"({"name": "Root", "children": [{"name": "A", "children": [{"name": "Leaf",
         "components": [{"type": "Dial", "speed": "fast"}]}]}]})",
      {"fault deep in the tree", "", {"object 'Root/A/Leaf'", "component 'Dial'", "field 'speed'"}});

  for (const auto& [json, c] : cases) {
    // A new folder, registry and library per case, so no file or cached template carries over from
    // the one before.
    ScratchContent content;
    content.Write("scenes/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    content.Write(tmpl, json);
    ComponentRegistry registry;
    RegisterTestTypes(registry);
    TemplateLibrary library(content.root(), registry);
    try {
      // Returning normally is a failure. Only ContentError is caught, so another exception type
      // also fails the test.
      library.Load(tmpl);
      ADD_FAILURE() << c.what << ": loaded without an error";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      // Set this variable to print every message and judge by eye how it reads; the checks are the
      // same either way.
      if (std::getenv("TW_SHOW_CONTENT_ERRORS")) std::printf("%-30s %s\n", c.what, message.c_str());
      for (const auto& fragment : c.fragments)
        EXPECT_NE(message.find(fragment), std::string::npos)
            << c.what << ": '" << fragment << "' missing from: " << message;
    }
  }
}

TEST(ContentErrors, AFileThatIsNotThereIsNamed) {
  ScratchContent content;
  ComponentRegistry registry;
  // No types are registered, since the lookup of the file fails before a component could matter.
  TemplateLibrary library(content.root(), registry);
  try {
    library.Load("levels/main/41.json");
    FAIL() << "loaded a file that does not exist";
  } catch (const ContentError& e) {
    // Compared whole, unlike the fragments above, so a change of wording has to be made here as
    // well.
    EXPECT_STREQ(e.what(), "levels/main/41.json: file not found in the content folder");
  }
  EXPECT_THROW(library.Load("../escape.json"), ContentError);
}

}  // namespace
}  // namespace tw::testing
