#pragma once
// Fading an object in or out whole: every picture and label on it and under
// it goes to one share of its own opacity together. A piece's own opacity is
// what it had when it was first faded, so that a half-clear shade stays
// half-clear when the whole fades back in.
namespace engine {

class GameObject;
class Tween;

// Tweens every Image, Text and SpriteRenderer of `target` and its children
// (hidden ones too) from the opacity each has when the tween starts to
// `share` of its own. The tween's target is `target`: it ends quietly with it.
Tween& FadeTo(GameObject& target, float share, float duration);
// The same at once, with no tween.
void SetOpacity(GameObject& target, float share);
// Every piece back to its own opacity at once; nothing for an object that
// was never faded.
void RestoreOpacity(GameObject& target);

}  // namespace engine
