#!/usr/bin/env python3
"""Writes content/replays/ads-android.replay: the whole game on a pretended
Android phone with the offline ad network filling and the device inside the
EEA, from a fresh data folder:

    birthday (an adult's) -> tracking pre-prompt -> consent form, Consent ->
    Play -> the level pages (the banner comes) -> the assembly board, built
    -> back to the pages (the first interstitial, closed) -> level 1 ->
    pause -> the title (the second interstitial, closed) -> Play -> the
    level pages.

The game's input is written frame by frame, as a player's recording would
be, from the steps below (times in frames of 1/60 s; points in screen
pixels of a 1280 x 640 window, origin at the bottom left, as the replay
file has them). To redo it after a layout change, move the points, run this
script, then check it:

    tools/replays/ads-android.py
    build/release/grendivar --headless --platform Android --ad-fill yes \\
        --consent-region eea --replay content/replays/ads-android.replay

and look at a frame with --frames N --screenshot shot.png.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "replays", "ads-android.replay")

BOARD_MOVES = [
    (688, 'm 240 288'),
    (696, 'b+0'),
    (704, 'm 284 279'),
    (708, 'm 329 269'),
    (712, 'm 373 260'),
    (716, 'm 418 250'),
    (720, 'm 463 240'),
    (724, 'm 507 231'),
    (728, 'm 552 221'),
    (732, 'm 597 211'),
    (742, 'b-0'),
    (767, 'm 96 120'),
    (775, 'b+0'),
    (782, 'm 169 131'),
    (787, 'm 242 142'),
    (791, 'm 316 154'),
    (795, 'm 389 165'),
    (799, 'm 462 176'),
    (802, 'm 536 188'),
    (806, 'm 609 199'),
    (810, 'm 683 211'),
    (820, 'b-0'),
    (850, 'm 1040 288'),
    (858, 'b+0'),
    (867, 'm 990 292'),
    (871, 'm 940 296'),
    (874, 'm 890 300'),
    (878, 'm 840 304'),
    (882, 'm 790 308'),
    (886, 'm 740 312'),
    (890, 'm 690 316'),
    (895, 'm 640 320'),
    (904, 'b-0'),
    (935, 'm 96 472'),
    (943, 'b+0'),
    (951, 'm 173 452'),
    (955, 'm 250 431'),
    (959, 'm 328 410'),
    (963, 'm 405 389'),
    (967, 'm 482 369'),
    (970, 'm 560 348'),
    (974, 'm 637 327'),
    (978, 'm 715 306'),
    (988, 'b-0'),
    (1013, 'm 1184 472'),
    (1020, 'b+0'),
    (1029, 'm 1107 452'),
    (1033, 'm 1030 431'),
    (1037, 'm 952 410'),
    (1040, 'm 875 389'),
    (1044, 'm 798 369'),
    (1048, 'm 720 348'),
    (1052, 'm 643 327'),
    (1057, 'm 565 306'),
    (1066, 'b-0'),
    (1091, 'm 1184 120'),
    (1099, 'b+0'),
    (1108, 'm 1116 159'),
    (1111, 'm 1048 198'),
    (1114, 'm 980 237'),
    (1118, 'm 912 277'),
    (1122, 'm 844 316'),
    (1126, 'm 776 355'),
    (1130, 'm 708 394'),
    (1134, 'm 640 434'),
    (1143, 'b-0'),
    (1280, 'm 544 208'),
    (1289, 'b+0'),
    (1294, 'b-0'),
]

frames = {}


def at(frame, *tokens):
    frames.setdefault(frame, []).extend(tokens)


def click(frame, x, y):
    """Move there, press 8 frames later, let go 5 frames after that."""
    at(frame, "m %d %d" % (x, y))
    at(frame + 8, "b+0")
    at(frame + 13, "b-0")
    return frame + 13


def drag(frame, x, y0, y1, steps=12):
    """Press at (x, y0) and draw the pointer to (x, y1) a step a frame."""
    at(frame, "m %d %d" % (x, y0))
    at(frame + 4, "b+0")
    for i in range(1, steps + 1):
        at(frame + 4 + i, "m %d %d" % (x, y0 + (y1 - y0) * i // steps))
    at(frame + 6 + steps, "b-0")
    return frame + 6 + steps


# The steps. ------------------------------------------------------------------
at(0, "m 640 320")
f = click(60, 640, 320)        # the birthday field: the picker
f = click(100, 440, 368)       # month list
f = click(140, 440, 170)       # a month
f = click(180, 640, 368)       # day list
f = click(220, 640, 170)       # a day
f = click(260, 840, 368)       # year list, newest first
f = 300
for _ in range(6):             # scroll back about thirty years
    f = drag(f, 840, 160, 300) + 40
f = click(f, 840, 202)         # 1990: an adult
f = click(f + 40, 640, 184)    # OK: the summary
f = click(f + 40, 640, 184)    # OK: saved
f = click(f + 40, 640, 136)    # the tracking pre-prompt's OK: the consent step starts
CONSENT = f + 150
f = click(CONSENT, 495, 171)   # Consent
PLAY = f + 90
f = click(PLAY, 760, 264)      # Play: the ads start, the level pages
BOARD = f + 600
click(BOARD, 120, 96)          # the workshop: the assembly board
# The board built, part by part, and its panel's way back to the level pages
# (frames after the press on the workshop; the same moves as the road's
# recording, content/replays/road-to-level-1.replay).
for offset, token in BOARD_MOVES:
    at(BOARD + 8 + offset, token)
f = BOARD + 8 + BOARD_MOVES[-1][0]
AD1 = f + 420
f = click(AD1, 1232, 592)      # the first interstitial's close button
LEVEL1 = f + 120
f = click(LEVEL1, 268, 328)    # level 1's icon (no ad asked for)
PAUSE = f + 400
f = click(PAUSE, 1216, 592)    # the stage's pause button
f = click(f + 60, 470, 300)    # the pause panel's way to the title: an ad is asked for
AD2 = f + 420
f = click(AD2, 1232, 592)      # the second interstitial's close button
f = click(f + 90, 760, 264)    # Play again: the ads are set up again, the level pages
END = f + 240

with open(OUT, "w") as out:
    out.write("grendivar-replay 1\nlevel -1\nseed 20260101\nscreen 1280 640\nmouse-as-touch 0\n")
    for frame in sorted(frames):
        out.write("%d %s\n" % (frame, " ".join(frames[frame])))
    out.write("end %d\n" % END)
print("wrote %s (%d frames; consent %d, play %d, board %d, ad %d, level 1 %d, pause %d, ad %d)"
      % (os.path.relpath(OUT), END, CONSENT, PLAY, BOARD, AD1, LEVEL1, PAUSE, AD2))
