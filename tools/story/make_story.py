#!/usr/bin/env python3
"""Writes the story's tasks, orders, chapters and their tables into content/config/.

Run from the repository root: python3 tools/story/make_story.py
The files it writes are committed; edit the tables below and run it again. With --check it writes
nothing and fails when a committed file differs from what the tables give (a hand edit to move here).
"""
import json
import os
import sys

CONFIG = os.path.join(os.path.dirname(__file__), "..", "..", "content", "config")

# Story tasks per chapter: (name, cost, map change, reward, start dialogue, end dialogue)
# A map change is one "+dm: id"-style line or a tuple of them, applied in order ("d" the saved row,
# "m" what the map shows; a change of the map alone needs its row's twin, or a restart undoes it).
# A new level of a building first drops the old level's saved row ("-d"), so the building counts
# at its new level.
# A reward is ("ENERGY"|"GEMS"|"COINS", amount), or a chip put into the pocket ("chip", name).
# A row may end with its task's number, for a task added later into the middle of its chapter:
# names already in saves keep their numbers, and each row still requires the row above it.
CHAPTERS = [
    ("chapter1", 0, [
        ("clear the sand", 20, "+dm: beach_01", ("ENERGY", 5), "dialog_0", ""),
        ("lay the first planks", 20, "+dm: pier_01", ("chip", "energy_01"), "", ""),
        ("mend the workbench roof", 25, "+dm: workshop_01", ("GEMS", 5), "", ""),
        ("rebuild the jetty", 25, "+dm: pier_02", ("COINS", 10), "", "dialog_jetty"),
        ("hang the nets", 25, "+dm: nets_01", ("chip", "fruitbasket_04"), "", ""),
        # The crates' row goes with the purchase; the map lets them go when the queue reaches it.
        ("dig out Tavi's crates", 30, ("-d: wreck_01", "-m: wreck_01"), ("COINS", 10), "", ""),
        ("patch the rowing boat", 30, "+dm: boat_01", ("chip", "totem_01"), "", ""),
        ("stack the rope coils", 30, "+dm: ropes_01", ("GEMS", 5), "", ""),
        ("tidy the boatyard", 35, "+dm: yard_01", ("COINS", 10), "", ""),
        ("find the buried stone", 35, "+dm: idolMoko_01", ("chip", "chest_01"), "", "dialog_fabricator"),
        ("clear the palms", 35, "-dm: wreck_02", ("COINS", 10), "", ""),
        ("build a fish rack", 40, "+dm: rack_01", ("chip", "mirror_01"), "", ""),
        ("paint the hull", 40, "+dm: boat_02", ("COINS", 10), "", ""),
        ("lay the slipway", 40, "+dm: slip_01", ("COINS", 10), "", ""),
        ("raise the storehouse walls", 45, ("-d: storehouse_wrecked", "+dm: storehouse_01"), None, "", ""),
        ("roof the storehouse", 50, ("-d: storehouse_01", "+dm: storehouse_02"), ("GEMS", 5), "", "_dialog_05"),
        ("float the catamaran", 55, "+dm: catamaran_01", ("COINS", 10), "", ""),
        ("hoist the admiral's flag", 60, "+dm: flag_01", ("chip", "trolley_04"), "", "dialog_admiral"),
    ]),
    ("chapter2", 0, [
        ("dig out the trolley", 60, ("-dm: dune_01", "-dm: lock_chapter2"), ("COINS", 10), "dialog_lulu", ""),
        ("set up the first stall", 65, "+dm: stall_01", ("chip", "sundial_01"), "", ""),
        ("sweep the quay", 70, "-dm: wreck_03", ("GEMS", 8), "", ""),
        ("plant the garden beds", 75, "+dm: garden_01", ("chip", "gardenbed_04"), "", ""),
        # task_2_006 was half of the old storehouse pair; its name stays free.
        ("set a bigger card table", 75, ("-d: cardtable_01", "+dm: cardtable_02"), ("GEMS", 8), "", ""),
        None,
        ("fill the storehouse shelves", 80, ("-d: storehouse_02", "+dm: storehouse_03"), ("COINS", 10), "", ""),
        # The cooler keeps four ice creams cold for two hours, then leaves a big one behind.
        ("replant the palms", 85, "+dm: palms_01", ("chip", "boxcooler_01"), "", ""),
        ("weave the fruit baskets", 90, "+dm: baskets_01", ("COINS", 10), "", ""),
        ("build Bo's sand fortress", 100, "+dm: fortress_01", ("COINS", 10), "", "dialog_fortress"),
        ("open market day", 120, "+dm: market_01", ("GEMS", 6), "", "dialog_moko"),
    ]),
    ("chapter3", 0, [
        ("roof the weaving hut", 90, ("+dm: hut_01", "-dm: lock_chapter3"), ("ENERGY", 10), "dialog_sefa", ""),
        ("build the loom", 100, "+dm: loom_01", ("ENERGY", 15), "", ""),
        ("sew the sails", 110, "+dm: sails_01", ("GEMS", 5), "", ""),
        ("stitch festival clothes", 120, "+dm: clothes_01", ("ENERGY", 20), "", ""),
        ("plant Sefa's dye flowers", 130, "+dm: flowers_01", ("GEMS", 5), "", "", 6),
        ("free Rua from the rocks", 140, "-dm: rocks_01", ("GEMS", 8), "", "dialog_rua", 5),
    ]),
    ("chapter4", 0, [
        ("hang the garlands", 110, ("+dm: garland_01", "-dm: lock_chapter4"), ("ENERGY", 25), "dialog_festival", ""),
        ("relight the lighthouse", 120, "+dm: lighthouse_01", ("ENERGY", 35), "", ""),
        ("deck the festival catamaran", 130, "+dm: catamaran_02", ("GEMS", 20), "", ""),
        ("reopen the harbour office", 140, ("-d: harbouroffice_wrecked", "+dm: harbouroffice_01"), ("ENERGY", 30),
         "", "", 5),
        # The new lens is shown by the dialogue's own cutscene, so its row alone changes here.
        ("polish the lighthouse lens", 150, ("-d: lighthouse_01", "+d: lighthouse_02"), ("GEMS", 35), "",
         "dialog_lighthouse", 6),
        ("open the boatyard", 160, "+dm: boatyard_01", ("ENERGY", 10), "", "dialog_end", 4),
    ]),
]

