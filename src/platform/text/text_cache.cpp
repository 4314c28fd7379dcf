/*
 * Keeps laid-out and drawn text, discarding the least recently used entry when full. A list
 * ordered by use owns the entries, and a hash map from key to list position finds them. Layout and
 * Render both go through Find, which moves a hit to the front or lays out a miss; the image is
 * drawn only when Render first asks for it. List and map must change together, since each map
 * value points into the list.
 */
#include "platform/text/text_cache.h"

#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/text/text_render.h"

namespace tw {
namespace {

struct Key {
  std::string text;
  TextStyle style;
  int boxWidth = 0, boxHeight = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
  // Equal keys must hash equally, so each field mixed in here must also count in key equality. The
  // family is hashed by address. Collisions are harmless, because the map still compares whole
  // keys.
  std::size_t operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    const TextStyle& s = k.style;
    mix(std::hash<const void*>{}(s.family.get()));
    mix(static_cast<std::size_t>(s.size));
    mix(static_cast<std::size_t>(s.colour.r) << 24 | s.colour.g << 16 | s.colour.b << 8 | s.colour.a);
    mix(static_cast<std::size_t>(s.horizontal) * 3 + static_cast<std::size_t>(s.vertical));
    mix(std::hash<float>{}(s.lineSpacing));
    mix(static_cast<std::size_t>(s.wrap) | s.bestFit << 1 | s.richText << 2 | static_cast<std::size_t>(s.overflow) << 3);
    mix(static_cast<std::size_t>(s.minSize) << 16 ^ static_cast<std::size_t>(s.maxSize));
    mix(static_cast<std::size_t>(k.boxWidth) << 20 ^ static_cast<std::size_t>(k.boxHeight));
    return h;
  }
};

}  // namespace

struct TextCache::Entry {
  Key key;
  std::shared_ptr<const TextLayout> layout;
  std::shared_ptr<const TextImage> image;
};

struct TextCache::Impl {
  std::size_t capacity;
  std::list<Entry> recent;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
};

TextCache::TextCache(std::size_t capacity) : impl_(std::make_unique<Impl>()) {
  // At least one entry is kept, so the entry Find has just added is never the one it evicts.
  impl_->capacity = capacity == 0 ? 1 : capacity;
}
TextCache::~TextCache() = default;

TextCache::Entry& TextCache::Find(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight) {
  Key key{std::string(text), style, boxWidth, boxHeight};
  if (auto it = impl_->index.find(key); it != impl_->index.end()) {
    ++hits_;
    // Splicing moves the node without copying it, so the iterator stored in the index stays valid.
    impl_->recent.splice(impl_->recent.begin(), impl_->recent, it->second);
    return *it->second;
  }
  // Counted before layout, so text that fails to lay out still counts as a miss.
  ++misses_;
  // Lay out before touching the cache, so bad input throws and leaves it as it was.
  auto layout = std::make_shared<const TextLayout>(LayoutText(text, style, boxWidth, boxHeight));
  impl_->recent.push_front({key, std::move(layout), nullptr});
  impl_->index.emplace(std::move(key), impl_->recent.begin());
  // Each miss adds one entry, so removing one is enough. The index goes first because its lookup
  // reads the key stored in the list entry.
  if (impl_->recent.size() > impl_->capacity) {
    impl_->index.erase(impl_->recent.back().key);
    impl_->recent.pop_back();
  }
  return impl_->recent.front();
}

std::shared_ptr<const TextLayout> TextCache::Layout(std::string_view text, const TextStyle& style,
                                                    int boxWidth, int boxHeight) {
  return Find(text, style, boxWidth, boxHeight).layout;
}

std::shared_ptr<const TextImage> TextCache::Render(std::string_view text, const TextStyle& style,
                                                   int boxWidth, int boxHeight) {
  Entry& e = Find(text, style, boxWidth, boxHeight);
  // If drawing throws, the image stays null and the next request tries again. An entry created by
  // Layout is drawn here without being laid out again.
  if (!e.image) e.image = std::make_shared<const TextImage>(RenderText(*e.layout));
  return e.image;
}

std::size_t TextCache::size() const { return impl_->recent.size(); }

// The hit and miss counts carry on across a clear, and results already handed out stay valid
// through their shared pointers.
void TextCache::Clear() {
  impl_->index.clear();
  impl_->recent.clear();
}

}  // namespace tw
