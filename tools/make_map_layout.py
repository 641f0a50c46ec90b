#!/usr/bin/env python3
"""Writes content/config/mapLayout.json from the art's spot sheet (content/sprites/map/spots.json).

Map pixels have y pointing down with the origin top left; the layout is in world units (100 px
each) with y up and the origin at the map's centre. Run from the repository root.
"""
import json
import os

spots = json.load(open("content/sprites/map/spots.json"))
W, H = spots["mapSize"]
P = 100.0


def world(px):
    return [round(px[0] / P - W / P / 2, 3), round(H / P / 2 - px[1] / P, 3)]


def size(key):
    s = spots["sizes"].get(key)
    return [s[0] / P, s[1] / P] if s else [0, 0]


elements = []


def add(text_id, spot, start, sprite="", parent="", folder=False, camera=None, click=None, order=0, size_key=None):
    pos = world(spots["spots"][spot])
    sz = size(size_key or spot)
    e = {"TextId": text_id, "ParentTextId": parent, "SpriteFilename": sprite, "Position": pos,
         "IconPosition": [pos[0], round(pos[1] + sz[1] * 0.55, 3)],
         "EffectPosition": [pos[0], round(pos[1] + sz[1] * 0.2, 3)],
         "TextHintPosition": [pos[0], round(pos[1] + sz[1] * 0.7, 3)],
         "Size": sz, "SortingOrder": order, "IsStartConfig": start, "IsFolder": folder}
    if camera:
        e["CameraConfig"] = camera
    if click:
        e["clickAreaRect"] = click
    elements.append(e)


# Buildings: every level is an element at the building's spot; the wrecked level stands at start.
for b, levels in [("jetty", ["01"]), ("harbouroffice", ["01"]), ("boatyard", ["01"]), ("market", ["01"]),
                  ("storehouse", ["01", "02"]), ("weavinghut", ["01"]), ("lighthouse", ["01", "02"]),
                  ("juicestand", ["01", "02", "03"]), ("cardtable", ["01", "02"]),
                  ("idolMoko", ["01", "02", "03"]), ("idolRua", ["01", "02", "03"])]:
    working = b in ("juicestand", "cardtable", "idolMoko", "idolRua")
    add(f"{b}_wrecked", b, not working)
    for i, lv in enumerate(levels):
        cam = {"Enabled": True, "NeedChangePos": True, "Position": world(spots["spots"][b]), "Duration": 0.8,
               "NeedChangeZoom": lv == "02", "Zoom": 1.4}
        add(f"{b}_{lv}", b, working and i == 0, camera=cam)

# The polished lighthouse lens is seen closer from where the camera stands; the market's opening
# day cuts straight to it.
for e in elements:
    if e["TextId"] == "lighthouse_02":
        e["CameraConfig"].update({"NeedChangePos": False, "NeedChangeZoom": True, "Zoom": 1.3, "Duration": 1.0})
    if e["TextId"] == "market_01":
        e["CameraConfig"]["Duration"] = 0

# The card table takes taps on its whole cloth, not only the drawn sprite's box.
for e in elements:
    if e["TextId"].startswith("cardtable_"):
        x, y = e["Position"]
        e["useClickAreaRect"] = True
        e["clickAreaRect"] = [round(x - 2.2, 3), round(y - 2.0, 3), 4.4, 4.0]

# Folders: the plaza groups its furniture; the torches sit in a nested folder; the lantern row
# along the road is not part of the first map and appears with its task.
add("plaza", "plaza", True, folder=True)
add("plazatorches", "plaza", True, parent="plaza", folder=True)
add("roadlanterns", "lanternpost1", False, folder=True)

