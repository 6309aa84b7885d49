#pragma once
// A scene object: name, tag, layer, active flag, transform, parent, ordered children and
// components. Objects are owned by their scene (or, for templates, by the template).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Scene;

/// Position (x, y, depth z), rotation in degrees about the depth axis, and scale, relative
/// to the parent. World values compose the parents' translation, rotation and scale.
struct Transform {
  Vec3 localPosition;
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};
};

class Object {
 public:
  explicit Object(std::string name = "Object");
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n);
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  /// Physics layer number, 0..31.
  int layer() const { return layer_; }
  void setLayer(int l);

  /// The object's own active flag.
  bool activeSelf() const { return active_; }
  /// Active and every parent active: only such objects get calls, are found, and touch.
  bool active() const { return activeInTree_; }
  void setActive(bool on);
  /// Removal was asked for; the object goes at the end of the current step.
  bool removing() const { return removing_; }

  // --- transform -------------------------------------------------------------------
  Transform& local() { return transform_; }
  const Transform& local() const { return transform_; }
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDegrees);
  Vec3 scale() const;  ///< lossy world scale (product of local scales)
  void setLocalPosition(Vec3 p);
  void setLocalScale(Vec3 s);
  /// Moves without telling the components (the physics world writing back its bodies).
  void setPoseFromPhysics(Vec2 worldPos, float worldDegrees);
  /// Transforms a point given in this object's space to world space.
  Vec3 toWorld(Vec3 p) const;

  // --- hierarchy -------------------------------------------------------------------
  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  /// Direct child by name, or null.
  Object* child(std::string_view name) const;
  /// Re-parents keeping the world position; null makes it a root.
  void setParent(Object* p);

  // --- components ------------------------------------------------------------------
  /// Adds a component (construction defaults); attaches it if the object is in a scene.
  template <class T>
  T& add() {
    return static_cast<T&>(addComponent(std::make_unique<T>()));
  }
  Component& addComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// First component of type T on this object, or null. Behaviours ask for the same few
  /// types every frame, so the last answers (found or not) are kept until a component is added.
  template <class T>
  T* get() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    remember(type, const_cast<void*>(static_cast<const void*>(found)));
    return found;
  }
  /// Every component of type T on this object, in order.
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    collectOwn<T>(out);
    return out;
  }
  /// First T on this object or its active descendants, depth-first.
  template <class T>
  T* getBeneath() const {
    if (T* t = get<T>()) return t;
    for (Object* ch : children_)
      if (ch->activeSelf())
        if (T* t = ch->getBeneath<T>()) return t;
    return nullptr;
  }
  /// Every T on this object and beneath it, depth-first (own first, then each child in
  /// order); inactive objects and what lies beneath them are left out unless asked.
  template <class T>
  std::vector<T*> getAllBeneath(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }

  Scene* scene() const { return scene_; }
  std::uint64_t serial() const { return serial_; }

 private:
  friend class Scene;
  friend class ObjectRef;
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    collectOwn<T>(out);
    for (Object* ch : children_)
      if (includeInactive || ch->activeSelf()) ch->collect<T>(out, includeInactive);
  }
  /// This object's own components of type T, in order; the kept answer of get<T> tells
  /// quickly when there is none.
  template <class T>
  void collectOwn(std::vector<T*>& out) const {
    if (!get<T>()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// A kept answer of get<T>: the type asked for and the component found (null: none).
  struct Lookup {
    const std::type_info* type = nullptr;
    void* found = nullptr;
  };
  void remember(const std::type_info* type, void* found) const;
  /// Components are only ever added: an answer goes stale only when one comes.
  void forgetLookups() { lookups_ = {}; }

  /// The local position that puts this object at `world` under its current parent.
  Vec3 localFromWorld(Vec3 world) const;
  void notifyTransform();
  /// Works out activeInTree_ again after the own flag or the parent changed, and for the
  /// children when it changed.
  void refreshActive();
  void notifyActive(bool now);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool activeInTree_ = true;  ///< active() kept up to date, asked far more often than changed
  bool removing_ = false;
  Transform transform_;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::array<Lookup, 8> lookups_{};
  mutable std::uint8_t nextLookup_ = 0;
  Scene* scene_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace eng
