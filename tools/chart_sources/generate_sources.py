#!/usr/bin/env python3
"""Writes the source charts of the catalogue's songs, tools/chart_sources/<song_id>_<diff>.json
(times and holds in ms), and with --convert CHART_IMPORT also turns each into
assets/charts/<song_id>_<diff>.json with the chart importer.

The charts are built from a fixed seed per song, so a rerun writes the same files.
Sections are 16 steps (4 beats) long and alternate opponent (call) and player (answer).
"""
import argparse
import json
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

STEPS = 16  # steps per section; a step is a quarter of a beat

# id, name, bpm, sections, speeds (EASY, NORMAL, HARD), tutorial, seed,
# intensity of each 4-section phrase (scales how full a section is)
SONGS = [
    dict(id="first_steps", name="First Steps", bpm=100, sections=12, speeds=(1.4, 1.6, 1.8),
         tutorial=True, seed=1001, phrases=[0.8, 1.0, 1.0]),
    dict(id="pulse_runner", name="Pulse Runner", bpm=128, sections=28, speeds=(1.6, 2.0, 2.4),
         tutorial=False, seed=2002, phrases=[0.6, 0.85, 1.0, 0.8, 1.1, 1.2, 0.9]),
    dict(id="midnight_static", name="Midnight Static", bpm=140, sections=32, speeds=(1.6, 2.0, 2.4),
         tutorial=False, seed=3003, phrases=[0.6, 0.8, 1.0, 1.1, 0.7, 1.0, 1.2, 1.0]),
    dict(id="copper_sky", name="Copper Sky", bpm=116, sections=24, speeds=(1.6, 2.0, 2.4),
         tutorial=False, seed=4004, phrases=[0.6, 0.9, 1.0, 0.8, 1.1, 1.0]),
]

# How full each difficulty is: chance of a note on a beat, on an eighth off-beat and on a
# sixteenth; chance of a hold per section and its length in steps; chance that a note is a
# chord of two lanes; chance that a player's note is in a random lane (4..7); whether a hold
# keeps every other lane quiet; chance that the player's answer repeats the call's rhythm.
DIFFS = {
    "EASY": dict(beat=0.6, eighth=0.0, sixteenth=0.0, hold=0.22, holdSteps=(4, 8), chord=0.02,
                 randomLane=0.03, holdAlone=True, echo=0.7),
    "NORMAL": dict(beat=0.75, eighth=0.35, sixteenth=0.0, hold=0.4, holdSteps=(2, 6), chord=0.05,
                   randomLane=0.04, holdAlone=False, echo=0.6),
    "HARD": dict(beat=0.85, eighth=0.6, sixteenth=0.22, hold=0.65, holdSteps=(2, 6), chord=0.09,
                 randomLane=0.05, holdAlone=False, echo=0.5),
}
TUTORIAL = {
    "EASY": dict(beat=0.45, eighth=0.0, sixteenth=0.0, holds=2, holdSteps=(4, 8), chord=0.0,
                 randomLane=0.0, holdAlone=True, echo=1.0),
    "NORMAL": dict(beat=0.6, eighth=0.0, sixteenth=0.0, holds=3, holdSteps=(4, 8), chord=0.0,
                   randomLane=0.0, holdAlone=True, echo=0.9),
    "HARD": dict(beat=0.7, eighth=0.15, sixteenth=0.0, holds=4, holdSteps=(4, 6), chord=0.03,
                 randomLane=0.0, holdAlone=True, echo=0.8),
}


def step_kind(step):
    if step % 4 == 0:
        return "beat"
    if step % 2 == 0:
        return "eighth"
    return "sixteenth"


def rhythm(rng, p, intensity):
    """The steps of one section that carry a note."""
    steps = []
    for s in range(STEPS):
        chance = min(0.95, p[step_kind(s)] * intensity)
        if rng.random() < chance:
            steps.append(s)
    if not steps:
        steps.append(0)
    return steps


def next_lane(rng, lane):
    # Mostly small moves across the four lanes, sometimes a jump.
    if rng.random() < 0.3:
        return rng.randrange(4)
    return max(0, min(3, lane + rng.choice((-1, 1, 1, -1, 2, -2))))


def section_notes(rng, p, steps, wants_hold, lanes_from=None):
    """Notes (step, lane, holdSteps) on the given steps. `lanes_from` repeats a call's lanes."""
    lo, hi = p["holdSteps"]
    hold_at = None
    if wants_hold:
        room = [s for s in steps if s + lo <= STEPS]
        if room:
            hold_at = rng.choice(room)
    notes = []
    busy_until = [-1] * 4  # last step held in each lane
    lane = rng.randrange(4)
    for i, s in enumerate(steps):
        if p["holdAlone"] and any(b >= s for b in busy_until):
            continue
        lane = lanes_from[i % len(lanes_from)] if lanes_from else next_lane(rng, lane)
        tries = 0
        while busy_until[lane] >= s and tries < 8:
            lane = rng.randrange(4)
            tries += 1
        if busy_until[lane] >= s:
            continue
        hold = 0
        if s == hold_at:
            hold = min(rng.randint(lo, hi), STEPS - s)
            busy_until[lane] = s + hold
        notes.append([s, lane, hold])
        if hold == 0 and p["chord"] > 0 and rng.random() < p["chord"]:
            other = [l for l in range(4) if l != lane and busy_until[l] < s]
            if other:
                notes.append([s, rng.choice(other), 0])
    return notes


