#!/usr/bin/env python3
"""Writes the figure files of assets/figures/: the five singers (player, coach, rival_0,
rival_1, rival_2) and the two effects (score_burst in the play screen, catch_flash at the
catcher). Run it again after changing a figure here; the files are kept in git.

A singer stands on its feet at the origin, y up, about 3 units tall. Its parts, in drawing
order: a root (what the bounces move), the legs, a torso joint at the hips with the arms
hanging from the shoulders and the body, a head joint at the neck with the back hair, the face
and on it the eyes, brows and mouths, then the front hair and what the figure wears on its
head. Joints are parts without a picture, never shown. The pictures come from the figures
atlas, which tools/art_gen draws: the part sizes here are those pictures' sizes in units (200
pixels to a unit there), so a part is never stretched out of shape.

Animations: "idle" (a loop of one second: a sway on two beats, breathing, a blink), "iii",
"ooo", "aaa", "eee" (a sung vowel, 0.35 s: the mouth's shape, a bounce, a gesture), "sad"
(0.6 s, the head hung) and "action" (0.5 s, a hop and a wave). Each ends in the pose it began
in, so the idle that the game queues after it starts without a jump.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(REPO, "assets", "figures")

FIGURES_ATLAS = "generated/figures.atlas.json"
STAGE_ATLAS = "generated/stage.atlas.json"

MOUTHS = {"iii": "mouth_i", "ooo": "mouth_o", "aaa": "mouth_a", "eee": "mouth_e"}
ALL_MOUTHS = ["mouth_rest", "mouth_i", "mouth_o", "mouth_a", "mouth_e", "mouth_sad"]

# Sizes of the shared face pictures (tools/art_gen/face_art.cpp), in units.
EYE = (0.15, 0.2)
EYE_HAPPY = (0.18, 0.12)
BROW = (0.2, 0.08)
MOUTH = (0.36, 0.26)

# Each singer: the sizes of its pictures (tools/art_gen/<figure>_art.cpp) and where its joints
# and parts sit, in units. Positions are relative to the parent: legs to the root, the body and
# the arm joints to the torso joint (at the hips), the head joint to the torso, the hair and the
# face to the head joint, the features to the face.
SINGERS = [
    dict(name="player",
         scale=1.08,
         leg=dict(size=(0.36, 0.72), x=0.16, y=0.35),
         torso_y=0.66,
         body=dict(size=(0.92, 1.04), y=0.46),
         arm=dict(size=(0.26, 0.8), x=0.37, y=0.84, hang=0.3, splay=9, front=False),
         head_y=0.88,
         face=dict(size=(1.04, 0.94), y=0.48),
         hair_back=dict(size=(1.2, 1.16), y=0.6),
         hair_front=dict(size=(1.0, 0.62), y=0.7),
         eyes=dict(x=0.16, y=-0.02), brows=dict(y=0.14, color=(0.85, 0.4, 0.3, 1)), mouth_y=-0.2,
         extras=[],
         bounce=1.0),
    dict(name="coach",
         scale=1.1,
         leg=dict(size=(0.36, 0.8), x=0.18, y=0.39),
         torso_y=0.72,
         body=dict(size=(1.1, 1.1), y=0.52),
         arm=dict(size=(0.28, 0.84), x=0.35, y=0.86, hang=0.32, splay=15, front=False),
         head_y=1.0,
         face=dict(size=(1.0, 0.96), y=0.47),
         hair_back=dict(size=(1.16, 0.8), y=0.47),
         hair_front=dict(size=(0.5, 0.3), y=0.94),
         eyes=dict(x=0.15, y=0.04), brows=dict(y=0.18, color=(0.92, 0.92, 0.96, 1)), mouth_y=-0.25,
         extras=[dict(name="moustache", region="coach_moustache", size=(0.56, 0.2), parent="face",
                      position=(0, -0.15)),
                 dict(name="glasses", region="coach_glasses", size=(0.66, 0.26), parent="face",
                      position=(0, 0.04))],
         bounce=0.7),
    dict(name="rival_0",
         scale=1.08,
         leg=dict(size=(0.36, 0.7), x=0.15, y=0.34),
         torso_y=0.62,
         body=dict(size=(0.84, 0.88), y=0.4),
         arm=dict(size=(0.24, 0.68), x=0.3, y=0.7, hang=0.25, splay=14, front=False),
         head_y=0.78,
         face=dict(size=(1.08, 1.0), y=0.5),
         hair_back=dict(size=(1.22, 1.12), y=0.56),
         hair_front=dict(size=(1.0, 0.44), y=0.7),
         eyes=dict(x=0.17, y=-0.02), brows=dict(y=0.12, color=(0.45, 0.75, 0.25, 1)), mouth_y=-0.21,
         extras=[dict(name="headphones", region="rival_0_headphones", size=(1.24, 0.8), parent="head",
                      position=(0, 0.62))],
         bounce=1.3),
    dict(name="rival_1",
         scale=0.9,
         leg=dict(size=(0.28, 1.1), x=0.12, y=0.54),
         torso_y=0.98,
         body=dict(size=(0.82, 1.2), y=0.5),
         arm=dict(size=(0.22, 0.92), x=0.32, y=0.98, hang=0.37, splay=7, front=False),
         head_y=1.06,
         face=dict(size=(0.86, 1.0), y=0.46),
         hair_back=dict(size=(0.9, 0.7), y=0.64),
         hair_front=dict(size=(0.8, 0.4), y=0.7),
         eyes=dict(x=0.14, y=0.02), brows=dict(y=0.16, color=(0.42, 0.26, 0.52, 1)), mouth_y=-0.2,
         extras=[dict(name="monocle", region="rival_1_monocle", size=(0.24, 0.5), parent="face",
                      position=(0.14, -0.08)),
                 dict(name="hat", region="rival_1_hat", size=(0.9, 0.8), parent="head",
                      position=(0.05, 1.08), rotation=-7)],
         bounce=0.8),
    dict(name="rival_2",
         scale=1.08,
         leg=dict(size=(0.26, 0.6), x=0.12, y=0.29),
         torso_y=0.5,
         body=dict(size=(1.3, 1.3), y=0.52),
         arm=dict(size=(0.22, 0.74), x=0.27, y=1.0, hang=0.28, splay=24, front=True),
         head_y=1.08,
         face=dict(size=(1.0, 0.96), y=0.48),
         hair_back=dict(size=(1.5, 1.2), y=0.5),
         hair_front=dict(size=(0.96, 0.46), y=0.72),
         eyes=dict(x=0.16, y=-0.01), brows=dict(y=0.14, color=(0.3, 0.34, 0.8, 1)), mouth_y=-0.2,
         extras=[],
         bounce=1.0),
]


def key(time, value):
    return {"time": round(time, 4), "value": value}


def track(*pairs):
    return [key(t, v) for t, v in pairs]


def pivot(name, parent, position, rotation=None):
    part = {"name": name}
    if parent:
        part["parent"] = parent
    part["position"] = [round(position[0], 4), round(position[1], 4)]
    if rotation:
        part["rotation"] = rotation
    part["visible"] = False
    return part


def piece(name, parent, position, size, region, atlas=FIGURES_ATLAS, rotation=None, color=None, visible=None):
    part = {"name": name}
    if parent:
        part["parent"] = parent
    part["position"] = [round(position[0], 4), round(position[1], 4)]
    if rotation:
        part["rotation"] = rotation
    part["size"] = [size[0], size[1]]
    if color is not None:
        part["color"] = list(color)
    if visible is not None:
        part["visible"] = visible
    part["sprite"] = {"atlas": atlas, "region": region}
    return part


def singer_parts(s):
    n = s["name"]
    leg, arm, body = s["leg"], s["arm"], s["body"]
    root = pivot("root", None, (0, 0))
    if s.get("scale", 1) != 1:
        root["scale"] = [s["scale"], s["scale"]]
    parts = [root,
             piece("leg_l", "root", (-leg["x"], leg["y"]), leg["size"], n + "_leg"),
             piece("leg_r", "root", (leg["x"], leg["y"]), leg["size"], n + "_leg"),
             pivot("torso", "root", (0, s["torso_y"]))]
    arms = [pivot("arm_l", "torso", (-arm["x"], arm["y"]), -arm["splay"]),
            piece("arm_l_art", "arm_l", (0, -arm["hang"]), arm["size"], n + "_arm"),
            pivot("arm_r", "torso", (arm["x"], arm["y"]), arm["splay"]),
            piece("arm_r_art", "arm_r", (0, -arm["hang"]), arm["size"], n + "_arm")]
    if not arm["front"]:
        parts += arms
    parts.append(piece("body", "torso", (0, body["y"]), body["size"], n + "_body"))
    parts.append(pivot("head", "torso", (0, s["head_y"])))
    parts.append(piece("hair_back", "head", (0, s["hair_back"]["y"]), s["hair_back"]["size"], n + "_hair_back"))
    parts.append(piece("face", "head", (0, s["face"]["y"]), s["face"]["size"], n + "_head"))
    eyes, brows = s["eyes"], s["brows"]
    for side, sign in (("l", -1), ("r", 1)):
        parts.append(piece("eye_" + side, "face", (sign * eyes["x"], eyes["y"]), EYE, "eye"))
        parts.append(piece("eye_happy_" + side, "face", (sign * eyes["x"], eyes["y"] + 0.01), EYE_HAPPY, "eye_happy",
                           visible=False))
        parts.append(piece("brow_" + side, "face", (sign * eyes["x"], brows["y"]), BROW, "brow",
                           color=brows["color"]))
    for mouth in ALL_MOUTHS:
        parts.append(piece(mouth, "face", (0, s["mouth_y"]), MOUTH, mouth, visible=(mouth == "mouth_rest")))
    on_face = [e for e in s["extras"] if e["parent"] == "face"]
    on_head = [e for e in s["extras"] if e["parent"] == "head"]
    for e in on_face:
        parts.append(piece(e["name"], "face", e["position"], e["size"], e["region"], rotation=e.get("rotation")))
    parts.append(piece("hair_front", "head", (0, s["hair_front"]["y"]), s["hair_front"]["size"], n + "_hair_front"))
    for e in on_head:
        parts.append(piece(e["name"], "head", e["position"], e["size"], e["region"], rotation=e.get("rotation")))
    if arm["front"]:
        parts += arms
    return parts


def setup_of(parts):
    return {p["name"]: p for p in parts}


def pos(parts, name):
    return parts[name]["position"]


def shifted(parts, name, dx=0.0, dy=0.0):
    x, y = pos(parts, name)
    return [round(x + dx, 4), round(y + dy, 4)]


def rot(parts, name, delta=0.0):
    return round(parts[name].get("rotation", 0) + delta, 3)


def show_until(end):
    """A part hidden at setup, shown from the start until `end`."""
    return {"visible": track((0, True), (end, False))}


def hide_until(end):
    """A part shown at setup, hidden from the start until `end`."""
    return {"visible": track((0, False), (end, True))}


def merge(channels, part, more):
    channels.setdefault(part, {}).update(more)


def idle(s, p):
    c = {}
    sway = 2.0
    merge(c, "torso", {"rotation": track((0, 0), (0.25, sway), (0.5, 0), (0.75, -sway), (1.0, 0)),
                       "scale": track((0, [1, 1]), (0.5, [1.0, 1.025]), (1.0, [1, 1]))})
    merge(c, "head", {"rotation": track((0, 0), (0.25, -3), (0.5, 0), (0.75, 3), (1.0, 0)),
                      "position": track((0, pos(p, "head")), (0.25, shifted(p, "head", 0, -0.015)),
                                        (0.5, pos(p, "head")), (0.75, shifted(p, "head", 0, -0.015)),
                                        (1.0, pos(p, "head")))})
    for arm, sign in (("arm_l", -1), ("arm_r", 1)):
        merge(c, arm, {"rotation": track((0, rot(p, arm)), (0.25, rot(p, arm, sign * 3)), (0.5, rot(p, arm)),
                                         (0.75, rot(p, arm, -sign * 3)), (1.0, rot(p, arm)))})
    for eye in ("eye_l", "eye_r"):
        merge(c, eye, {"scale": track((0, [1, 1]), (0.84, [1, 1]), (0.88, [1, 0.1]), (0.92, [1, 1]), (1.0, [1, 1]))})
    return {"duration": 1.0, "parts": c}


def scaled(s, x, y):
    """A scale of the root: the figure's own size (the `scale` of its setup) times (x, y)."""
    k = s.get("scale", 1)
    return [round(k * x, 4), round(k * y, 4)]


