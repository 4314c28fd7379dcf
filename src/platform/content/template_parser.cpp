/*
 * Turns parsed JSON into a Template in two passes, then serves the lookups that field parsers make
 * while the second runs. Parse walks the object tree depth first, giving objects and components
 * flat indices, copying in placed templates and applying overrides, while component fields are
 * queued in pending_. Once the tree is whole and layers are settled, ParseFields works through the
 * queue, and each field parser receives a FieldContext that calls back into FindObject and
 * componentsOf to resolve references. Errors leave as ContentError carrying file, object path,
 * component and field, which is why paths_ is kept beside the objects.
 */
#include "platform/content/template_parser.h"

#include <algorithm>
#include <filesystem>

#include "platform/content/component_registry.h"
#include "platform/content/field_traits.h"
#include "platform/content/template_library.h"

namespace tw {
namespace detail {

namespace {

// "template" is left out on purpose: ApplyKeys accepts it just for a placed object, so a merged
// child cannot slip it through as an ordinary key.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "rectTransform",
                                   "components", "children"};

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

// The file a content-path field names; empty for an allowed null. `kind` is "asset" or
// "template", for messages.
std::filesystem::path ExistingFile(const ContentValue& v, const FieldContext& ctx, const std::string& kind) {
  // An allowed null becomes an empty path, which callers test with empty() before going on. A
  // required null ends here instead.
  if (v.isNull()) {
    if (ctx.required()) ctx.Fail("missing required " + kind + " (null)");
    return {};
  }
  ctx.Expect(v.isString(), v, ("the content path of " + std::string(kind == "asset" ? "an " : "a ") + kind).c_str());
  std::filesystem::path file;
  // The resolver knows nothing of the field being read, so its reason is thrown again through ctx,
  // which adds the file, object and field.
  try {
    file = ResolveContentPath(ctx.library().root(), v.AsString());
  } catch (const ContentError& e) {
    ctx.Fail(e.reason() + " ('" + v.AsString() + "')");
  }
  // The error_code overload keeps the filesystem from throwing its own exception type; a failed
  // query counts as a file that does not exist.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) ctx.Fail(kind + " file '" + v.AsString() + "' does not exist");
  return file;
}

// The dots must be the whole step. "../Bowl" is relative, but ".hud/Score" is not, and its first
// step is looked up among the roots.
bool IsRelativePath(std::string_view path) {
  return path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
}

std::string JoinNames(const std::vector<FieldDef>& fields) {
  std::string out;
  for (const auto& f : fields) out += (out.empty() ? "" : ", ") + f.name;
  return out.empty() ? "none" : out;
}

}  // namespace

DocumentParser::DocumentParser(TemplateLibrary& library, std::string file, Template& out)
    : library_(library), file_(std::move(file)), out_(out) {
  out_.path_ = file_;
}

// An index of -1 means no object and leaves that part of the location empty. Otherwise paths_
// supplies the text, so a message shows whatever path the object has at that moment, placeholder
// or real name.
ContentLocation DocumentParser::Where(int object, const std::string& component,
                                      const std::string& field) const {
  return {.file = file_,
          .object = object >= 0 ? paths_[object] : std::string{},
          .component = component,
          .field = field};
}

void DocumentParser::Fail(int object, const std::string& field, const std::string& reason) const {
  throw ContentError(Where(object, {}, field), reason);
}

void DocumentParser::Parse(const ContentValue& root) {
  // The file itself comes first among its sources; Place appends those of the templates it copies.
  out_.sources_ = {file_};
  if (!root.isObject())
    throw ContentError({.file = file_}, std::string("a content file holds an object, not ") + root.KindName());
  if (ContentValue objects = root.Find("objects"); objects.present()) {
    for (const auto& key : root.Keys())
      if (key != "objects")
        throw ContentError({.file = file_, .field = key},
                           "unknown key beside 'objects' (a scene file holds only its object list)");
    if (!objects.isArray())
      throw ContentError({.file = file_, .field = "objects"},
                         std::string("wrong type: expected a list, got ") + objects.KindName());
    for (std::size_t i = 0; i < objects.size(); ++i)
      ParseObject(objects[i], -1, "objects[" + std::to_string(i) + "]");
  } else {
    ParseObject(root, -1, "(root)");
  }
  // One for the single-object form, and the length of the list for a scene, so an empty "objects"
  // list gives 0. LoadTemplate relies on this count to refuse files that do not have exactly one
  // root.
  out_.rootCount_ = static_cast<int>(roots_.size());
  // Parents come first, so one pass settles layers even where an override changed a
  // placed parent's layer after its children were copied.
  for (TemplateObject& o : out_.objects_)
    if (o.inheritsLayer && o.parent >= 0) o.layer = out_.objects_[o.parent].layer;
  // Must follow the whole tree walk: a reference may name an object or component written later in
  // the file. Fields copied from placed templates are not queued here, since their values were
  // already parsed with their own file.
  for (const PendingFields& p : pending_) ParseFields(p);
}

// The one place objects are added, so that objects_, paths_, children_ and componentsOf_ stay
// parallel and one index serves all four. Parents are created before their children and thus have
// lower indices. Growing objects_ may move its elements, so a TemplateObject reference taken
// before this call must not be used after it.
int DocumentParser::NewObject(int parent, std::string path) {
  const int index = static_cast<int>(out_.objects_.size());
  out_.objects_.emplace_back();
  paths_.push_back(std::move(path));
  children_.emplace_back();
  componentsOf_.emplace_back();
  out_.objects_[index].parent = parent;
  (parent >= 0 ? children_[parent] : roots_).push_back(index);
  return index;
}

// An empty result means just one thing, that an optional name was not written; a name written as
// "" is an error. FindObject depends on the other checks, because it splits paths at '/' and
// treats "." and ".." as steps.
std::string DocumentParser::ParseName(const ContentValue& v, int object, bool required) const {
  ContentValue name = v.Find("name");
  if (!name.present()) {
    if (required) Fail(object, "name", "every object needs a name");
    return {};
  }
  if (!name.isString()) Fail(object, "name", std::string("wrong type: expected a string, got ") + name.KindName());
  const std::string& n = name.AsString();
  if (n.empty()) Fail(object, "name", "the name is empty");
  if (n.find('/') != std::string::npos) Fail(object, "name", "a name cannot hold '/', which separates path steps");
  if (n == "." || n == "..") Fail(object, "name", "'" + n + "' is a step of a relative path, not a name");
  return n;
}

void DocumentParser::ParseObject(const ContentValue& v, int parent, const std::string& placeholderPath) {
  const std::string parentPath = parent >= 0 ? paths_[parent] + "/" : std::string{};
  if (!v.isObject())
    throw ContentError({.file = file_, .object = parentPath + placeholderPath},
                       std::string("an object is written as a JSON object, not ") + v.KindName());
  // The object is created under a placeholder such as "Level3/children[2]", so that an error in
  // the name itself can still say where it is. The real name replaces it as soon as it is known,
  // before children build their paths from it.
  const int index = NewObject(parent, parentPath + placeholderPath);
  const bool placed = v.Find("template").present();
  const std::string name = ParseName(v, index, !placed);
  if (!name.empty()) {
    paths_[index] = parentPath + name;
    out_.objects_[index].name = name;
  }
  if (placed) {
    Place(v, index);
    ApplyKeys(v, index, Keys::Placed);
  } else {
    ApplyKeys(v, index, Keys::Fresh);
  }
}

// Copies the placed template's tree in at `index` (the object just made for it), with
// its fields still counting their references from the copy's start.
void DocumentParser::Place(const ContentValue& v, int index) {
  const ContentValue path = v.Find("template");
  const FieldContext ctx(this, index, {}, "template", true);
  // A null is refused here too, as it is not a string. The path returned by ExistingFile below is
  // dropped; that call is made so a missing file is reported at this "template" key.
  ctx.Expect(path.isString(), path, "the content path of a template");
  ExistingFile(path, ctx, "template");
  // The handle has to stay in scope for the whole copy, as `placed` is a plain reference into the
  // template it holds.
  const TemplateHandle handle = library_.LoadPlaced(path.AsString(), {.file = file_, .object = paths_[index]});
  const Template& placed = *handle.get();

  // The assignment of objects[0] overwrites the whole object, so the parent and any name written
  // beside "template" are saved first and put back after. The layer flag comes from the placed
  // root: if it had no layer of its own, Parse later gives it the new parent's.
  const int parent = out_.objects_[index].parent;
  const std::string name = out_.objects_[index].name;
  const std::vector<TemplateObject>& objects = placed.objects_;
  out_.objects_[index] = objects[0];
  out_.objects_[index].parent = parent;
  if (!name.empty()) out_.objects_[index].name = name;
  paths_[index] = (parent >= 0 ? paths_[parent] + "/" : std::string{}) + out_.objects_[index].name;
  // At this point `index` is the last object, so copies land in consecutive slots and old index i
  // becomes i + index. With index 4, placed object 2 whose parent was 1 goes to slot 6 with parent
  // 5. Creating another object between these steps would break that sum.
  for (std::size_t i = 1; i < objects.size(); ++i) {
    const int at = NewObject(objects[i].parent + index, paths_[objects[i].parent + index] + "/" + objects[i].name);
    out_.objects_[at] = objects[i];
    out_.objects_[at].parent += index;
  }
  // Component indices shift by the count before the copy: with 7 components present, placed
  // component 2 becomes 9. The field values are not rewritten; their two bases grow instead. Since
  // this adds to bases that may already be set, templates nested several levels deep add up their
  // shifts.
  const int componentBase = static_cast<int>(out_.components_.size());
  for (const TemplateComponent& c : placed.components_) {
    TemplateComponent copy = c;
    copy.object += index;
    for (TemplateField& f : copy.fields) {
      f.objectBase += index;
      f.componentBase += componentBase;
    }
    componentsOf_[copy.object].push_back(static_cast<int>(out_.components_.size()));
    out_.components_.push_back(std::move(copy));
  }
  // A template placed twice, directly or through others, is listed once, in order of first use.
  for (const std::string& source : placed.sources_)
    if (std::find(out_.sources_.begin(), out_.sources_.end(), source) == out_.sources_.end())
      out_.sources_.push_back(source);
}

// The keys of an object: all of them for a new one; for a placed one (or a child of it
// that an override names), only those written, over what the placed template built.
void DocumentParser::ApplyKeys(const ContentValue& v, int index, Keys keys) {
  for (const auto& key : v.Keys()) {
    bool known = keys == Keys::Placed && key == "template";
    for (const char* k : kObjectKeys) known = known || key == k;
    if (!known) Fail(index, key, "unknown key on an object");
  }
  // The context is built with `required` false, for keys that may be left out.
  auto ctx = [&](const char* field) { return FieldContext(this, index, {}, field, false); };
  // This reference holds until the children are parsed, which may grow objects_ and move the
  // object. That is why "children" is handled last and `o` is not touched after it.
  TemplateObject& o = out_.objects_[index];
  if (ContentValue tag = v.Find("tag"); tag.present()) o.tag = ParseString(tag, ctx("tag"));
  if (ContentValue layer = v.Find("layer"); layer.present()) {
    const int l = ParseInt(layer, ctx("layer"));
    if (l < 0 || l > 31) Fail(index, "layer", "a layer is a number from 0 to 31");
    o.layer = l;
    // An explicit layer, even one equal to the parent's, stops Parse from overwriting it when
    // layers are settled.
    o.inheritsLayer = false;
  }
  if (ContentValue active = v.Find("active"); active.present()) o.active = ParseBool(active, ctx("active"));

  ContentValue transform = v.Find("transform");
  ContentValue rect = v.Find("rectTransform");
  if (transform.present() && rect.present())
    Fail(index, "rectTransform", "an object has either a transform or a rectTransform, not both");
  // Only a fresh object chooses its kind, and one with neither key gets a plain transform. A
  // placed or merged object keeps the kind it was built with, so naming the other key is an error
  // rather than a conversion.
  if (keys == Keys::Fresh) {
    o.rect = rect.present();
  } else if (transform.present() && o.rect) {
    Fail(index, "transform", "the placed object has a rectTransform; override its keys there");
  } else if (rect.present() && !o.rect) {
    Fail(index, "rectTransform", "the placed object has a transform; override its keys there");
  }
  if (transform.present()) ParseTransform(transform, index, false);
  if (rect.present()) ParseTransform(rect, index, true);

  // A fresh object appends each entry, so it can hold two components of one type. Otherwise an
  // entry is first matched against the components already there.
  if (ContentValue comps = v.Find("components"); comps.present())
    ParseComponentList(comps, index, keys != Keys::Fresh);
  if (ContentValue kids = v.Find("children"); kids.present()) {
    if (!kids.isArray()) Fail(index, "children", std::string("wrong type: expected a list, got ") + kids.KindName());
    if (keys == Keys::Fresh) {
      for (std::size_t i = 0; i < kids.size(); ++i)
        ParseObject(kids[i], index, "children[" + std::to_string(i) + "]");
    } else {
      ParseChildOverrides(kids, index);
    }
  }
}

// A child written beside a placement merges into the placed child of its name; one whose
// name no child has, or that places a template itself, is a new child after the others.
void DocumentParser::ParseChildOverrides(const ContentValue& kids, int index) {
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const std::string placeholder = "children[" + std::to_string(i) + "]";
    const ContentValue kid = kids[i];
    // Read leniently: a child that is not an object, or whose name is missing or not a string,
    // gets an empty name here, matches nothing and goes to ParseObject, which reports the mistake
    // properly.
    const std::string name = kid.isObject() ? kid.Find("name").isString() ? kid.Find("name").AsString() : "" : "";
    int match = -1;
    // The search goes on after a match so that a second child of the same name is noticed; taking
    // the first would make the override depend on child order.
    for (int c : children_[index]) {
      if (name.empty() || out_.objects_[c].name != name) continue;
      if (match >= 0) Fail(c, "name", "two children of the placed object are named '" + name + "', so an override cannot pick one");
      match = c;
    }
    if (match < 0) {
      ParseObject(kid, index, placeholder);
      continue;
    }
    if (kid.Find("template").present())
      Fail(match, "template", "the placed object already has a child '" + name +
                                  "'; merge into it without \"template\", or name the new child otherwise");
    ApplyKeys(kid, match, Keys::Merged);
  }
}

