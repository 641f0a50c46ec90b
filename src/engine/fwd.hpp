#pragma once
// The engine's scene, drawing and widget classes, declared for headers that only name them.
// A source that uses one includes the class's own header.

namespace eng {
class Animator;
class AnimationClip;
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
class Popup;
class Props;
class RadialFill;
class RecyclingList;
class RectTransform;
class Slider;
class SpriteRenderer;
class Tilemap;
class TimelinePlayer;
class Trackable;
class World;
}  // namespace eng
