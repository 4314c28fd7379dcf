#include "platform/content/template_parser.h"

#include <filesystem>

#include "platform/content/component_registry.h"
#include "platform/content/field_traits.h"
#include "platform/content/template_library.h"

namespace tw {
namespace detail {

namespace {

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "rectTransform",
                                   "components", "children"};

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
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
  out_.rootCount_ = static_cast<int>(roots_.size());
  for (std::size_t c = 0; c < out_.components_.size(); ++c) ParseFields(static_cast<int>(c));
}

void DocumentParser::ParseObject(const ContentValue& v, int parent, const std::string& placeholderPath) {
  const std::string parentPath = parent >= 0 ? paths_[parent] + "/" : std::string{};
  if (!v.isObject())
    throw ContentError({.file = file_, .object = parentPath + placeholderPath},
                       std::string("an object is written as a JSON object, not ") + v.KindName());
  const int index = static_cast<int>(out_.objects_.size());
  out_.objects_.emplace_back();
  paths_.push_back(parentPath + placeholderPath);
  children_.emplace_back();
  componentsOf_.emplace_back();
  out_.objects_[index].parent = parent;
  (parent >= 0 ? children_[parent] : roots_).push_back(index);

  ContentValue name = v.Find("name");
  if (!name.present()) Fail(index, "name", "every object needs a name");
  if (!name.isString()) Fail(index, "name", std::string("wrong type: expected a string, got ") + name.KindName());
  const std::string& n = name.AsString();
  if (n.empty()) Fail(index, "name", "the name is empty");
  if (n.find('/') != std::string::npos) Fail(index, "name", "a name cannot hold '/', which separates path steps");
  paths_[index] = parentPath + n;
  out_.objects_[index].name = n;

  for (const auto& key : v.Keys()) {
    bool known = false;
    for (const char* k : kObjectKeys) known = known || key == k;
    if (!known) Fail(index, key, "unknown key on an object");
  }
  auto ctx = [&](const char* field) { return FieldContext(this, index, {}, field, false); };
  if (ContentValue tag = v.Find("tag"); tag.present()) out_.objects_[index].tag = ParseString(tag, ctx("tag"));
  if (ContentValue layer = v.Find("layer"); layer.present()) {
    const int l = ParseInt(layer, ctx("layer"));
    if (l < 0 || l > 31) Fail(index, "layer", "a layer is a number from 0 to 31");
    out_.objects_[index].layer = l;
  }
  if (ContentValue active = v.Find("active"); active.present())
    out_.objects_[index].active = ParseBool(active, ctx("active"));

  ContentValue transform = v.Find("transform");
  ContentValue rect = v.Find("rectTransform");
  if (transform.present() && rect.present())
    Fail(index, "rectTransform", "an object has either a transform or a rectTransform, not both");
  out_.objects_[index].rect = rect.present();
  if (transform.present()) ParseTransform(transform, index, false);
  if (rect.present()) ParseTransform(rect, index, true);

  if (ContentValue comps = v.Find("components"); comps.present()) ParseComponentList(comps, index);
  if (ContentValue kids = v.Find("children"); kids.present()) {
    if (!kids.isArray()) Fail(index, "children", std::string("wrong type: expected a list, got ") + kids.KindName());
    for (std::size_t i = 0; i < kids.size(); ++i)
      ParseObject(kids[i], index, "children[" + std::to_string(i) + "]");
  }
}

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

void DocumentParser::ParseComponentList(const ContentValue& v, int object) {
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
    TemplateComponent desc;
    desc.type = entry;
    desc.object = object;
    if (ContentValue enabled = c.Find("enabled"); enabled.present())
      desc.enabled = ParseBool(enabled, FieldContext(this, object, entry->name(), "enabled", false));
    componentsOf_[object].push_back(static_cast<int>(out_.components_.size()));
    out_.components_.push_back(std::move(desc));
    componentJson_.push_back(c);
  }
}

void DocumentParser::ParseFields(int index) {
  TemplateComponent& desc = out_.components_[index];
  const ComponentEntry& entry = *desc.type;
  const ContentValue& json = componentJson_[index];
  for (const auto& key : json.Keys()) {
    if (IsOneOf(key, {"type", "enabled"})) continue;
    const FieldDef* def = entry.FindField(key);
    if (!def)
      throw ContentError(Where(desc.object, entry.name(), key),
                         "unknown field (" + entry.name() + " has: " + JoinNames(entry.fields()) + ")");
    FieldContext ctx(this, desc.object, entry.name(), key, def->required);
    desc.fields.push_back(def->parse(json.Find(key), ctx));
  }
  for (const auto& def : entry.fields())
    if (def.required && !json.Find(def.name).present())
      throw ContentError(Where(desc.object, entry.name(), def.name), "missing required field");
}

