#pragma once
// Remembers recent layouts and images so a label drawn every frame is shaped once.
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/text/text_layout.h"
#include "platform/text/text_style.h"

namespace tw {

struct TextImage;

/// A small least-recently-used cache keyed by (text, style, box).
/// Lifetime: owned by whoever draws labels; results are shared and outlive eviction.
/// Main thread only.
class TextCache {
 public:
  explicit TextCache(std::size_t capacity = 64);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  std::shared_ptr<const TextLayout> Layout(std::string_view text, const TextStyle& style, int boxWidth,
                                           int boxHeight);
  /// The layout's pixels, drawn on first request.
  std::shared_ptr<const TextImage> Render(std::string_view text, const TextStyle& style, int boxWidth,
                                          int boxHeight);

  std::size_t size() const;
  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }
  void Clear();

 private:
  struct Impl;
  struct Entry;
  Entry& Find(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);
  std::unique_ptr<Impl> impl_;
  std::size_t hits_ = 0, misses_ = 0;
};

}  // namespace tw