// Assigns just the keys that are written, so the same code fills a fresh object and overrides a
// placed one. With {"scale": 2} the scale becomes {2, 2, 2} while position and rotation keep their
// values. `rect` decides which keys are known: "position" is an error in a rectTransform, as
// "pivot" is in a transform.
void DocumentParser::ParseTransform(const ContentValue& v, int index, bool rect) {
  const std::string base = rect ? "rectTransform" : "transform";
  if (!v.isObject()) Fail(index, base, std::string("wrong type: expected an object, got ") + v.KindName());
  TemplateObject& o = out_.objects_[index];
  for (const auto& key : v.Keys()) {
    FieldContext ctx(this, index, {}, base + "." + key, false);
    ContentValue x = v.Find(key);
    if (key == "rotation") {
      // A 2D game turns about z only; a bare number says just that.
      o.rotation = x.isNumber() ? Vec3{0, 0, ParseFloat(x, ctx)} : ParseVec3(x, ctx);
    } else if (key == "scale") {
      if (x.isNumber()) {
        const float s = ParseFloat(x, ctx);
        o.scale = {s, s, s};
      } else {
        o.scale = ParseVec3(x, ctx, 1);
      }
    } else if (!rect && key == "position") {
      o.position = ParseVec3(x, ctx);
    } else if (rect && key == "anchorMin") {
      o.anchorMin = ParseVec2(x, ctx);
    } else if (rect && key == "anchorMax") {
      o.anchorMax = ParseVec2(x, ctx);
    } else if (rect && key == "pivot") {
      o.pivot = ParseVec2(x, ctx);
    } else if (rect && key == "anchoredPosition") {
      o.anchoredPosition = ParseVec2(x, ctx);
    } else if (rect && key == "sizeDelta") {
      o.sizeDelta = ParseVec2(x, ctx);
    } else {
      ctx.Fail(rect ? "unknown key (a rectTransform has anchorMin, anchorMax, pivot, anchoredPosition, "
                      "sizeDelta, rotation and scale)"
                    : "unknown key (a transform has position, rotation and scale)");
    }
  }
}

