# Prints scripts/bench's table from the results it saved in build/bench.
import json, os, sys
out = sys.argv[1]
bench = {}
for b in json.load(open(f"{out}/native.json"))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        bench[b["run_name"]] = b
    elif "repeats:1" in b.get("run_name", "") and b.get("run_type") == "iteration":
        bench[b["run_name"]] = b
def ms(name): return bench[name]["real_time"]
def fields(path): return dict(l.split()[-2:] for l in open(path) if len(l.split()) >= 2)
tools = dict(l.split() for l in open(f"{out}/tools.txt"))
stretch = dict(l.split() for l in open(f"{out}/stretch.txt"))
memory = dict(l.split() for l in open(f"{out}/memory.txt"))
startup = dict(l.split() for l in open(f"{out}/startup.txt"))
decode = ms("BM_Decode/0")
screens = ["1024x768", "1366x768", "1920x1080", "1920x1200", "3840x2160"]
rows = [
    ("decode aa.jpg 1920x1200 (ours, in process)", f"{decode:.1f} ms", ""),
    ("  djpeg -dct int, same file (process)", f"{float(tools['djpeg_ms']):.1f} ms", f"ours {decode/float(tools['djpeg_ms']):.2f}x"),
]
for i, s in enumerate(screens):
    rows.append((f"compose into {s}", f"{ms(f'BM_Compose/{i}'):.2f} ms", f"{ms(f'BM_Compose/{i}')/decode:.2f}x decode"))
for level in ["scalar", "SSE2", "AVX2"]:
    for i, s in enumerate(screens[:3]):
        name = f"BM_ComposePath/{level}/{i}"
        if name in bench:
            rows.append((f"  compose into {s}, {level} path", f"{ms(name):.2f} ms", f"{ms(name)/decode:.2f}x decode"))
rows += [
    ("tick preparation 1024x768 (decode + compose)", f"{ms('BM_TickPreparation/0'):.1f} ms", f"{ms('BM_TickPreparation/0')/decode:.2f}x decode"),
    ("  ImageMagick decode + box resize 1024x640", f"{float(tools['imagemagick_ms']):.1f} ms", f"ours {float(tools['imagemagick_ms'])/ms('BM_TickPreparation/0'):.1f}x faster"),
    ("  libvips decode + box shrink 1.875", f"{float(tools['vips_ms']):.1f} ms", f"ours {float(tools['vips_ms'])/ms('BM_TickPreparation/0'):.1f}x faster"),
]
for i, s in enumerate(screens[1:], start=1):
    rows.append((f"tick preparation {s}", f"{ms(f'BM_TickPreparation/{i}'):.1f} ms", f"{ms(f'BM_TickPreparation/{i}')/decode:.2f}x decode"))