# What orders may ask for once a chapter is open: chips the player's generators make by then.
ORDER_CHIPS = {
    1: ["ropes_02", "catamaran_02", "fishingtackle_02", "ropes_03", "catamaran_03", "fishingtackle_03",
        "ropes_04", "catamaran_04", "ropes_01", "catamaran_01"],
    2: ["fabrics_02", "coloredthreads_02", "clothes_02", "sandcastles_02", "fabrics_03", "ropes_04",
        "coloredthreads_03", "clothes_03", "sandcastles_03", "catamaran_05"],
    3: ["fruitbasket_02", "fruitbasket_03", "fabrics_04", "clothes_04", "coloredthreads_04", "fruitbasket_04",
        "fishingtackle_04", "catamaran_05", "ropes_05", "fabrics_05"],
    4: ["fruitbasket_05", "clothes_05", "coloredthreads_05", "catamaran_06", "ropes_05", "fishingtackle_05",
        "fabrics_05", "sandcastles_04", "fruitbasket_04", "clothes_04"],
}
ORDERS_PER_CHAPTER = {1: 60, 2: 85, 3: 100, 4: 100}  # 345 in all
# The orders after which they pay energy back, and then more: the first a dozen orders into chapter
# two, so the bar the player brings from chapter one runs out within the first hour; the second about
# where chapter three ends.
ENERGY_STEPS = (44, 95)
# The orders that offer the double-coins advert: a quarter of an hour or more from the other offers
# and the refills in the story played through.
DOUBLE_COINS_ORDERS = (5, 70, 105)
# An order's coins by the level of the hardest chip it asks for (plus 4 per extra chip): a chip
# takes twice the taps of the level below, so the top levels pay more than their number.
LEVEL_COINS = {1: 7, 2: 14, 3: 21, 4: 28, 5: 45, 6: 66}
CHARACTER_SETS = {
    1: ("taskgivers_harbour", ["taskgiver_tavi", "taskgiver_mira", "taskgiver_bo", "taskgiver_crumb"]),
    2: ("taskgivers_market", ["taskgiver_lulu", "taskgiver_bo", "taskgiver_tavi", "taskgiver_crumb"]),
    3: ("taskgivers_weavers", ["taskgiver_sefa", "taskgiver_lulu", "taskgiver_mira", "taskgiver_bo"]),
    4: ("taskgivers_festival", ["taskgiver_tavi", "taskgiver_lulu", "taskgiver_sefa", "taskgiver_crumb",
                                "taskgiver_mira", "taskgiver_bo"]),
}