def bounce(c, s):
    b = s["bounce"]
    merge(c, "root", {"position": track((0, [0, 0]), (0.1, [0, round(0.06 * b, 3)]), (0.22, [0, 0])),
                      "scale": track((0, scaled(s, 1.04, 0.96)), (0.1, scaled(s, 0.98, 1.03)), (0.25, scaled(s, 1, 1)))})


def sing(mouth, eyes, head_turn, arms, brow_lift):
    """A vowel: `arms` turns (left, right) added at its height, `eyes` 'narrow', 'wide' or 'happy'."""
    def make(s, p):
        c = {}
        bounce(c, s)
        merge(c, "mouth_rest", hide_until(0.3))
        merge(c, mouth, show_until(0.3))
        merge(c, mouth, {"scale": track((0, [0.8, 0.8]), (0.08, [1.1, 1.1]), (0.2, [1, 1]))})
        merge(c, "head", {"rotation": track((0, 0), (0.1, head_turn), (0.3, 0))})
        for arm, turn in (("arm_l", arms[0]), ("arm_r", arms[1])):
            if turn:
                merge(c, arm, {"rotation": track((0, rot(p, arm)), (0.12, rot(p, arm, turn)), (0.33, rot(p, arm)))})
        for eye in ("eye_l", "eye_r"):
            if eyes == "narrow":
                merge(c, eye, {"scale": track((0, [1, 1]), (0.06, [1.05, 0.6]), (0.26, [1.05, 0.6]), (0.32, [1, 1]))})
            elif eyes == "wide":
                merge(c, eye, {"scale": track((0, [1, 1]), (0.08, [1.12, 1.18]), (0.3, [1, 1]))})
            elif eyes == "happy":
                merge(c, eye, hide_until(0.28))
                merge(c, eye.replace("eye_", "eye_happy_"), show_until(0.28))
        if brow_lift:
            for brow in ("brow_l", "brow_r"):
                merge(c, brow, {"position": track((0, pos(p, brow)), (0.08, shifted(p, brow, 0, brow_lift)),
                                                  (0.3, pos(p, brow)))})
        return {"duration": 0.35, "parts": c}
    return make


