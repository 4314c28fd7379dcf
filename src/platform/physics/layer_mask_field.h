/*
 * Reads a LayerMask from template content: a keyword string, a list of layer names, or an object
 * naming the layers to leave out. Parse picks the form, and both list forms go through Names,
 * which resolves each entry in the layer-name table, so content must be read after its layers are
 * named.
 */
#pragma once
// How a template gives a layer mask, for every component that takes one.
#include <string>

#include "platform/content/field_traits.h"
#include "platform/physics/layer_mask.h"

namespace tw {

/// "Everything", "Nothing", a list of layer names, or {"except": [names]}.
template <>
struct FieldTraits<LayerMask> : PlainField<LayerMask> {
  static LayerBits Names(const ContentValue& v, const FieldContext& ctx) {
    detail::ExpectList(v, ctx);
    LayerBits bits = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string name = detail::ParseString(v[i], ctx.Element(i));
      const int layer = LayerMask::NameToLayer(name);
      // Reported against the element's own context, so the message points at the bad entry rather
      // than the whole list.
      if (layer < 0) ctx.Element(i).Fail("no layer is named '" + name + "'");
      bits |= LayerBit(layer);
    }
    return bits;
  }
  static LayerMask Parse(const ContentValue& v, const FieldContext& ctx) {
    if (v.isString()) {
      if (v.AsString() == "Everything") return kAllLayers;
      if (v.AsString() == "Nothing") return 0u;
      ctx.Fail("a layer mask is \"Everything\", \"Nothing\", a list of layer names or {\"except\": [names]}");
    }
    if (v.isObject()) {
      detail::ExpectMembers(v, ctx, {"except"});
      const ContentValue except = v.Find("except");
      if (!except.present()) ctx.Member("except").Fail("missing the layers to leave out");
      // Excluding only "UI", bit 5, gives 0xFFFFFFDF; an empty list excludes nothing.
      return kAllLayers & ~Names(except, ctx.Member("except"));
    }
    return Names(v, ctx);
  }
};

}  // namespace tw