GERMAN = {
    "clear the sand": "Sand wegräumen", "lay the first planks": "Erste Planken legen",
    "mend the workbench roof": "Werkbankdach flicken", "rebuild the jetty": "Steg neu bauen",
    "hang the nets": "Netze aufhängen", "dig out Tavi's crates": "Tavis Kisten ausgraben",
    "patch the rowing boat": "Ruderboot flicken", "stack the rope coils": "Seilrollen stapeln",
    "tidy the boatyard": "Werft aufräumen", "find the buried stone": "Den vergrabenen Stein finden",
    "clear the palms": "Palmen freiräumen", "build a fish rack": "Fischgestell bauen",
    "paint the hull": "Rumpf streichen", "lay the slipway": "Helling anlegen",
    "raise the storehouse walls": "Lagerhauswände hochziehen", "roof the storehouse": "Lagerhaus decken",
    "float the catamaran": "Katamaran zu Wasser lassen", "hoist the admiral's flag": "Admiralsflagge hissen",
    "dig out the trolley": "Karren ausgraben", "set up the first stall": "Ersten Stand aufbauen",
    "sweep the quay": "Kai fegen", "plant the garden beds": "Gartenbeete pflanzen",
    "set a bigger card table": "Einen größeren Kartentisch aufstellen",
    "fill the storehouse shelves": "Lagerregale füllen", "replant the palms": "Palmen neu pflanzen",
    "weave the fruit baskets": "Obstkörbe flechten", "build Bo's sand fortress": "Bos Sandfestung bauen",
    "open market day": "Markttag eröffnen", "roof the weaving hut": "Webhütte decken",
    "build the loom": "Webstuhl bauen", "sew the sails": "Segel nähen",
    "stitch festival clothes": "Festkleider nähen", "free Rua from the rocks": "Rua aus den Felsen befreien",
    "hang the garlands": "Girlanden aufhängen", "relight the lighthouse": "Leuchtturm neu entzünden",
    "deck the festival catamaran": "Festkatamaran schmücken", "open the boatyard": "Die Werft eröffnen",
    "plant Sefa's dye flowers": "Sefas Färberblumen pflanzen",
    "reopen the harbour office": "Das Hafenbüro wieder öffnen",
    "polish the lighthouse lens": "Die Leuchtturmlinse polieren",
}
TEXTS = os.path.join(os.path.dirname(__file__), "..", "..", "content", "texts")



# The chips a finished chapter puts into the pocket (no more than the finished screen's three places).
CHAPTER_REWARDS = {1: ["ropes_02", "gardenbed_02"], 2: ["trolley_02", "coconutpalm_02"], 3: ["ropes_03"],
                   4: ["gardenbed_03", "ropes_03", "trolley_03"]}
# The camera step a chapter's start screen runs on the map when it closes.
CHAPTER_CAMERA_STEPS = {1: {"Enabled": True, "Duration": 1.2, "NeedChangeZoom": True, "NeedChangePos": False,
                            "Zoom": 1.15, "Ease": "inOutQuad"}}