void DocumentParser::ParseComponentList(const ContentValue& v, int object, bool merge) {
  if (!v.isArray()) Fail(object, "components", std::string("wrong type: expected a list, got ") + v.KindName());
  const ComponentRegistry& registry = library_.registry();
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string where = "components[" + std::to_string(i) + "]";
    ContentValue c = v[i];
    if (!c.isObject()) Fail(object, where, std::string("a component is written as an object, not ") + c.KindName());
    ContentValue type = c.Find("type");
    if (!type.isString()) Fail(object, where + ".type", "every component names its type as a string");
    const ComponentEntry* entry = registry.Find(type.AsString());
    if (!entry) throw ContentError(Where(object, type.AsString(), {}), "unknown component type");
    if (entry->builtin())
      throw ContentError(Where(object, type.AsString(), {}),
                         "every object has its transform; set it with the 'transform' or 'rectTransform' key");
    // Merging picks the first component of the same registry entry. If a placed object holds Image
    // at 2 and Image at 5, an override for Image changes 2 and leaves 5 alone.
    int index = -1;
    if (merge)
      for (int existing : componentsOf_[object])
        if (out_.components_[existing].type == entry) {
          index = existing;
          break;
        }
    const bool merged = index >= 0;
    if (!merged) {
      // Registered in componentsOf_ during this first pass, before its fields are read, so
      // references from elsewhere in the file can find it.
      index = static_cast<int>(out_.components_.size());
      TemplateComponent desc;
      desc.type = entry;
      desc.object = object;
      componentsOf_[object].push_back(index);
      out_.components_.push_back(std::move(desc));
    }
    // Applied at once because it cannot refer to another object; ParseFields skips the key, along
    // with "type".
    if (ContentValue enabled = c.Find("enabled"); enabled.present())
      out_.components_[index].enabled = ParseBool(enabled, FieldContext(this, object, entry->name(), "enabled", false));
    // The component is queued by index, not by pointer, since components_ may still grow and move
    // its elements.
    pending_.push_back({index, c, merged});
  }
}

