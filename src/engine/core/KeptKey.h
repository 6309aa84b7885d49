#pragma once
// A name or tag that code looks up in its scene again and again (every frame, say). The scene
// finds it in its index once and keeps where it found it; it looks again only when its index
// of names or tags gained or lost an entry since, or when asked by another scene. What the
// lookups answer is exactly what a lookup by text answers.
//
//   static const eng::KeptTag kPlayer{"Player"};
//   eng::Object* hero = scene().findWithTag(kPlayer);
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Object;
class Scene;

class KeptKey {
 public:
  explicit KeptKey(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  friend class Scene;
  std::string text_;
  // Where the text was last found: in which scene, at which state of its index.
  mutable const Scene* scene_ = nullptr;
  mutable std::uint64_t epoch_ = 0;
  mutable const std::vector<Object*>* list_ = nullptr;
};

/// An object name, for Scene::find and Scene::everyNamed.
class KeptName : public KeptKey {
 public:
  using KeptKey::KeptKey;
};

/// A tag, for Scene::findWithTag and Scene::everyWithTag.
class KeptTag : public KeptKey {
 public:
  using KeptKey::KeptKey;
};

}  // namespace eng
