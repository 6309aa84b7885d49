#pragma once
// A handle to a scene object that knows when its object is gone.
#include <cstdint>
#include <string>

namespace eng {

class Object;
class Scene;

/// Refers to an object by slot and serial number; get() returns null once the object has
/// been removed (serials are never reused within a process). In data, written "#<object name>"
/// and resolved when the scene or template copy is built.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* o);  // NOLINT: a live object converts to its handle

  /// The object, or null if it was removed (or never set).
  Object* get() const;
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.scene_ == b.scene_ && a.slot_ == b.slot_ && a.serial_ == b.serial_;
  }

  /// The scene the handle points into (null when never set).
  const Scene* scene() const { return scene_; }

  /// Name to look for when the owning scene or copy is built (data only).
  const std::string& pendingName() const { return pendingName_; }
  void setPendingName(std::string n) { pendingName_ = std::move(n); }

 private:
  Scene* scene_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;
  std::string pendingName_;
};

}  // namespace eng