void DocumentParser::ParseFields(const PendingFields& pending) {
  // Holding a reference is possible here because the second pass adds no components to this
  // Template.
  TemplateComponent& desc = out_.components_[pending.component];
  const ComponentEntry& entry = *desc.type;
  const ContentValue& json = pending.json;
  for (const auto& key : json.Keys()) {
    if (IsOneOf(key, {"type", "enabled"})) continue;
    const FieldDef* def = entry.FindField(key);
    if (!def)
      throw ContentError(Where(desc.object, entry.name(), key),
                         "unknown field (" + entry.name() + " has: " + JoinNames(entry.fields()) + ")");
    FieldContext ctx(this, desc.object, entry.name(), key, def->required);
    // The new field starts with fresh bases and replaces the placed one whole. Its references were
    // resolved in this file, so keeping the placed field's bases would shift them to the wrong
    // object or component.
    TemplateField field{def, def->parse(json.Find(key), ctx)};
    // An override takes the place of the placed value, so a setter runs once per field.
    auto same = std::find_if(desc.fields.begin(), desc.fields.end(),
                             [def](const TemplateField& f) { return f.def == def; });
    if (same != desc.fields.end())
      *same = std::move(field);
    else
      desc.fields.push_back(std::move(field));
  }
  if (pending.merge) return;  // the placed component had its required fields
  // This finds keys that were not written at all. For those that were, the field's parser has been
  // told through ctx whether a value is required.
  for (const auto& def : entry.fields())
    if (def.required && !json.Find(def.name).present())
      throw ContentError(Where(desc.object, entry.name(), def.name), "missing required field");
}