def build_song(song, diff, attempt):
    rng = random.Random(song["seed"] * 1000 + list(DIFFS).index(diff) * 100 + attempt)
    tutorial = song["tutorial"]
    p = (TUTORIAL if tutorial else DIFFS)[diff]
    n = song["sections"]
    hold_sections = set()
    if tutorial:
        # A few holds, only in the player's sections, none in the first answer.
        player = [k for k in range(3, n, 2)]
        hold_sections = set(rng.sample(player, p["holds"]))
    sections = []
    call = None
    for k in range(n):
        must_hit = k % 2 == 1
        intensity = song["phrases"][min(k // 4, len(song["phrases"]) - 1)]
        if tutorial and k < 2:
            intensity *= 0.6  # the first call and answer: a handful of notes
        wants_hold = (k in hold_sections) if tutorial else rng.random() < p["hold"] * intensity
        if must_hit and call is not None and rng.random() < p["echo"]:
            steps = [s for s, _, _ in call]
            lanes = [l for _, l, _ in call]
            notes = section_notes(rng, p, sorted(set(steps)), wants_hold, lanes)
        else:
            notes = section_notes(rng, p, rhythm(rng, p, intensity), wants_hold)
        if must_hit and p["randomLane"] > 0:
            shared = {s for s, _, _ in notes if sum(1 for t, _, _ in notes if t == s) > 1}
            for note in notes:
                if note[0] not in shared and rng.random() < p["randomLane"]:
                    note[1] += 4
        sections.append(dict(mustHit=must_hit, notes=sorted(notes, key=lambda x: (x[0], x[1]))))
        if not must_hit:
            call = notes
    if not tutorial:
        ensure_random_lanes(rng, sections, 2)
    return sections


def ensure_random_lanes(rng, sections, count):
    """At least `count` random-lane notes in the player's sections."""
    have = sum(1 for s in sections for note in s["notes"] if note[1] >= 4)
    candidates = []
    for s in sections:
        if not s["mustHit"]:
            continue
        times = [note[0] for note in s["notes"]]
        candidates += [note for note in s["notes"] if note[1] < 4 and times.count(note[0]) == 1]
    rng.shuffle(candidates)
    for note in candidates[: max(0, count - have)]:
        note[1] += 4


def ms(value):
    value = round(value, 3)
    return int(value) if value == int(value) else value


def source_chart(song, diff, sections):
    beat = 60000.0 / song["bpm"]
    step = beat / 4
    start_beats = 1
    while start_beats * beat < 1000:  # the first note no earlier than 1 s
        start_beats += 1
    out = []
    for k, s in enumerate(sections):
        base = (start_beats + 4 * k) * beat
        rows = [[ms(base + st * step), lane, ms(hold * step)] for st, lane, hold in s["notes"]]
        out.append({"lengthInSteps": STEPS, "mustHitSection": s["mustHit"], "sectionNotes": rows})
    speed = song["speeds"][list(DIFFS).index(diff)]
    return {"song": {"song": song["name"], "bpm": song["bpm"], "speed": speed, "needsVoices": True,
                     "notes": out}}


def stats(chart):
    rows = [r for s in chart["song"]["notes"] for r in s["sectionNotes"]]
    times = [r[0] for r in rows]
    player = sum(len(s["sectionNotes"]) for s in chart["song"]["notes"] if s["mustHitSection"])
    return dict(notes=len(rows), player=player, holds=sum(1 for r in rows if r[2] > 0),
                random=sum(1 for r in rows if r[1] >= 4),
                shared=sum(1 for s in chart["song"]["notes"]
                           for t in {r[0] for r in s["sectionNotes"]}
                           if sum(1 for r in s["sectionNotes"] if r[0] == t) > 1),
                first=min(times) / 1000, last=max(times) / 1000)


def fuller(st, below):
    return all(st[k] > below[k] for k in ("notes", "player", "holds"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--convert", metavar="CHART_IMPORT", help="path of the chart_import program")
    args = parser.parse_args()
    charts_dir = os.path.join(REPO, "assets", "charts")
    ok = True
    for song in SONGS:
        previous = None
        for diff in DIFFS:
            # Each difficulty must have more notes and more holds than the one below it; the
            # next seed is tried until it does.
            for attempt in range(100):
                chart = source_chart(song, diff, build_song(song, diff, attempt))
                st = stats(chart)
                if not previous or fuller(st, previous):
                    break
            print(f"{song['id']:16} {diff:6} notes {st['notes']:3} player {st['player']:3} holds {st['holds']:2} random {st['random']:2} "
                  f"shared {st['shared']:2} from {st['first']:.2f}s to {st['last']:.2f}s")
            if previous and not fuller(st, previous):
                print(f"  warning: {diff} is not fuller than the difficulty below it", file=sys.stderr)
                ok = False
            previous = st
            name = f"{song['id']}_{diff.lower()}.json"
            source = os.path.join(HERE, name)
            with open(source, "w") as f:
                json.dump(chart, f, separators=(",", ":"))
                f.write("\n")
            if args.convert:
                os.makedirs(charts_dir, exist_ok=True)
                subprocess.run([args.convert, "--diff", diff, source, os.path.join(charts_dir, name)], check=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