rows += [
    ("tick preparation, two monitors 1920x1200 + 1920x1080", f"{ms('BM_TickPreparationTwoMonitors'):.1f} ms", f"{ms('BM_TickPreparationTwoMonitors')/ms('BM_TickPreparation/3'):.2f}x one monitor"),
    ("stretch 1920x1200 -> 1024x640 under Wine (ours)", f"{float(stretch['ours_ms']):.2f} ms", ""),
    ("  GDI StretchBlt HALFTONE, same frame", f"{float(stretch['gdi_halftone_ms']):.2f} ms", f"ours {float(stretch['gdi_halftone_ms'])/float(stretch['ours_ms']):.1f}x faster"),
    ("frame copy 1920x1200x4 (memcpy floor)", f"{ms('BM_FrameCopy'):.2f} ms", ""),
    ("frame copy 3840x2160x4", f"{ms('BM_FrameCopy4K'):.2f} ms", ""),
    ("MakeArray (cell order)", f"{ms('BM_MakeArray'):.2f} ms", ""),
    ("start-up to the first composed frame", f"{ms('BM_StartupToFirstFrame'):.1f} ms", ""),
    ("start-up to the first frame on screen under Wine", f"{float(startup['startup_saver_ms']):.0f} ms",
     f"+{float(startup['startup_saver_ms']) - float(startup['startup_black_window_ms']):.0f} ms over the floor"),
    ("  a black full-screen window (the floor)", f"{float(startup['startup_black_window_ms']):.0f} ms", ""),
    ("  with a folder of 100,000 own photographs", f"{ms('BM_StartupToFirstFrameOwnFolder'):.1f} ms",
     f"{ms('BM_StartupToFirstFrameOwnFolder')/ms('BM_StartupToFirstFrame'):.2f}x built-in"),
]
own = ms("BM_OwnPhotoTickPreparation")
tick = ms("BM_TickPreparation/3")
rows += [
    ("own 48-megapixel JPEG to 1920x1200 (reduced decode + compose)", f"{own:.1f} ms", f"{own/tick:.2f}x built-in tick preparation"),
    ("  vipsthumbnail, same file and size (process)", f"{float(tools['vipsthumbnail_big_ms']):.1f} ms", f"ours {float(tools['vipsthumbnail_big_ms'])/own:.1f}x faster"),
    ("  ImageMagick jpeg:size + box resize (process)", f"{float(tools['imagemagick_big_ms']):.1f} ms", f"ours {float(tools['imagemagick_big_ms'])/own:.1f}x faster"),
    ("  its tick on the show's thread (compose; decoded by the worker)", f"{ms('BM_OwnPhotoTickCompose'):.1f} ms", f"{ms('BM_OwnPhotoTickCompose')/tick:.2f}x built-in tick preparation"),
]
floor_kb = (4 * 1920 * 1200 * 4 + 865483) / 1024
peak_kb = float(memory["peak_private_kb"])
rows.append(("saver under Wine, peak private memory", f"{peak_kb/1024:.1f} MiB", f"{peak_kb/floor_kb:.2f}x frame floor ({floor_kb/1024:.1f} MiB)"))
# A second monitor adds its next frame and the frame a repaint shows, at its own size.
floor2_kb = floor_kb + 2 * 1920 * 1080 * 4 / 1024
peak2_kb = float(memory["peak_private_kb_two_monitors"])
rows.append(("  on two monitors, 1920x1200 + 1920x1080", f"{peak2_kb/1024:.1f} MiB", f"{peak2_kb/peak_kb:.2f}x one monitor; {peak2_kb/floor2_kb:.2f}x its frame floor ({floor2_kb/1024:.1f} MiB)"))
print("| what | time or size | ratio |\n|---|---|---|")
for r in rows: print(f"| {r[0]} | {r[1]} | {r[2]} |")

print("\nEffects, natively on an in-memory screen between photographs aa and ab (copies only, sleeps excluded):\n")
print("| kind | 1920x1200 | plain | 3840x2160 | plain | copies | sleeps |\n|---|---|---|---|---|---|---|")
for k in range(1, 12):
    t = lambda size, synced: bench[f"BM_Effect/{k}/{size}/{synced}"]["real_time"]
    a = bench[f"BM_Effect/{k}/0/1"]
    print(f"| {k} | {t(0,1):.1f} ms | {t(0,0):.1f} ms | {t(1,1):.1f} ms | {t(1,0):.1f} ms | {int(a['copies'])} | {int(a['sleep_ms'])} ms |")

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
        f = bench[f"BM_EffectFloor/{k}/{size}/iterations:1/repeats:1"]
        changed, sleeps = f["changed_px"], f["sleep_ms"]
        floor = changed / pixels * ms(copy) + sleeps
        native = bench[f"BM_Effect/{k}/{size}/1"]["real_time"] + sleeps
        w = wine[size].get(k)
        wall = f"{float(w[2]):.0f} ms" if w else "-"
        wine_ratio = f"{float(w[2]) / float(w[6]):.2f} (floor {float(w[6]):.0f} ms)" if w else "-"
        print(f"| {k} | {label} | {changed/1e6:.0f} M | {floor:.0f} ms | {native:.0f} ms | {native/floor:.2f} | {wall} | {wine_ratio} |")

print("\nEffects under Wine at 1920x1200, between photographs aa and ab (wall time; plain: every copy made as asked):\n")
lines = open(f"{out}/effects.txt").read().splitlines()
print("| kind | sleeps | wall | wall / sleeps | plain copies |\n|---|---|---|---|---|")
for k, f in sorted(wine[0].items()):
    sleep, wall, plain = float(f[1]), float(f[2]), float(f[3])
    print(f"| {k} | {sleep:.0f} ms | {wall:.0f} ms | {wall/sleep:.2f} | {plain:.0f} ms |")
print("\n" + next((l for l in lines if l.startswith("1000 pumps")), ""))