// Walks the path one step at a time. For "../Bowl" from object 5 with parent 2, ".." moves to 2
// and "Bowl" is then sought among the children of 2. From a root, ".." moves to -1, so "../Hud"
// finds another root. An empty step, as in "A//B", matches nothing because names are not empty.
int DocumentParser::FindObject(std::string_view path, int from, std::string& problem) const {
  const bool relative = IsRelativePath(path);
  int at = relative ? from : -1;  // -1 stands for the top, where the roots are
  while (true) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    if (relative && step == ".") {
      // stays where it is
    } else if (relative && step == "..") {
      // Already at the top: "../.." from a root reaches -1 with its first step and fails on the
      // second.
      if (at < 0) {
        problem = "it climbs above the top of the file";
        return -1;
      }
      at = out_.objects_[at].parent;
    } else {
      const std::vector<int>& level = at < 0 ? roots_ : children_[at];
      int match = -1;
      // The whole level is scanned so that a repeated name is reported instead of silently
      // resolving to the first one.
      for (int candidate : level) {
        if (out_.objects_[candidate].name != step) continue;
        if (match >= 0) {
          problem = "two objects are named '" + std::string(step) + "'" +
                    (at < 0 ? std::string(" at the top") : " under '" + paths_[at] + "'");
          return -1;
        }
        match = candidate;
      }
      // `problem` stays empty on purpose; RefObject reads that as a plain missing name and words
      // the error itself.
      if (match < 0) return -1;
      at = match;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // A path may end at the top, as ".." does from a root. The result is then -1 as well, but with a
  // reason.
  if (at < 0) problem = "it names the top of the file, which is no object";
  return at;
}

}  // namespace detail