VOWELS = {
    # narrow smile, eyes squinting with it, the head tipped, the right hand up a little
    "iii": sing("mouth_i", "narrow", 5, (0, 22), 0.0),
    # round, eyes wide and brows up, the arms drawn in
    "ooo": sing("mouth_o", "wide", -4, (6, -6), 0.03),
    # wide open, eyes shut in a beam, both arms flung out
    "aaa": sing("mouth_a", "happy", 0, (-38, 38), 0.04),
    # flat and wide, a lean the other way, the left hand up
    "eee": sing("mouth_e", None, -6, (-24, 0), 0.015),
}


def sad(s, p):
    c = {}
    merge(c, "head", {"position": track((0, pos(p, "head")), (0.15, shifted(p, "head", 0, -0.09)),
                                        (0.45, shifted(p, "head", 0, -0.09)), (0.6, pos(p, "head"))),
                      "rotation": track((0, 0), (0.15, 7), (0.45, 7), (0.6, 0))})
    merge(c, "torso", {"rotation": track((0, 0), (0.15, 2.5), (0.45, 2.5), (0.6, 0)),
                       "scale": track((0, [1, 1]), (0.15, [1.02, 0.95]), (0.45, [1.02, 0.95]), (0.6, [1, 1]))})
    for arm, sign in (("arm_l", -1), ("arm_r", 1)):  # hanging limp, close to the body
        merge(c, arm, {"rotation": track((0, rot(p, arm)), (0.15, sign * 1.0), (0.45, sign * 1.0), (0.6, rot(p, arm)))})
    for eye in ("eye_l", "eye_r"):
        merge(c, eye, {"scale": track((0, [1, 1]), (0.12, [1, 0.5]), (0.48, [1, 0.5]), (0.6, [1, 1])),
                       "position": track((0, pos(p, eye)), (0.12, shifted(p, eye, 0, -0.02)),
                                         (0.48, shifted(p, eye, 0, -0.02)), (0.6, pos(p, eye)))})
    for brow, turn in (("brow_l", 16), ("brow_r", -16)):
        merge(c, brow, {"rotation": track((0, 0), (0.12, turn), (0.48, turn), (0.6, 0)),
                        "position": track((0, pos(p, brow)), (0.12, shifted(p, brow, 0, -0.01)),
                                          (0.48, shifted(p, brow, 0, -0.01)), (0.6, pos(p, brow)))})
    merge(c, "mouth_rest", hide_until(0.55))
    merge(c, "mouth_sad", show_until(0.55))
    return {"duration": 0.6, "parts": c}