def write_texts(tasks_titles):
    for language, translate in (("English", lambda t: t[0].upper() + t[1:]), ("German", lambda t: GERMAN[t])):
        path = os.path.join(TEXTS, language + ".json")
        with open(path, encoding="utf-8") as f:
            texts = json.load(f)
        for name, title in tasks_titles:
            texts[name + "_name"] = translate(title)
        put(path, json.dumps(texts, indent=2, ensure_ascii=False) + "\n")


def level(chip):
    return int(chip.rsplit("_", 1)[1])


TITLES = []



# Story tasks whose completion the map celebrates with a floating word, and its sound.
MAP_TEXT_HINTS = {
    "task_1_002": ("DONEMAP", "DONE"),
    "task_1_005": ("GREATMAP", "GREAT"),
    "task_1_008": ("YUMMYMAP", "YUMMY"),
    "task_1_011": ("CURIOUSMAP", "CURIOUS"),
    "task_2_003": ("YUMMYMAP", "YUMMY"),
    "task_2_006": ("GREATMAP", "GREAT"),
    "task_3_004": ("CURIOUSMAP", "CURIOUS"),
    "task_4_005": ("DONEMAP", "DONE"),
}

# Tasks that carry on the work at a building an earlier task changed: the marker stands among that
# building's icons, on the level the earlier task put there.
RELATED_ELEMENTS = {"task_1_004": "pier_01"}

# An object a task puts on the map while it waits (a template under content/templates/), and how
# far its marker rises to stand clear of it.
ON_MAP_OBJECTS = {"task_1_002": ("map/task_objects/plank_stack", [0, 0.45, 0])}

# Chips that float over a new story task's marker, for a look at what the place will need.
TASK_PROPS = {"task_1_002": ["ropes_02", "workplace_02"]}

# The regular bubble rule each task switches on when done: a bubble every 12th merge once the fish
# rack stands, every 7th from the second chapter on.
BUBBLE_RULES = {"task_1_012": "bubblerules_01", "task_2_001": "bubblerules_02"}

# An order's chip that comes once in a bubble of its own (the bubble's first showing), with its chance in percent.
FORCED_BUBBLES = {"order_0003": ("catamaran_02", 40)}


# Tasks that open side by side: the row's own prerequisites in place of the row above it.
# The palms and the baskets both open with the full storehouse, and the fortress waits for both,
# so the task bar and the map meet two new tasks at once.
REQUIRES = {
    "task_2_009": ["task_2_007"],
    "task_2_010": ["task_2_008", "task_2_009"],
}