// ---------------------------------------------------------------- FieldContext

void FieldContext::Fail(const std::string& reason) const {
  throw ContentError(parser_->Where(object_, component_, field_), reason);
}

void FieldContext::Expect(bool ok, const ContentValue& value, const char* expected) const {
  if (!ok) Fail(std::string("wrong type: expected ") + expected + ", got " + value.KindName());
}

FieldContext FieldContext::Element(std::size_t index) const {
  // Elements are marked required, so a null inside a list is refused by the checks that ask for
  // it, even when the list field is optional. The field name grows to, say, "targets[2]" for
  // messages.
  return FieldContext(parser_, object_, component_, field_ + "[" + std::to_string(index) + "]", true);
}

FieldContext FieldContext::Member(std::string_view key) const {
  return FieldContext(parser_, object_, component_, field_ + "." + std::string(key), true);
}

namespace {

// The path string of {"ref": "..."}, checking the other keys against `allowed`.
std::string RefPath(const ContentValue& v, const FieldContext& ctx, bool allowComponent) {
  ctx.Expect(v.isObject(), v, allowComponent ? "a reference {\"ref\": path, \"component\": type}"
                                             : "a reference {\"ref\": path}");
  // Where a field takes a whole object, "component" is an unknown key too, so it is reported
  // rather than ignored.
  for (const auto& key : v.Keys())
    if (key != "ref" && !(allowComponent && key == "component"))
      ctx.Fail("unknown key '" + key + "' in a reference");
  ContentValue path = v.Find("ref");
  if (!path.isString() || path.AsString().empty()) ctx.Fail("a reference needs \"ref\": the path of an object");
  return path.AsString();
}

}  // namespace