decorations = [
    ("bench_wrecked", "bench", True, "bench_wrecked", "plaza"), ("bench_01", "bench", False, "bench_01", "plaza"),
    ("signpost_wrecked", "signpost", True, "signpost_wrecked", "plaza"),
    ("signpost_01", "signpost", False, "signpost_01", "plaza"),
    ("tikitorch1", "tikitorch1", True, "tikitorch_01", "plazatorches"),
    ("tikitorch2", "tikitorch2", True, "tikitorch_01", "plazatorches"),
    ("lanternpost1", "lanternpost1", False, "lanternpost_01", "roadlanterns"),
    ("lanternpost2", "lanternpost2", False, "lanternpost_01", "roadlanterns"),
    ("well_wrecked", "well", True, "well_wrecked", ""), ("well_01", "well", False, "well_01", ""),
    ("fence_wrecked", "fence", True, "fence_wrecked", ""), ("fence_01", "fence", False, "fence_01", ""),
    ("workbench_wrecked", "workbench", True, "workbench_wrecked", ""),
    ("workbench_01", "workbench", False, "workbench_01", ""),
    ("palm1", "palm1", True, "palm_01", ""), ("palm2", "palm2", True, "palm_01", ""),
    ("sanddrift1", "sanddrift1", True, "sanddrift_01", ""), ("sanddrift2", "sanddrift2", True, "sanddrift_01", ""),
    ("hammock", "hammock", True, "hammock_01", ""), ("flowerbed", "flowerbed", True, "flowerbed_wrecked", ""),
    ("beachumbrella", "beachumbrella", True, "beachumbrella_01", ""), ("buoy", "buoy", True, "buoy_01", ""),
    ("rowboat", "rowboat", True, "rowboat_01", ""), ("fruittree", "fruittree", True, "fruittree_01", ""),
    ("crates", "crates", True, "crates_01", ""), ("nets", "nets", True, "nets_wrecked", ""),
    ("clothesline", "clothesline", True, "clothesline_wrecked", ""), ("garland", "garland", False, "garland_01", ""),
    ("firepit", "firepit", True, "firepit_wrecked", ""), ("gardenbeds", "gardenbeds", True, "gardenbed_wrecked", ""),
    ("sandfortress", "sandfortress", True, "sandfortress_01", ""), ("boatbeach", "boatbeach", True, "boat_01", ""),
    ("flagpole", "flagpole", True, "flagpole_wrecked", ""),
]
for text_id, spot, start, sprite, parent in decorations:
    add(text_id, spot, start, sprite=sprite, parent=parent)

# The story's own elements: what its tasks add and remove. An element that replaces another one
# at the same spot is a level of a building hierarchy (see buildings.json), so it takes its
# place; the ones that go (wrecks, dunes, rocks) stand at start.
story = [
    ("beach_01", "beachumbrella", False, "decorations/beachumbrella_01"),
    ("pier_01", "jetty", False, ""), ("pier_02", "jetty", False, ""),
    ("workshop_01", "workbench", False, "decorations/workbench_01"),
    ("nets_01", "nets", False, "decorations/nets_01"),
    ("wreck_01", "rowboat", True, "decorations/boat_wrecked"),
    ("wreck_02", "crates", True, "decorations/crates_wrecked"),
    ("wreck_03", "sanddrift2", True, "decorations/sanddrift_wrecked"),
    ("boat_01", "boatbeach", False, "decorations/boat_01"), ("boat_02", "boatbeach", False, "decorations/boat_02"),
    ("ropes_01", "fence", False, "decorations/fence_01"), ("rack_01", "well", False, "decorations/well_01"),
    ("yard_01", "boatyard", False, "buildings/boatyard_01"), ("slip_01", "boatyard", False, "buildings/boatyard_01"),
    ("storehouse_03", "storehouse", False, "buildings/storehouse_02"),
    ("catamaran_01", "rowboat", False, "decorations/boat_03"), ("catamaran_02", "rowboat", False, "decorations/boat_03"),
    ("flag_01", "flagpole", False, "decorations/flagpole_01"),
    ("dune_01", "sanddrift1", True, "decorations/sanddrift_01"),
    ("stall_01", "crates", False, "buildings/juicestand_02"),
    ("garden_01", "gardenbeds", False, "decorations/gardenbed_01"),
    ("palms_01", "palm2", False, "decorations/palm_01"),
    ("baskets_01", "firepit", False, "decorations/firepit_01"),
    ("fortress_01", "sandfortress", False, "decorations/sandfortress_01"),
    ("hut_01", "weavinghut", False, "buildings/weavinghut_01"),
    ("loom_01", "signpost", False, "decorations/signpost_01"),
    ("sails_01", "bench", False, "decorations/bench_01"),
    ("clothes_01", "clothesline", False, "decorations/clothesline_01"),
    ("rocks_01", "hammock", True, "decorations/hammock_wrecked"),
    ("garland_01", "garland", False, "decorations/garland_01"),
    ("flowers_01", "flowerbed", False, "decorations/flowerbed_01"),
]
gone = {"beachumbrella", "rowboat", "crates", "sanddrift1", "sanddrift2", "boatbeach", "hammock", "garland"}
elements[:] = [e for e in elements if e["TextId"] not in gone]
for e in elements:
    if e["TextId"] == "palm2":
        e["SpriteFilename"] = "palm_wrecked"
    if e["TextId"] == "sandfortress":
        e["SpriteFilename"] = "sandfortress_wrecked"
