#pragma once
// The content check behind --verify-content.
#include <filesystem>
#include <vector>

#include "platform/content/content_error.h"

namespace tw {

class ComponentRegistry;

struct ContentReport {
  int files = 0;                    // content files checked
  std::vector<ContentError> errors;  // the first error of each broken file
  bool ok() const { return errors.empty(); }
};

/// Loads every *.json under scenes/ (as scenes) and under templates/, levels/ and
/// dogrescue/ (as templates) of `root`, in path order.
ContentReport VerifyContent(const std::filesystem::path& root);
ContentReport VerifyContent(const std::filesystem::path& root, const ComponentRegistry& registry);

}  // namespace tw