def action(s, p):
    c = {}
    b = s["bounce"]
    merge(c, "root", {"position": track((0, [0, 0]), (0.15, [0, round(0.13 * b, 3)]), (0.3, [0, 0])),
                      "scale": track((0, scaled(s, 1.05, 0.95)), (0.12, scaled(s, 0.97, 1.04)), (0.3, scaled(s, 1, 1)))})
    merge(c, "torso", {"rotation": track((0, 0), (0.15, -4), (0.4, 0))})
    merge(c, "head", {"rotation": track((0, 0), (0.15, 6), (0.42, 0))})
    merge(c, "arm_r", {"rotation": track((0, rot(p, "arm_r")), (0.12, 155), (0.22, 132), (0.32, 158),
                                         (0.5, rot(p, "arm_r")))})
    merge(c, "arm_l", {"rotation": track((0, rot(p, "arm_l")), (0.15, rot(p, "arm_l", -28)), (0.45, rot(p, "arm_l")))})
    for eye in ("eye_l", "eye_r"):
        merge(c, eye, hide_until(0.42))
        merge(c, eye.replace("eye_", "eye_happy_"), show_until(0.42))
    merge(c, "mouth_rest", hide_until(0.42))
    merge(c, "mouth_a", show_until(0.42))
    return {"duration": 0.5, "parts": c}


