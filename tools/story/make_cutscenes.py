#!/usr/bin/env python3
"""Writes the cutscene of every plot turn's dialogue into content/templates/cutscenes/.

Run from the repository root: python3 tools/story/make_cutscenes.py (with --check it writes nothing
and fails when a written file differs from what the table gives). The dialogues of the opening and of
the jetty have cutscenes drawn by hand (with the parrot's flight and the night over the jetty), and so
has the lighthouse's (its new lens comes up on the map while the dialogue plays); these
are left alone. Every other turn closes the curtains, turns the camera to the place the dialogue is
about, tints the island's light for the moment and lets the speeches run over it, one tap each.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
CONTENT = os.path.join(ROOT, "content")
OUT = os.path.join(CONTENT, "templates", "cutscenes")

# The island's light for a moment: a colour with its intensity.
LIGHTS = {
    "morning": ([1.0, 0.9, 0.78, 1], 0.95),
    "noon": ([1.0, 0.97, 0.86, 1], 1.0),
    "glow": ([1.0, 0.84, 0.55, 1], 0.95),
    "dusk": ([1.0, 0.62, 0.45, 1], 0.85),
    "tide": ([0.72, 0.9, 1.0, 1], 0.92),
    "evening": ([0.78, 0.72, 1.0, 1], 0.8),
}

# Dialogue -> (the map element it looks at, the light, the zoom, whether the ground shakes).
TURNS = {
    "dialog_fabricator": ("idolMoko_01", "glow", 1.3, True),
    "_dialog_05": ("storehouse_02", "morning", 1.2, False),
    "dialog_admiral": ("flag_01", "noon", 1.3, False),
    "dialog_lulu": ("dune_01", "noon", 1.2, False),
    "dialog_fortress": ("fortress_01", "noon", 1.3, False),
    "dialog_moko": ("idolMoko_01", "glow", 1.25, True),
    "dialog_sefa": ("hut_01", "dusk", 1.2, False),
    "dialog_rua": ("idolRua_01", "tide", 1.25, True),
    "dialog_festival": ("garland_01", "evening", 1.15, False),
    "dialog_end": ("boatyard_01", "dusk", 1.1, False),
}
# Turns that lead straight into more of the story: the chapter's end, then the next chapter's
# opening dialogue, which brings the HUD back. Until then the map stays bare, HUD and markers gone.
KEEP_MAP_BARE = {"dialog_admiral"}
SPEECH_SECONDS = 2.5
LEAD_IN = 0.4  # the curtains close and the camera sets off before the first speech


def overlay():
    band = lambda name, y: {
        "name": name,
        "components": [
            {"type": "RectTransform", "anchorMin": [0, y], "anchorMax": [1, y], "pivot": [0.5, y], "size": [0, 190]},
            {"type": "Image", "sprite": "sprites/ui/fx/solid", "color": "#0b0f1eff", "raycastTarget": False},
        ],
    }
    return {
        "name": "CinematicOverlay",
        "components": [{"type": "Canvas", "mode": "overlay", "sortingOrder": 15},
                       {"type": "RectTransform", "stretch": True}],
        "children": [
            {"name": "Vignette", "components": [
                {"type": "RectTransform", "stretch": True},
                {"type": "Image", "sprite": "sprites/ui/fx/vignette", "raycastTarget": False},
                {"type": "Animator", "controller": "cutscenes/vignette"}]},
            {"name": "Curtains", "components": [
                {"type": "RectTransform", "stretch": True},
                {"type": "Animator", "controller": "cutscenes/curtains"}],
             "children": [band("Top", 1), band("Bottom", 0)]},
        ],
    }


def cutscene(dialog, place, light, zoom, shake):
    end = LEAD_IN + SPEECH_SECONDS * len(dialog["speeches"])
    held = lambda binding, start: {"type": "activation", "binding": binding,
                                   "clips": [{"start": start, "end": end}]}
    tracks = [held("Curtains", 0.1), held("Vignette", 0.2), held("Light", 0.3), held("Look", 0.3),
              {"type": "audio", "name": "CameraWhoosh",
               "clips": [{"start": 0.3, "end": 1.5, "sound": "sounds/common_Whoosh_Sound", "volume": 0.7}]}]
    if shake:
        tracks.append({"type": "activation", "binding": "Rumble",
                       "clips": [{"start": LEAD_IN + 0.6, "end": LEAD_IN + 1.3}]})
    tracks.append({"type": "dialogue", "name": "Dialogue", "clips": [
        {"start": round(LEAD_IN * (i > 0) + SPEECH_SECONDS * i, 2),
         "end": round(LEAD_IN + SPEECH_SECONDS * (i + 1), 2), "name": s["Text"]}
        for i, s in enumerate(dialog["speeches"])]})
    colour, intensity = LIGHTS[light]
    x, y = place
    children = [
        overlay(),
        {"name": "Curtains", "active": False,
         "components": [{"type": "CutsceneCinematicCurtains", "anim": "CinematicOverlay/Curtains"}]},
        {"name": "Vignette", "active": False,
         "components": [{"type": "CutsceneVignetteUI", "anim": "CinematicOverlay/Vignette"}]},
        {"name": "Light", "active": False, "components": [{
            "type": "CutsceneMapLight",
            "startConfig": {"Color": colour, "Intensity": intensity, "Duration": 1.2},
            "endConfig": {"Color": [1, 1, 1, 1], "Intensity": 1, "Duration": 1.0}}]},
        # The camera looks a little below the place, so it stands clear above the speech bubble.
        {"name": "Look", "active": False, "position": [x, round(y - 1.4, 3)],
         "components": [{"type": "CutscenePart"},
                        {"type": "CutsceneCameraAction", "duration": 1.5, "needChangeZoom": True, "zoom": zoom}]},
    ]
    if shake:
        children.append({"name": "Rumble", "active": False, "components": [{"type": "CutsceneCameraShake"}]})
    return {
        "name": "cutscene_" + dialog["name"],
        "components": [
            {"type": "CutsceneView", **({"showTopHudAndTaskIconsOnFinished": False}
                                        if dialog["name"] in KEEP_MAP_BARE else {})},
            {"type": "MapCameraAction", "position": [x, round(y - 1.4, 3)], "duration": 0.8},
            {"type": "TimelinePlayer", "playOnEnable": True, "wrap": "hold", "timeline": {"tracks": tracks}},
            {"type": "DestroyBehaviour", "timer": 0.6},
        ],
        "children": children,
    }


def main():
    dialogs = {d["name"]: d for d in json.load(open(os.path.join(CONTENT, "config", "dialogs.json")))}
    layout = json.load(open(os.path.join(CONTENT, "config", "mapLayout.json")))
    places = {e["TextId"]: e["Position"] for e in layout["Elements"]}
    check = "--check" in sys.argv[1:]
    stale = []
    for name, (element, light, zoom, shake) in TURNS.items():
        text = json.dumps(cutscene(dialogs[name], places[element], light, zoom, shake), indent=1) + "\n"
        path = os.path.join(OUT, f"cutscene_{name}.json")
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in stale:
        print(f"{os.path.relpath(path)} differs from what tools/story/make_cutscenes.py gives", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
