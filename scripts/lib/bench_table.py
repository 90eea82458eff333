# Prints scripts/bench's table from the results it saved in build/bench. A measurement
# that is missing (a step failed or was left out) shows as "not measured"; the rest of
# the table still prints.
import json, os, sys
out = sys.argv[1]
bench = {}
native_path = f"{out}/native.json"
for b in (json.load(open(native_path))["benchmarks"] if os.path.exists(native_path) else []):
    if b.get("aggregate_name") == "median":
        bench[b["run_name"]] = b
    elif "repeats:1" in b.get("run_name", "") and b.get("run_type") == "iteration":
        bench[b["run_name"]] = b
def ms(name): return bench[name]["real_time"]
def pairs(name):
    # "name value" lines of a result file.
    path = f"{out}/{name}"
    if not os.path.exists(path): return {}
    return {k: float(v) for k, v in (l.split() for l in open(path) if len(l.split()) == 2)}
tools, stretch, memory, startup, exits = (pairs(n) for n in ("tools.txt", "stretch.txt", "memory.txt", "startup.txt", "exit.txt"))
MISSING = (KeyError, ZeroDivisionError, TypeError)

rows = []
def row(label, cells):
    # cells() gives (value, ratio); it fails with a missing measurement.
    try: value, ratio = cells()
    except MISSING: value, ratio = "not measured", ""
    rows.append((label, value, ratio))

decode = lambda: ms("BM_Decode/0")
tick = lambda i: ms(f"BM_TickPreparation/{i}")
screens = ["1024x768", "1366x768", "1920x1080", "1920x1200", "3840x2160"]
row("decode aa.jpg 1920x1200 (ours, in process)", lambda: (f"{decode():.1f} ms", ""))
row("  djpeg -dct int, same file (process)",
    lambda: (f"{tools['djpeg_ms']:.1f} ms", f"ours {decode()/tools['djpeg_ms']:.2f}x"))
for i, s in enumerate(screens):
    row(f"compose into {s}", lambda i=i: (f"{ms(f'BM_Compose/{i}'):.2f} ms", f"{ms(f'BM_Compose/{i}')/decode():.2f}x decode"))
for level in ["scalar", "SSE2", "AVX2"]:
    for i, s in enumerate(screens[:3]):
        name = f"BM_ComposePath/{level}/{i}"
        if name in bench:  # a path this processor lacks is not a missing measurement
            row(f"  compose into {s}, {level} path", lambda name=name: (f"{ms(name):.2f} ms", f"{ms(name)/decode():.2f}x decode"))
for i, s in ((3, "1920x1200"), (4, "3840x2160")):
    row(f"pan and zoom: one frame of motion {s} (sub-pixel view, 107 %)",
        lambda i=i: (f"{ms(f'BM_MotionFrame/{i}/1'):.2f} ms",
                     f"{ms(f'BM_MotionFrame/{i}/1')/ms(f'BM_MotionFrame/{i}/0'):.2f}x the still frame"))
    row(f"  the still frame of the same picture {s}", lambda i=i: (f"{ms(f'BM_MotionFrame/{i}/0'):.2f} ms", ""))
row("tick preparation 1024x768 (decode + compose)", lambda: (f"{tick(0):.1f} ms", f"{tick(0)/decode():.2f}x decode"))
row("  ImageMagick decode + box resize 1024x640",
    lambda: (f"{tools['imagemagick_ms']:.1f} ms", f"ours {tools['imagemagick_ms']/tick(0):.1f}x faster"))
row("  libvips decode + box shrink 1.875",
    lambda: (f"{tools['vips_ms']:.1f} ms", f"ours {tools['vips_ms']/tick(0):.1f}x faster"))
for i, s in enumerate(screens[1:], start=1):
    row(f"tick preparation {s}", lambda i=i: (f"{tick(i):.1f} ms", f"{tick(i)/decode():.2f}x decode"))
row("tick preparation, two monitors 1920x1200 + 1920x1080",
    lambda: (f"{ms('BM_TickPreparationTwoMonitors'):.1f} ms", f"{ms('BM_TickPreparationTwoMonitors')/tick(3):.2f}x one monitor"))
row("stretch 1920x1200 -> 1024x640 under Wine (ours)", lambda: (f"{stretch['ours_ms']:.2f} ms", ""))
row("  GDI StretchBlt HALFTONE, same frame",
    lambda: (f"{stretch['gdi_halftone_ms']:.2f} ms", f"ours {stretch['gdi_halftone_ms']/stretch['ours_ms']:.1f}x faster"))
