#pragma once
// The engine's scene and view classes that game headers hold by pointer or handle, declared
// without their definitions. A header that only names them includes this instead of the
// definitions, and instead of a list of its own.

namespace eng {

class Animator;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Component;
class GroupAlpha;
class Image;
class Label;
class Node;
class ParticleSystem;
class Slider;
class SpriteRenderer;

}  // namespace eng
