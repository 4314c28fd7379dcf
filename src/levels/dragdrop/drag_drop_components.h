#pragma once
// Registers the drag-and-drop framework and its level classes with the content loader.

namespace tw {

class ComponentRegistry;

/// Safe to call again: each type's field list starts afresh.
void RegisterDragDropComponents(ComponentRegistry& registry);

}  // namespace tw