row("frame copy 1920x1200x4 (memcpy floor)", lambda: (f"{ms('BM_FrameCopy'):.2f} ms", ""))
row("frame copy 3840x2160x4", lambda: (f"{ms('BM_FrameCopy4K'):.2f} ms", ""))
row("MakeArray (cell order)", lambda: (f"{ms('BM_MakeArray'):.2f} ms", ""))
head_facts = lambda i: ms(f"BM_JpegHeadFacts/{i}")
row("a JPEG head's facts and metadata, EXIF only",
    lambda: (f"{head_facts(0) * 1000:.0f} ns", f"{decode() * 1e3 / head_facts(0):,.0f}x faster than decode"))
row("  with a photo manager's 20 KB XMP packet",
    lambda: (f"{head_facts(1) * 1000:.0f} ns", f"{head_facts(1) / head_facts(0):.1f}x EXIF only"))
row("start-up to the first composed frame", lambda: (f"{ms('BM_StartupToFirstFrame'):.1f} ms", ""))
row("start-up to the first frame on screen under Wine",
    lambda: (f"{startup['startup_saver_ms']:.0f} ms",
             f"+{startup['startup_saver_ms'] - startup['startup_black_window_ms']:.0f} ms over the floor"))
row("  a black full-screen window (the floor)", lambda: (f"{startup['startup_black_window_ms']:.0f} ms", ""))
row("  with a folder of 100,000 own photographs",
    lambda: (f"{ms('BM_StartupToFirstFrameOwnFolder'):.1f} ms",
             f"{ms('BM_StartupToFirstFrameOwnFolder')/ms('BM_StartupToFirstFrame'):.2f}x built-in"))
own = lambda: ms("BM_OwnPhotoTickPreparation/48mp")
row("own 48-megapixel JPEG to 1920x1200 (reduced decode + compose)",
    lambda: (f"{own():.1f} ms", f"{own()/tick(3):.2f}x built-in tick preparation"))
row("  vipsthumbnail, same file and size (process)",
    lambda: (f"{tools['vipsthumbnail_big_ms']:.1f} ms", f"ours {tools['vipsthumbnail_big_ms']/own():.1f}x faster"))
row("  ImageMagick jpeg:size + box resize (process)",
    lambda: (f"{tools['imagemagick_big_ms']:.1f} ms", f"ours {tools['imagemagick_big_ms']/own():.1f}x faster"))
row("  its tick on the show's thread (compose; decoded by the worker)",
    lambda: (f"{ms('BM_OwnPhotoTickCompose'):.1f} ms", f"{ms('BM_OwnPhotoTickCompose')/tick(3):.2f}x built-in tick preparation"))
prepared = lambda: ms("BM_OwnPhotoPreparationColour/unmanaged")
row("own 48-megapixel JPEG prepared for 1920x1200 on the worker (reduced decode + shrink)",
    lambda: (f"{prepared():.1f} ms", ""))
row("  untagged, on an sRGB display (colour management on: nothing converted)",
    lambda: (f"{ms('BM_OwnPhotoPreparationColour/srgb_on_srgb'):.1f} ms",
             f"{ms('BM_OwnPhotoPreparationColour/srgb_on_srgb')/prepared():.2f}x unmanaged"))
row("  with an Adobe RGB (1998) profile, converted to sRGB",
    lambda: (f"{ms('BM_OwnPhotoPreparationColour/adobe_rgb'):.1f} ms",
             f"{ms('BM_OwnPhotoPreparationColour/adobe_rgb')/prepared():.2f}x unmanaged"))
row("  the conversion alone, Adobe RGB -> sRGB of the prepared 1920x1200 picture",
    lambda: (f"{ms('BM_ColourConversionAdobeToSrgb'):.1f} ms",
             f"{ms('BM_ColourConversionAdobeToSrgb')/prepared():.2f}x its preparation"))
row("built-in aa.jpg on an Adobe RGB display: decoded and converted on the worker, waited for",
    lambda: (f"{ms('BM_BuiltInOnWideGamut/waited_for'):.1f} ms",
             f"{ms('BM_BuiltInOnWideGamut/waited_for')/ms('BM_Decode/0'):.2f}x its decode on an sRGB display"))
