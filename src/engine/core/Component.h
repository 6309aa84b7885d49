#pragma once
// Something attached to a scene object: a behaviour, a body, a sprite, a UI element...
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

class Object;
class Scene;
class Assets;

class Component {
 public:
  virtual ~Component() = default;

  /// The registered class name ("Body", "Player", ...).
  virtual const char* className() const = 0;
  /// A copy with the same field values, not yet attached to any object.
  virtual std::unique_ptr<Component> clone() const = 0;
  /// The designer-settable fields of the class, in declared order.
  virtual void fields(FieldVisitor&) {}

  Object& object() const { return *object_; }
  /// The scene the object lives in. Only valid once attached (not on templates).
  Scene& scene() const;
  /// On an object that is in a scene (not on a template, nor before being added).
  bool inScene() const;

  /// Looks up the assets its fields name (graph, sprite, sound), once, when its template or
  /// scene is loaded; throws AssetFieldError for a missing one.
  virtual void loadAssets(Assets&) {}
  /// Names of animation states this component waits on; the loader checks that the object's
  /// animation graph has each of them.
  virtual void usedAnimStates(std::vector<std::string>& /*out*/) const {}
  /// What this component relies on finding in the scene it is built into (objects by name
  /// or tag, their components): empty when the scene holds it all, else what is missing.
  /// Checked when a scene file is loaded, before its first frame, so that a scene lacking it
  /// is refused at load instead of failing mid-game.
  virtual std::string missingInScene(const Scene& /*scene*/) const { return {}; }

  /// Called once the object is in a scene, with all its components and children in place
  /// and before the creator gets it back.
  virtual void onAttach() {}
  /// Called when the object leaves the scene (end of the step it was removed in).
  virtual void onDetach() {}
  /// Called when the object's effective active state changes while attached.
  virtual void onActiveChanged(bool /*active*/) {}
  /// Called when game code moves or turns the object (not when physics does).
  virtual void onTransformChanged() {}
  /// Called when the object's physics layer changes while attached.
  virtual void onLayerChanged() {}
  /// Called on each of the object's other components when one is added to it later (its
  /// own onAttach follows when the object is in a scene).
  virtual void onComponentAdded(Component& /*added*/) {}

  /// Bits of the contact handlers its class has of its own, in the order Begin, Stay and End
  /// of solid contacts, then of trigger contacts (see Behaviour): a handler a class leaves as
  /// every behaviour starts it does nothing, so it need not be called. ENG_COMPONENT works
  /// them out from the class; a class without it counts as having every one.
  virtual std::uint8_t contactHandlers() const { return 0x3f; }
  /// The same for the frame loop's steps (StepHandler bits: physicsStep, frame, lateFrame).
  virtual std::uint8_t stepHandlers() const { return 0x7; }

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;

 private:
  friend class Object;
  friend class Scene;
  Object* object_ = nullptr;
};

/// The contact handlers class T declares itself or takes from a base below the one that
/// declares them all (`HandlerRoot`, the behaviours' base): the member's type names the class
/// it was declared in, so an inherited do-nothing handler keeps the root's type.
template <class T>
constexpr std::uint8_t ContactHandlersOf() {
  if constexpr (requires { typename T::HandlerRoot; }) {
    using Root = typename T::HandlerRoot;
    using Handler = void (Root::*)(Object&);
    constexpr bool own[] = {!std::is_same_v<decltype(&T::onContactBegin), Handler>,
                            !std::is_same_v<decltype(&T::onContactStay), Handler>,
                            !std::is_same_v<decltype(&T::onContactEnd), Handler>,
                            !std::is_same_v<decltype(&T::onTriggerBegin), Handler>,
                            !std::is_same_v<decltype(&T::onTriggerStay), Handler>,
                            !std::is_same_v<decltype(&T::onTriggerEnd), Handler>};
    std::uint8_t bits = 0;
    for (int i = 0; i < 6; ++i)
      if (own[i]) bits = static_cast<std::uint8_t>(bits | (1u << i));
    return bits;
  } else {
    return 0;
  }
}

/// The bits of Component::stepHandlers.
enum StepHandler : std::uint8_t { kOwnPhysicsStep = 1, kOwnFrame = 2, kOwnLateFrame = 4 };

/// The frame loop's steps T has of its own (StepHandler bits), as above.
template <class T>
constexpr std::uint8_t StepHandlersOf() {
  if constexpr (requires { typename T::HandlerRoot; }) {
    using Step = void (T::HandlerRoot::*)();
    return static_cast<std::uint8_t>(
        (std::is_same_v<decltype(&T::physicsStep), Step> ? 0 : kOwnPhysicsStep) |
        (std::is_same_v<decltype(&T::frame), Step> ? 0 : kOwnFrame) |
        (std::is_same_v<decltype(&T::lateFrame), Step> ? 0 : kOwnLateFrame));
  } else {
    return 0;
  }
}

}  // namespace eng

/// Declares the class name and copy of a component class; put it first in the class body.
#define ENG_COMPONENT(Class)                                                                  \
 public:                                                                                      \
  static constexpr const char* kClassName = #Class;                                           \
  const char* className() const override { return kClassName; }                               \
  std::unique_ptr<::eng::Component> clone() const override {                                  \
    return std::make_unique<Class>(*this);                                                    \
  }                                                                                           \
  std::uint8_t contactHandlers() const override { return ::eng::ContactHandlersOf<Class>(); } \
  std::uint8_t stepHandlers() const override { return ::eng::StepHandlersOf<Class>(); }