def story_tasks():
    tasks, chapters, gates = [], [], {}
    previous = None
    for number, (chapter, energy, rows) in enumerate(CHAPTERS, start=1):
        names = []
        for i, row in enumerate(rows, start=1):
            if row is None:
                continue
            title, cost, change, reward, start, end = row[:6]
            name = f"task_{number}_{(row[6] if len(row) > 6 else i):03d}"
            changes = change if isinstance(change, tuple) else (change,)
            # The marker's glyph: an arrow for a new level, a hammer for clearing away, else a star.
            first = changes[0]
            new_level = any(c.startswith("-d:") for c in changes) and any(c.startswith("+") for c in changes)
            glyph = "upgrade" if new_level else "hummer" if first.startswith("-") else "star"
            task = {"name": name}
            if name in TASK_PROPS:
                task["collectTargets"] = [{"chipTextID": c, "amount": 1} for c in TASK_PROPS[name]]
            task.update({"costCoins": cost, "iconTextID": glyph,
                    "requiredCompletedTasks": REQUIRES.get(name, [previous] if previous else []),
                    "MapElements": [map_change(c) for c in changes],
                    "dialogStartTextID": start, "dialogEndTextID": end,
                    # A story task's giver comes from its chapter's islanders, as an order's does.
                    "orderCharactersTextID": CHARACTER_SETS[number][0],
                    "characterIconTextID": CHARACTER_SETS[number][1][0].replace("taskgiver_", "")})
            if reward and reward[0] != "chip":
                task["rewardResource"] = {"resource": reward[0], "amount": reward[1]}
            if name == "task_1_003":
                task["capacityEnergyAddition"] = 10
            if name in BUBBLE_RULES:
                task["bubbleLogicTextID"] = BUBBLE_RULES[name]
            if name in ON_MAP_OBJECTS:
                task["onMapTemplate"], task["iconOffset"] = ON_MAP_OBJECTS[name]
            if name in RELATED_ELEMENTS:
                task["relatedElement"] = RELATED_ELEMENTS[name]
            if name in MAP_TEXT_HINTS:
                task["TextHintMessageType"], task["TaskTextHintSoundType"] = MAP_TEXT_HINTS[name]
            if name == "task_1_002":
                task["ZoomOutAfterComplete"] = False
            # The camera lingers on the finished place before pulling back.
            task["delayBeforeZoomOut"] = 0.8
            if reward and reward[0] == "chip":
                task["reward1"] = reward[1]
            assert all(t["name"] != name for t in tasks), f"{name} is named twice"
            tasks.append(task)
            TITLES.append((name, title))
            names.append(name)
            previous = name
        chapter_record = {"name": chapter, "TasksTextID": names, "EnergyReward": energy,
                          "RewardsTextID": CHAPTER_REWARDS[number], "_chapterNumber": number}
        if number in CHAPTER_CAMERA_STEPS:
            chapter_record["MapCameraConfig"] = CHAPTER_CAMERA_STEPS[number]
        chapters.append(chapter_record)
        gates[number] = names[0]
    return tasks, chapters, gates


def orders(gates):
    out = []
    n = 0
    for chapter in range(1, 5):
        pool = ORDER_CHIPS[chapter]
        for k in range(ORDERS_PER_CHAPTER[chapter]):
            n += 1
            count = 1 + (k % 3 == 2) + (k % 7 == 6)
            targets = []
            for j in range(count):
                chip = pool[(k * 3 + j * 5) % len(pool)]
                if chip not in targets:
                    targets.append(chip)
            top = max(level(c) for c in targets)
            collect = [{"chipTextID": c, "amount": 1} for c in targets]
            name = f"order_{n:04d}"
            if name in FORCED_BUBBLES:
                chip, chance = FORCED_BUBBLES[name]
                target = next(t for t in collect if t["chipTextID"] == chip)
                target.update({"forcedBubbleChipTextId": chip, "forcedBubbleProbability": chance})
            order = {"name": name,
                     "collectTargets": collect,
                     "rewardCoins": LEVEL_COINS[top] + 4 * (len(targets) - 1),
                     "requiredCompletedTasks": [gates[chapter]],
                     "orderCharactersTextID": CHARACTER_SETS[chapter][0],
                     "characterIconTextID": CHARACTER_SETS[chapter][1][0]}
            # Orders open one after another: the further down the line, the higher the chips they ask
            # for and the more taps those take, so the more energy an order pays back.
            # Chapter one's own orders pay none: its energy is the bar the player starts with.
            if ENERGY_STEPS[0] < n <= ENERGY_STEPS[1]:
                order["reward1"] = "energy_02" if n % 4 == 0 else "energy_01"
            elif n > ENERGY_STEPS[1]:
                order["reward1"] = "energy_03" if n % 4 == 0 else "energy_02"
            # The double-coins advert comes now and then, well apart from the story's other offers
            # (the request to rate the game, the starter pack's reminder two hours after it was
            # declined, the piggy bank filling up, the refills when the bar runs empty), then every
            # twentieth order after the story. The tutorial unlocks adverts after order_0005: only a
            # player who skipped it meets that one.
            if n in DOUBLE_COINS_ORDERS or (n > DOUBLE_COINS_ORDERS[-1] and (n - DOUBLE_COINS_ORDERS[-1]) % 20 == 0):
                order["adsDoubleEnable"] = True
            out.append(order)
    return out