row("  the show's thread at the tick, made ahead during the interval",
    lambda: (f"{ms('BM_BuiltInOnWideGamut/made_ahead/iterations:30'):.3f} ms",
             f"{ms('BM_BuiltInOnWideGamut/made_ahead/iterations:30')/ms('BM_Decode/0'):.3f}x its decode on an sRGB display"))
one_tick = lambda: ms("BM_OwnPhotoTickOneMonitor/manual_time")
row("own photographs, the show's tick on one monitor 1920x1200 (compose; its thread's time)",
    lambda: (f"{one_tick():.2f} ms", ""))
row("  on two monitors 1920x1200 + 1920x1080, a picture of its own on each",
    lambda: (f"{ms('BM_OwnPhotoTickTwoMonitors/manual_time'):.2f} ms",
             f"{ms('BM_OwnPhotoTickTwoMonitors/manual_time')/one_tick():.2f}x one monitor"))
row("  both composed in turn on the show's thread (all the work)",
    lambda: (f"{ms('BM_OwnPhotoTickTwoMonitorsInTurn/manual_time'):.2f} ms",
             f"{ms('BM_OwnPhotoTickTwoMonitorsInTurn/manual_time')/one_tick():.2f}x one monitor"))
for mp, size in (("100", "12240x8160"), ("200", "16320x12240")):
    large = lambda mp=mp: ms(f"BM_OwnPhotoTickPreparation/{mp}mp")
    row(f"own {mp}-megapixel JPEG ({size}) to 1920x1200, on the worker",
        lambda large=large: (f"{large():.1f} ms", f"{large()/2000:.2f}x the shortest interval (2 s)"))
    row("  vipsthumbnail, same file and size (process)",
        lambda large=large, mp=mp: (f"{tools[f'vipsthumbnail_{mp}mp_ms']:.1f} ms",
                                    f"ours {tools[f'vipsthumbnail_{mp}mp_ms']/large():.1f}x faster"))
floor_kb = (4 * 1920 * 1200 * 4 + 865483) / 1024
row("saver under Wine, peak private memory",
    lambda: (f"{memory['peak_private_kb']/1024:.1f} MiB", f"{memory['peak_private_kb']/floor_kb:.2f}x frame floor ({floor_kb/1024:.1f} MiB)"))
row("  with a 200-megapixel own photograph in the folder",
    lambda: (f"{memory['peak_private_kb_own_200mp']/1024:.1f} MiB",
             f"{memory['peak_private_kb_own_200mp']/memory['peak_private_kb']:.2f}x the built-in photographs"))
# A second monitor adds its next frame and the frame a repaint shows, at its own size.
floor2_kb = floor_kb + 2 * 1920 * 1080 * 4 / 1024
row("  on two monitors, 1920x1200 + 1920x1080",
    lambda: (f"{memory['peak_private_kb_two_monitors']/1024:.1f} MiB",
             f"{memory['peak_private_kb_two_monitors']/memory['peak_private_kb']:.2f}x one monitor; "
             f"{memory['peak_private_kb_two_monitors']/floor2_kb:.2f}x its frame floor ({floor2_kb/1024:.1f} MiB)"))
row("  own photographs on those two monitors, one picture for both",
    lambda: (f"{memory['peak_private_kb_two_monitors_own_one']/1024:.1f} MiB", ""))
row("  a picture of its own on each",
    lambda: (f"{memory['peak_private_kb_two_monitors_own_each']/1024:.1f} MiB",
             f"{memory['peak_private_kb_two_monitors_own_each']/memory['peak_private_kb_two_monitors_own_one']:.2f}x one picture for both"))
row("from a key to the window hidden under Wine, built-in photographs",
    lambda: (f"{exits['exit_builtin_ms']:.0f} ms", ""))
row("  with a 200-megapixel own photograph decoding",
    lambda: (f"{exits['exit_own_200mp_ms']:.0f} ms", f"{exits['exit_own_200mp_ms'] - exits['exit_builtin_ms']:+.0f} ms"))
# Pan and zoom under Wine beside the still show: each file holds a round's lines; the
# slower round's frames and the busier round's processor time.
def rounds(name):
    path = f"{out}/{name}"
    if not os.path.exists(path): return {}
    found = {}
    for l in open(path):
        if len(l.split()) == 2:
            k, v = l.split(); found.setdefault(k, []).append(float(v))
    return found