for text_id, spot, start, sprite in story:
    add(text_id, spot, start, sprite=sprite)

# A lock sign floats over each part of the island whose chapter has not begun; the chapter's first
# task takes it away.
for chapter, spot in (("2", "market"), ("3", "weavinghut"), ("4", "lighthouse")):
    add(f"lock_chapter{chapter}", spot, True)
    lock = elements[-1]
    lock["Position"] = [lock["Position"][0], round(lock["Position"][1] + 1.6, 3)]
    lock["Size"] = [0, 0]

# Every story task waits at a place of the map named like the task: the place of the first
# element it changes (its marker stands over it).
by_id = {e["TextId"]: e for e in elements}
for task in json.load(open("content/config/tasks.json")):
    name = task["name"]
    if not name.startswith("task_") or task.get("iconTextID") == "autocomplete" or not task.get("MapElements"):
        continue
    first = task["MapElements"][0]["data"].split(": ")[1]
    at = by_id.get(first)
    if not at or name in by_id:
        continue
    e = {"TextId": name, "ParentTextId": "", "SpriteFilename": "", "Position": at["Position"],
         "IconPosition": at["IconPosition"], "EffectPosition": at["EffectPosition"],
         "TextHintPosition": at["TextHintPosition"], "Size": [0, 0], "SortingOrder": 0, "IsStartConfig": False,
         "IsFolder": True}
    elements.append(e)
    by_id[name] = e

# When a story task is bought the camera goes to what it changes, so the player sees it change
# clear of the HUD above and the panel below; where the marker of a task it opens fits in the same
# view, the view takes that in too. What lies by the map's edge, where the camera cannot centre
# it, is seen closer. The chapter locks a task takes away are left out: the chapter's own screen
# shows the new part of the island; a task whose closing dialogue's cutscene looks at the place
# leaves the camera to it.
VIEW_HALF = (540 / 960 * 9.6, 9.6)  # the map camera's view at zoom 1, in world units
CLEAR_TOP, CLEAR_BOTTOM, CLEAR_SIDE = 2.0, 2.5, 0.2  # covered by the HUD, the bottom panel; a margin
CLOSER = 1.4
MARKER_HALF = 0.7
BORDER = (W / P / 2, H / P / 2)
tasks = json.load(open("content/config/tasks.json"))


def changed(task):
    return [m["data"].split(": ")[1] for m in task.get("MapElements") or []]


