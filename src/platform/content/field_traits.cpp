/*
 * Checks JSON values from content files and converts them into the C++ values fields hold, then
 * turns stored reference targets into live objects. The Parse and Expect functions run while a
 * file loads and test a value's kind before reading it, since ContentValue's readers rely on that.
 * Errors go through the FieldContext, which knows the field's place. The two Linked functions run
 * while an instance is built and only index into its tables.
 */
#include "platform/content/field_traits.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace tw::detail {

int ParseInt(const ContentValue& v, const FieldContext& ctx) {
  ctx.Expect(v.isInteger(), v, "a whole number");
  const auto n = v.AsInteger();
  // Compared as 64-bit before narrowing, so 2147483648 is refused instead of wrapping to a
  // negative int.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    ctx.Fail("the number " + std::to_string(n) + " is out of range");
  return static_cast<int>(n);
}

float ParseFloat(const ContentValue& v, const FieldContext& ctx) {
  ctx.Expect(v.isNumber(), v, "a number");
  const double d = v.AsNumber();
  // Tests the narrowed value: 1e39 is finite as a double but not as a float.
  if (!std::isfinite(static_cast<float>(d))) ctx.Fail("the number is out of range");
  return static_cast<float>(d);
}

bool ParseBool(const ContentValue& v, const FieldContext& ctx) {
  ctx.Expect(v.isBool(), v, "true or false");
  return v.AsBool();
}

std::string ParseString(const ContentValue& v, const FieldContext& ctx) {
  ctx.Expect(v.isString(), v, "a string");
  return v.AsString();
}

namespace {

// The numbers of a list of `min`..`max` numbers into `out`; returns how many there were.
std::size_t Numbers(const ContentValue& v, const FieldContext& ctx, std::size_t min, std::size_t max,
                    const char* expected, float* out) {
  ctx.Expect(v.isArray(), v, expected);
  // Checked before the loop writes, since `out` has room for `max` floats only.
  if (v.size() < min || v.size() > max)
    ctx.Fail(std::string("wrong type: expected ") + expected + ", got a list of " + std::to_string(v.size()));
  // Slots past the list's end stay untouched, which is how the callers' prefilled defaults
  // survive.
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].isNumber())
      ctx.Fail(std::string("wrong type: expected ") + expected + ", element " + std::to_string(i) + " is " +
               v[i].KindName());
    out[i] = static_cast<float>(v[i].AsNumber());
  }
  return v.size();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Vec2 ParseVec2(const ContentValue& v, const FieldContext& ctx) {
  float n[2];
  Numbers(v, ctx, 2, 2, "a list of 2 numbers [x, y]", n);
  return {n[0], n[1]};
}

// With a defaultZ of 5, [1, 2] gives {1, 2, 5}, because Numbers overwrites just the first two
// slots.
Vec3 ParseVec3(const ContentValue& v, const FieldContext& ctx, float defaultZ) {
  float n[3] = {0, 0, defaultZ};
  Numbers(v, ctx, 2, 3, "a list of 2 or 3 numbers [x, y, z]", n);
  return {n[0], n[1], n[2]};
}

Color ParseColor(const ContentValue& v, const FieldContext& ctx) {
  if (v.isString()) {
    const std::string& s = v.AsString();
    // The length is tested first, so s[0] is not reached for an empty string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
      ctx.Fail("bad colour '" + s + "': write \"#rrggbb\" or \"#rrggbbaa\"");
    float c[4] = {1, 1, 1, 1};
    // Each step reads the digit pair after offset i, and i / 2 is the component. "#ff8000" takes i
    // = 0, 2, 4 and gives 1, 128/255 and 0; alpha keeps its 1.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigit(s[i + 1]);
      const int lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) ctx.Fail("bad colour '" + s + "': not a hexadecimal digit");
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  float c[4] = {1, 1, 1, 1};
  Numbers(v, ctx, 3, 4, "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", c);
  // The negated test also refuses NaN. An alpha that was not written is still 1 and passes.
  for (float x : c)
    if (!(x >= 0 && x <= 1)) ctx.Fail("colour components run from 0 to 1");
  return {c[0], c[1], c[2], c[3]};
}

// The result indexes the parallel EnumNames values, so both lists must keep the same order. With
// duplicate names the first wins.
std::size_t ParseEnumIndex(const ContentValue& v, const FieldContext& ctx,
                           const std::vector<std::string>& names) {
  if (names.empty()) ctx.Fail("no names are defined for this field's enum type");
  std::string all;
  for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
  ctx.Expect(v.isString(), v, ("one of the names " + all).c_str());
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == v.AsString()) return i;
  ctx.Fail("bad enum name '" + v.AsString() + "' (expected one of: " + all + ")");
}

void ExpectList(const ContentValue& v, const FieldContext& ctx) {
  ctx.Expect(v.isArray(), v, "a list");
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].isNull()) ctx.Element(i).Fail("a list cannot hold null");
}

// Refuses unknown keys but does not require the listed ones; ReadMember reports an absent member
// by returning false.
void ExpectMembers(const ContentValue& v, const FieldContext& ctx, std::initializer_list<std::string_view> keys) {
  std::string all;
  for (auto k : keys) all += (all.empty() ? "" : ", ") + std::string(k);
  ctx.Expect(v.isObject(), v, ("an object with the keys " + all).c_str());
  for (const auto& key : v.Keys()) {
    bool known = false;
    for (auto k : keys) known = known || key == k;
    if (!known) ctx.Fail("unknown key '" + key + "' (expected: " + all + ")");
  }
}

// A negative object means no reference. A negative component with a valid object means that
// object's transform: {2, -1} gives the transform of objects[2].
Component* LinkedComponent(const RefTarget& t, const InstanceLinks& links) {
  if (t.object < 0) return nullptr;
  if (t.component < 0) return links.objects[t.object]->transform();
  return links.components[t.component];
}

Ref<GameObject> LinkedObject(const RefTarget& t, const InstanceLinks& links) {
  return t.object < 0 ? Ref<GameObject>{} : Ref<GameObject>(links.objects[t.object]);
}

}  // namespace tw::detail