def singer(s):
    parts = singer_parts(s)
    p = setup_of(parts)
    animations = {"idle": idle(s, p)}
    for name, make in VOWELS.items():
        animations[name] = make(s, p)
    animations["sad"] = sad(s, p)
    animations["action"] = action(s, p)
    return {"name": s["name"], "parts": parts, "animations": animations}


def fade(color, alpha):
    return [color[0], color[1], color[2], alpha]


def score_burst():
    """The play screen's score effect, about 1.5 units across about its middle: rays, a ring and
    a sparkle bursting out and fading. Invisible at rest."""
    gold, pink, white = (1.0, 0.85, 0.4), (1.0, 0.55, 0.85), (1.0, 1.0, 0.92)
    parts = [piece("rays", None, (0, 0), (1.5, 1.5), "burst_rays", color=fade(gold, 0)),
             piece("ring", None, (0, 0), (1.5, 1.5), "burst_ring", color=fade(pink, 0)),
             piece("star", None, (0, 0), (1.0, 1.0), "burst_star", color=fade(white, 0))]
    action = {"duration": 0.4, "parts": {
        "rays": {"scale": track((0, [0.5, 0.5]), (0.4, [1.35, 1.35])),
                 "rotation": track((0, 0), (0.4, -25)),
                 "color": track((0, fade(gold, 0.9)), (0.12, fade(gold, 0.9)), (0.35, fade(gold, 0)))},
        "ring": {"scale": track((0, [0.3, 0.3]), (0.4, [1.25, 1.25])),
                 "color": track((0, fade(pink, 1)), (0.15, fade(pink, 0.9)), (0.4, fade(pink, 0)))},
        "star": {"scale": track((0, [0.4, 0.4]), (0.1, [1.1, 1.1]), (0.4, [0.7, 0.7])),
                 "rotation": track((0, 0), (0.4, 45)),
                 "color": track((0, fade(white, 1)), (0.18, fade(white, 1)), (0.4, fade(white, 0)))}}}
    rest = {"duration": 1.0, "parts": {name: {"color": track((0, fade(c, 0)))}
                                       for name, c in (("rays", gold), ("ring", pink), ("star", white))}}
    return {"name": "score_burst", "parts": parts, "animations": {"idle": rest, "action": action}}


