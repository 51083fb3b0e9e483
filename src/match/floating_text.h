#pragma once
// Damage numbers: a short-lived text copied from a template, placed on the
// screen canvas over the body part that was hit, gone when its clip ends.
// A number whose clip has ended waits, hidden, under "DamageNumberPool" for
// the next hit, so a fight makes no new objects once its first numbers exist.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/template.h"

namespace arena {

class Animator;
class GameObject;
class Text;
class Transform;

class FloatingTextControler {
 public:
  static constexpr std::string_view kCanvasName = "CF2-Canvas";
  static constexpr std::string_view kTemplatePath = "Prefab/PoupupTextParent";

  // Shared by the whole game on this thread (an engine's thread); set by
  // Initialize, which each arena runs once.
  static thread_local std::shared_ptr<const Template> poupupText;
  static thread_local Ref<GameObject> canvas;

  static void Initialize();
  // Shows `text` where `location` is seen on the screen. Before Initialize
  // has run in this scene there is nothing to show it with, and nothing shows.
  static void CreateFloatingText(const std::string& text, const Transform& location);
};

class DamageText : public Component {
 public:
  Ref<Animator> animator;
  Ref<Text> DamageTXT;

  void SetText(const std::string& text);
  // Shows it for its clip's length, then hides it in its scene's pool.
  void ShowForClip();

 protected:
  void onStart() override { ShowForClip(); }  // a new copy

 private:
  void Release();
};

}  // namespace arena