def box(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return [min(xs), min(ys), max(xs), max(ys)]


def camera_at(b, zoom):
    # The middle of the clear band over the box, kept where the camera's border lets it stand.
    hx, hy = VIEW_HALF[0] / zoom, VIEW_HALF[1] / zoom
    x = (b[0] + b[2]) / 2
    y = (b[1] + b[3]) / 2 + (CLEAR_TOP - CLEAR_BOTTOM) / zoom / 2
    x = max(-BORDER[0] + hx, min(BORDER[0] - hx, x))
    y = max(-BORDER[1] + hy, min(BORDER[1] - hy, y))
    return [round(x, 3), round(y, 3)]


def shows(b, zoom):
    x, y = camera_at(b, zoom)
    hx, hy = VIEW_HALF[0] / zoom - CLEAR_SIDE, VIEW_HALF[1] / zoom
    return (b[0] >= x - hx and b[2] <= x + hx and b[1] >= y - hy + CLEAR_BOTTOM / zoom and
            b[3] <= y + hy - CLEAR_TOP / zoom)


def extent(e):
    hx, hy = e["Size"][0] / 2, e["Size"][1] / 2
    x, y = e["Position"]
    return [[x - hx, y - hy], [x + hx, y + hy]]


def cutscene_rest(dialog):
    # Where the camera comes to rest when the dialogue's cutscene moves it, and the zoom it rests at.
    path = f"content/templates/cutscenes/cutscene_{dialog}.json"
    if not dialog or not os.path.exists(path):
        return None
    rest = None
    for c in json.load(open(path)).get("components", []):
        if (c.get("type") != "MapCameraAction" or not c.get("enabled", True) or not c.get("needChangePos", True) or
                "position" not in c):
            continue
        rest = (c["position"], c.get("zoom", 1.0) if c.get("needChangeZoom") else 1.0)
    return rest


def cutscene_shows(dialog, ids):
    # A closing cutscene that leaves the camera over the changed place shows the change itself.
    rest = cutscene_rest(dialog)
    if not rest or not ids:
        return False
    (x, y), zoom = rest
    hx, hy = VIEW_HALF[0] / zoom, VIEW_HALF[1] / zoom
    return all(abs(by_id[i]["Position"][0] - x) <= hx and abs(by_id[i]["Position"][1] - y) <= hy for i in ids)


for task in tasks:
    name = task["name"]
    place = by_id.get(name)
    if not place or place.get("CameraConfig"):
        continue
    ids = [i for i in changed(task) if i in by_id and not i.startswith("lock_")]
    if not ids or cutscene_shows(task.get("dialogEndTextID", ""), ids):
        continue
    # The building's own step says how it is best seen (closer, or in a cut): the new level's.
    own = next((by_id[i]["CameraConfig"] for i in reversed(ids) if by_id[i].get("CameraConfig")), None)
    step = dict(own) if own else {"Enabled": True, "Duration": 0.8, "NeedChangeZoom": False, "Zoom": 1.0}
    zoom = step["Zoom"] if step.get("NeedChangeZoom") else 1.0
    view = box([p for i in ids for p in extent(by_id[i])])
    if not shows(view, zoom) and shows(view, CLOSER):
        step.update({"NeedChangeZoom": True, "Zoom": CLOSER})
        zoom = CLOSER
    for later in tasks:
        if name in later.get("requiredCompletedTasks", []) and later["name"] in by_id:
            icon = by_id[later["name"]]["IconPosition"]
            wider = box([[view[0], view[1]], [view[2], view[3]],
                         [icon[0] - MARKER_HALF, icon[1] - MARKER_HALF], [icon[0] + MARKER_HALF, icon[1] + MARKER_HALF]])
            if shows(wider, zoom):
                view = wider
    step.update({"Enabled": True, "NeedChangePos": True, "Position": camera_at(view, zoom)})
    place["CameraConfig"] = step
    if not shows(view, zoom):
        # The jetty reaches into the sea at the map's foot: its tip stays under the bottom panel.
        print(f"make_map_layout: {name}'s change reaches past where the camera can show it")


layout = {
    "Version": 1,
    "BorderLeftBottom": [-W / P / 2, -H / P / 2],
    "BorderRightTop": [W / P / 2, H / P / 2],
    "ChunkSize": [spots["chunkSize"][0] / P, spots["chunkSize"][1] / P],
    # One flattened picture per chunk (tools/art/map_chunks.py): sea, shore, ground, paths, plants.
    "ChunkLayers": ["chunk"],
    "CameraStart": world(spots["spots"]["plaza"]),
    "Elements": elements,
}
with open("content/config/mapLayout.json", "w") as f:
    json.dump(layout, f, indent=1)
    f.write("\n")