def catch_flash():
    """The flash of a catch at the catcher, in the world, about 1.5 units across about its
    middle, drawn from the stage atlas as the rest of the stage is: a glow, a ring and the hit
    spark. Invisible at rest."""
    pink, white, warm = (1.0, 0.5, 0.8), (1.0, 1.0, 1.0), (1.0, 0.92, 0.8)
    parts = [piece("glow", None, (0, 0), (1.5, 1.5), "glow", atlas=STAGE_ATLAS, color=fade(pink, 0)),
             piece("ring", None, (0, 0), (1.2, 1.2), "flash_ring", atlas=STAGE_ATLAS, color=fade(white, 0)),
             piece("spark", None, (0, 0), (1.0, 1.0), "spark", atlas=STAGE_ATLAS, color=fade(warm, 0))]
    action = {"duration": 0.3, "parts": {
        "glow": {"scale": track((0, [0.6, 0.6]), (0.3, [1.15, 1.15])),
                 "color": track((0, fade(pink, 0.9)), (0.08, fade(pink, 0.9)), (0.3, fade(pink, 0)))},
        "ring": {"scale": track((0, [0.3, 0.3]), (0.3, [1.25, 1.25])),
                 "color": track((0, fade(white, 1)), (0.3, fade(white, 0)))},
        "spark": {"scale": track((0, [0.5, 0.5]), (0.08, [1.1, 1.1]), (0.3, [0.8, 0.8])),
                  "rotation": track((0, 0), (0.3, 30)),
                  "color": track((0, fade(warm, 1)), (0.1, fade(warm, 1)), (0.3, fade(warm, 0)))}}}
    rest = {"duration": 1.0, "parts": {name: {"color": track((0, fade(c, 0)))}
                                       for name, c in (("glow", pink), ("ring", white), ("spark", warm))}}
    return {"name": "catch_flash", "parts": parts, "animations": {"idle": rest, "action": action}}


def dump(figure):
    """The figure as JSON: one part a line, one channel's keys a line."""
    out = ['{"name": %s,' % json.dumps(figure["name"]), ' "parts": [']
    out.append(",\n".join("   " + json.dumps(p) for p in figure["parts"]) + "],")
    out.append(' "animations": {')
    anims = []
    for name, anim in figure["animations"].items():
        lines = ['  %s: {"duration": %s, "parts": {' % (json.dumps(name), json.dumps(anim["duration"]))]
        parts = []
        for part, channels in anim["parts"].items():
            chans = ",\n".join("      %s: %s" % (json.dumps(ch), json.dumps(keys)) for ch, keys in channels.items())
            parts.append("    %s: {\n%s}" % (json.dumps(part), chans))
        lines.append(",\n".join(parts) + "}}")
        anims.append("\n".join(lines))
    out.append(",\n".join(anims) + "}}")
    return "\n".join(out) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    figures = [singer(s) for s in SINGERS] + [score_burst(), catch_flash()]
    for figure in figures:
        with open(os.path.join(OUT, figure["name"] + ".json"), "w") as f:
            f.write(dump(figure))
        print("wrote assets/figures/%s.json" % figure["name"])


if __name__ == "__main__":
    main()