moving, still = rounds("motion-moving.txt"), rounds("motion-still.txt")
row("pan and zoom under Wine 1920x1200: frames presented a second while a picture moves",
    lambda: (f"{min(moving['changes_per_second']):.1f}",
             f"{max(0.0, 1 - min(moving['changes_per_second']) / 60) * 100:.1f} % of 60 Hz refreshes missed"))
row("  the saver's whole process meanwhile, share of one core",
    lambda: (f"{max(moving['cpu_percent']):.1f} %", f"still show {max(still['cpu_percent']):.1f} %"))
row("  peak private memory, pan and zoom (interval 2 s)",
    lambda: (f"{memory['peak_private_kb_panzoom']/1024:.1f} MiB",
             f"{memory['peak_private_kb_panzoom']/memory['peak_private_kb_still_alternated']:.2f}x the still show "
             f"({memory['peak_private_kb_still_alternated']/1024:.1f} MiB, alternated)"))
print("| what | time or size | ratio |\n|---|---|---|")
for r in rows: print(f"| {r[0]} | {r[1]} | {r[2]} |")

def cell(f, fallback="-"):
    try: return f()
    except MISSING: return fallback

print("\nEffects, natively on an in-memory screen between photographs aa and ab (copies only, sleeps excluded):\n")
print("| kind | 1920x1200 | plain | 3840x2160 | plain | copies | sleeps |\n|---|---|---|---|---|---|---|")
for k in range(1, 12):
    t = lambda size, synced: f"{ms(f'BM_Effect/{k}/{size}/{synced}'):.1f} ms"
    a = lambda key: f"{bench[f'BM_Effect/{k}/0/1'][key]:.0f}"
    print(f"| {k} | {cell(lambda: t(0,1))} | {cell(lambda: t(0,0))} | {cell(lambda: t(1,1))} | {cell(lambda: t(1,0))} "
          f"| {cell(lambda: a('copies'))} | {cell(lambda: a('sleep_ms') + ' ms')} |")

print("\nThe moving pictures beside their floor (the pixels that really change, at the speed of a frame copy of that size, plus the sleeps):\n")
print("| kind | screen | changed pixels | floor | natively (copies + sleeps) | / floor | under Wine | / floor |\n|---|---|---|---|---|---|---|---|")
def wine_rows(path):
    got = {}
    if not os.path.exists(path): return got
    for l in open(path):
        f = l.split()
        if len(f) == 7 and f[0].isdigit(): got[int(f[0])] = f
    return got
wine = {0: wine_rows(f"{out}/effects.txt"), 1: wine_rows(f"{out}/effects-3840.txt")}
for size, (label, copy) in enumerate([("1920x1200", "BM_FrameCopy"), ("3840x2160", "BM_FrameCopy4K")]):
    pixels = 1920 * 1200 if size == 0 else 3840 * 2160
    for k in (4, 9):
        def native_cells():
            f = bench[f"BM_EffectFloor/{k}/{size}/iterations:1/repeats:1"]
            changed, sleeps = f["changed_px"], f["sleep_ms"]
            floor = changed / pixels * ms(copy) + sleeps
            native = ms(f"BM_Effect/{k}/{size}/1") + sleeps
            return f"{changed/1e6:.0f} M | {floor:.0f} ms | {native:.0f} ms | {native/floor:.2f}"
        w = wine[size].get(k)
        wall = f"{float(w[2]):.0f} ms" if w else "-"
        wine_ratio = f"{float(w[2]) / float(w[6]):.2f} (floor {float(w[6]):.0f} ms)" if w else "-"
        print(f"| {k} | {label} | {cell(native_cells, '- | - | - | -')} | {wall} | {wine_ratio} |")

print("\nEffects under Wine at 1920x1200, between photographs aa and ab (wall time; plain: every copy made as asked):\n")
print("| kind | sleeps | wall | wall / sleeps | plain copies |\n|---|---|---|---|---|")
for k, f in sorted(wine[0].items()):
    sleep, wall, plain = float(f[1]), float(f[2]), float(f[3])
    print(f"| {k} | {sleep:.0f} ms | {wall:.0f} ms | {wall/sleep:.2f} | {plain:.0f} ms |")
effects_path = f"{out}/effects.txt"
lines = open(effects_path).read().splitlines() if os.path.exists(effects_path) else []
print("\n" + next((l for l in lines if l.startswith("1000 pumps")), ""))