int FieldContext::RefObject(const ContentValue& v, bool allowComponent, std::string& path) const {
  // The one case that returns -1. Every other failure below throws, so callers may treat a
  // negative result as an allowed null.
  if (v.isNull()) {
    if (required_) Fail("missing required reference (null)");
    return -1;
  }
  path = RefPath(v, *this, allowComponent);
  std::string problem;
  const int object = parser_->FindObject(path, object_, problem);
  if (object >= 0) return object;
  const std::string from = detail::IsRelativePath(path) ? " (relative to '" + parser_->objectPath(object_) + "')" : std::string{};
  if (problem.empty()) Fail("dangling reference: no object at '" + path + "'" + from);
  // Ambiguity is recognised by the opening words of FindObject's message, so the two texts have to
  // change together.
  if (problem.starts_with("two objects")) Fail("ambiguous reference '" + path + "'" + from + ": " + problem);
  Fail("dangling reference '" + path + "'" + from + ": " + problem);
}

RefTarget FieldContext::ResolveObjectRef(const ContentValue& v) const {
  std::string path;
  // A component index of -1 says that no entry of the component list is meant, just the object.
  return {RefObject(v, false, path), -1};
}

RefTarget FieldContext::ResolveComponentRef(const ContentValue& v, const ComponentCheck& check) const {
  std::string path;
  const int object = RefObject(v, true, path);
  if (object < 0) return {};
  const ComponentRegistry& registry = parser_->library().registry();
  // May be null when the field's type is not registered; the messages then fall back to a general
  // wording.
  const ComponentEntry* wanted = registry.Find(check.type);
  const std::string wantedName = wanted ? wanted->name() : std::string("the field's component type");

  // The transform comes first on every object, as the engine orders components.
  const ComponentEntry& transform =
      parser_->object(object).rect ? registry.rectTransformEntry() : registry.transformEntry();
  if (ContentValue named = v.Find("component"); named.present()) {
    if (!named.isString()) Fail("\"component\" names a component type as a string");
    const ComponentEntry* entry = registry.Find(named.AsString());
    if (!entry) Fail("unknown component type '" + named.AsString() + "' in a reference");
    if (!entry->Fits(check)) Fail("a " + entry->name() + " does not fit this field (expected " + wantedName + ")");
    // Transforms are not stored in the component list, so a match is given as -1. An object has
    // one kind only: asking for the rect transform of an object with a plain one is a dangling
    // reference, though both types are known.
    if (entry->builtin()) {
      if (entry != &transform) Fail("dangling reference: '" + path + "' has no " + entry->name());
      return {object, -1};
    }
    // A named component must be of exactly that type, whereas the search further down takes the
    // first one that fits. Both return an index into the whole file's component list, not a
    // position within the object.
    for (int c : parser_->componentsOf(object))
      if (parser_->component(c).type == entry) return {object, c};
    Fail("dangling reference: '" + path + "' has no " + entry->name());
  }
  if (transform.Fits(check)) return {object, -1};
  for (int c : parser_->componentsOf(object))
    if (parser_->component(c).type->Fits(check)) return {object, c};
  Fail("dangling reference: '" + path + "' has no " + wantedName);
}

TemplateLibrary& FieldContext::library() const { return parser_->library(); }

AssetPath FieldContext::ResolveAsset(const ContentValue& v) const {
  const auto file = detail::ExistingFile(v, *this, "asset");
  if (file.empty()) return {};
  // Keeps both the path as written in the content file and the resolved file on disk.
  return {v.AsString(), file.string()};
}

TemplateHandle FieldContext::LoadTemplate(const ContentValue& v) const {
  if (detail::ExistingFile(v, *this, "template").empty()) return {};
  // Loaded as a scene, which allows any number of roots, so that the count can be checked here and
  // a wrong one reported at the field that names the file.
  TemplateHandle handle = parser_->library().LoadScene(v.AsString());
  if (handle->rootCount() != 1)
    Fail("'" + v.AsString() + "' is not a template: it has " + std::to_string(handle->rootCount()) +
         " root objects, a template has one");
  return handle;
}

}  // namespace tw
