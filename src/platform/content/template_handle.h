#pragma once
// A shared handle to a parsed template, as content fields and game code hold it.
#include <memory>
#include <string>

namespace tw {

class Engine;
class GameObject;
class Template;

/// Lifetime: keeps its template alive; copies share it. May be empty.
class TemplateHandle {
 public:
  TemplateHandle() = default;
  explicit TemplateHandle(std::shared_ptr<const Template> t) : t_(std::move(t)) {}

  const Template* get() const { return t_.get(); }
  const Template* operator->() const { return t_.get(); }
  explicit operator bool() const { return t_ != nullptr; }
  /// The template's content path; empty for an empty handle.
  const std::string& path() const;
  /// A new instance below `parent`; an empty handle logs an error and returns null.
  GameObject* Instantiate(Engine& engine, GameObject* parent = nullptr) const;
  bool operator==(const TemplateHandle& o) const { return t_ == o.t_; }

  /// The non-owning form that one template keeps of another.
  using Weak = std::weak_ptr<const Template>;
  Weak weak() const { return t_; }

 private:
  std::shared_ptr<const Template> t_;
};

}  // namespace tw