def time_orders(gates):
    cycle = []
    for i, (chip, merges) in enumerate([("ropes_03", 10), ("catamaran_03", 12), ("fishingtackle_03", 15)], 1):
        cycle.append({"name": f"timeorder_1_{i:02d}", "_isTimeOrder": True, "duration": 1800, "mergeCount": merges,
                      "collectTargets": [{"chipTextID": chip, "amount": 1}], "rewardArtifacts": 1,
                      "reward1": "energy_01",
                      # The first one waits for the idol its artifacts are for.
                      "requiredCompletedTasks": ["task_1_010"] if i == 1 else [],
                      "orderCharactersTextID": CHARACTER_SETS[1][0], "characterIconTextID": "taskgiver_tavi"})
    second = []
    for i, (chip, merges) in enumerate([("clothes_03", 30), ("fabrics_03", 30), ("coloredthreads_03", 36)], 1):
        second.append({"name": f"timeorder_2_{i:02d}", "_isTimeOrder": True, "duration": 2400, "mergeCount": merges,
                       "collectTargets": [{"chipTextID": chip, "amount": 1}], "rewardArtifacts": 2,
                       "reward1": "energy_02",
                       "requiredCompletedTasks": [gates[2]] if i == 1 else [],
                       "orderCharactersTextID": CHARACTER_SETS[2][0], "characterIconTextID": "taskgiver_lulu"})
    cycles = [{"name": "TimeOrderCyclesConfig", "timeOrderCyclesList": [
        {"ordersInCycle": [t["name"] for t in cycle], "requiredChapter": "chapter1"},
        {"ordersInCycle": [t["name"] for t in second], "requiredChapter": "chapter2"}],
        "firstTimeOrder": cycle[0]["name"]}]
    return cycle + second, cycles


OUTPUT = {}  # path -> the text the tables give


def put(path, text):
    OUTPUT[os.path.normpath(path)] = text


def write(name, records):
    put(os.path.join(CONFIG, name), json.dumps(records, indent=1, ensure_ascii=False) + "\n")


def map_change(change):
    """One map change of a task. What the player sees change (a "dm" change) pops in or shrinks
    away with its clip and sound; a change of the saved rows alone ("d") has nothing to show."""
    on_map = "m" in change.split(":")[0]
    element = {"data": change, "playBuildingEffect": change.startswith("+") and on_map}
    if on_map and change.startswith("+"):
        element.update({"AnimationTextId": "show", "Sound": "common_AddBuilding_Sound"})
    elif on_map:
        element.update({"AnimationTextId": "hide", "Sound": "common_Building_Sound"})
    return element


def flush(check):
    stale = []
    for path, text in OUTPUT.items():
        with open(path, encoding="utf-8") as f:
            same = f.read() == text
        if check:
            if not same:
                stale.append(path)
        elif not same:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for path in stale:
        print(f"{os.path.relpath(path)} differs from what tools/story/make_story.py gives", file=sys.stderr)
    return 1 if stale else 0


def main():
    tasks, chapters, gates = story_tasks()
    timed, cycles = time_orders(gates)
    all_orders = orders(gates)
    write("tasks.json", tasks + all_orders + timed)
    write_texts(TITLES)
    write("chapters.json", chapters)
    write("timeOrderCycles.json", cycles)
    # Every count of completed orders is listed, with slack for repeated time orders.
    table = [{"ordersComplete": c, "ordersAvailable": 2 if c < 2 else 3} for c in range(0, len(all_orders) + 100)]
    write("ordersAvailable.json", [{"name": "OrdersAvailableConfig", "ordersAvailableList": table}])
    write("orderCharacters.json", [{"name": n, "Characters": c} for n, c in CHARACTER_SETS.values()])
    # The request to rate the game waits for the third chapter's fourth task: well past a new
    # player's first hour, and clear of the starter pack and the piggy bank's minimum.
    write("rateUs.json", [{"name": "RateUsConfig", "tasksToShowRateUs": ["task_3_004"]}])
    return flush("--check" in sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