int DocumentParser::FindObject(std::string_view path, std::string& ambiguity) const {
  const std::vector<int>* level = &roots_;
  int found = -1;
  std::string walked;
  while (true) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    int match = -1;
    for (int candidate : *level) {
      if (out_.objects_[candidate].name != step) continue;
      if (match >= 0) {
        ambiguity = "two objects are named '" + std::string(step) + "'" +
                    (walked.empty() ? std::string(" at the top") : " under '" + walked + "'");
        return -1;
      }
      match = candidate;
    }
    if (match < 0) return -1;
    found = match;
    walked = paths_[match];
    if (slash == std::string_view::npos) return found;
    path.remove_prefix(slash + 1);
    level = &children_[match];
  }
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
  for (const auto& key : v.Keys())
    if (key != "ref" && !(allowComponent && key == "component"))
      ctx.Fail("unknown key '" + key + "' in a reference");
  ContentValue path = v.Find("ref");
  if (!path.isString() || path.AsString().empty()) ctx.Fail("a reference needs \"ref\": the path of an object");
  return path.AsString();
}

}  // namespace

int FieldContext::RefObject(const ContentValue& v, bool allowComponent, std::string& path) const {
  if (v.isNull()) {
    if (required_) Fail("missing required reference (null)");
    return -1;
  }
  path = RefPath(v, *this, allowComponent);
  std::string ambiguity;
  const int object = parser_->FindObject(path, ambiguity);
  if (object < 0)
    Fail(ambiguity.empty() ? "dangling reference: no object at '" + path + "'"
                           : "ambiguous reference '" + path + "': " + ambiguity);
  return object;
}

RefTarget FieldContext::ResolveObjectRef(const ContentValue& v) const {
  std::string path;
  return {RefObject(v, false, path), -1};
}

RefTarget FieldContext::ResolveComponentRef(const ContentValue& v, const ComponentCheck& check) const {
  std::string path;
  const int object = RefObject(v, true, path);
  if (object < 0) return {};
  const ComponentRegistry& registry = parser_->library().registry();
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
    if (entry->builtin()) {
      if (entry != &transform) Fail("dangling reference: '" + path + "' has no " + entry->name());
      return {object, -1};
    }
    for (int c : parser_->componentsOf(object))
      if (parser_->component(c).type == entry) return {object, c};
    Fail("dangling reference: '" + path + "' has no " + entry->name());
  }
  if (transform.Fits(check)) return {object, -1};
  for (int c : parser_->componentsOf(object))
    if (parser_->component(c).type->Fits(check)) return {object, c};
  Fail("dangling reference: '" + path + "' has no " + wantedName);
}

namespace {

// The file a content-path field names; empty for an allowed null. `kind` is "asset" or
// "template", for messages.
std::filesystem::path ExistingFile(const ContentValue& v, const FieldContext& ctx, const std::string& kind) {
  if (v.isNull()) {
    if (ctx.required()) ctx.Fail("missing required " + kind + " (null)");
    return {};
  }
  ctx.Expect(v.isString(), v, ("the content path of " + std::string(kind == "asset" ? "an " : "a ") + kind).c_str());
  std::filesystem::path file;
  try {
    file = ResolveContentPath(ctx.library().root(), v.AsString());
  } catch (const ContentError& e) {
    ctx.Fail(e.reason() + " ('" + v.AsString() + "')");
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) ctx.Fail(kind + " file '" + v.AsString() + "' does not exist");
  return file;
}

}  // namespace

TemplateLibrary& FieldContext::library() const { return parser_->library(); }

AssetPath FieldContext::ResolveAsset(const ContentValue& v) const {
  const auto file = ExistingFile(v, *this, "asset");
  if (file.empty()) return {};
  return {v.AsString(), file.string()};
}

TemplateHandle FieldContext::LoadTemplate(const ContentValue& v) const {
  if (ExistingFile(v, *this, "template").empty()) return {};
  TemplateHandle handle = parser_->library().LoadScene(v.AsString());
  if (handle->rootCount() != 1)
    Fail("'" + v.AsString() + "' is not a template: it has " + std::to_string(handle->rootCount()) +
         " root objects, a template has one");
  return handle;
}

}  // namespace tw
