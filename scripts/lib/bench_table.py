# Prints scripts/bench's table from the results it saved in build/bench.
import json, sys
out = sys.argv[1]
bench = {}
for b in json.load(open(f"{out}/native.json"))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        bench[b["run_name"]] = b
def ms(name): return bench[name]["real_time"]
tools = dict(l.split() for l in open(f"{out}/tools.txt"))
stretch = dict(l.split() for l in open(f"{out}/stretch.txt"))
memory = dict(l.split() for l in open(f"{out}/memory.txt"))
decode = ms("BM_Decode/0")
rows = [
    ("decode aa.jpg 1920x1200 (ours, in process)", f"{decode:.1f} ms", ""),
    ("  djpeg -dct int, same file (process)", f"{float(tools['djpeg_ms']):.1f} ms", f"ours {decode/float(tools['djpeg_ms']):.2f}x"),
    ("compose into 1024x768", f"{ms('BM_Compose/0'):.2f} ms", f"{ms('BM_Compose/0')/decode:.2f}x decode"),
    ("compose into 1366x768", f"{ms('BM_Compose/1'):.2f} ms", f"{ms('BM_Compose/1')/decode:.2f}x decode"),
    ("compose into 1920x1080", f"{ms('BM_Compose/2'):.2f} ms", f"{ms('BM_Compose/2')/decode:.2f}x decode"),
    ("compose into 1920x1200", f"{ms('BM_Compose/3'):.2f} ms", f"{ms('BM_Compose/3')/decode:.2f}x decode"),
    ("compose into 3840x2160", f"{ms('BM_Compose/4'):.2f} ms", f"{ms('BM_Compose/4')/decode:.2f}x decode"),
    ("tick preparation 1024x768 (decode + compose)", f"{ms('BM_TickPreparation/0'):.1f} ms", f"{ms('BM_TickPreparation/0')/decode:.2f}x decode"),
    ("  ImageMagick decode + box resize 1024x640", f"{float(tools['imagemagick_ms']):.1f} ms", f"ours {float(tools['imagemagick_ms'])/ms('BM_TickPreparation/0'):.1f}x faster"),
    ("  libvips decode + box shrink 1.875", f"{float(tools['vips_ms']):.1f} ms", f"ours {float(tools['vips_ms'])/ms('BM_TickPreparation/0'):.1f}x faster"),
    ("tick preparation 1920x1200", f"{ms('BM_TickPreparation/3'):.1f} ms", f"{ms('BM_TickPreparation/3')/decode:.2f}x decode"),
    ("tick preparation, two monitors 1920x1200 + 1920x1080", f"{ms('BM_TickPreparationTwoMonitors'):.1f} ms", f"{ms('BM_TickPreparationTwoMonitors')/ms('BM_TickPreparation/3'):.2f}x one monitor"),
    ("stretch 1920x1200 -> 1024x640 under Wine (ours)", f"{float(stretch['ours_ms']):.2f} ms", ""),
    ("  GDI StretchBlt HALFTONE, same frame", f"{float(stretch['gdi_halftone_ms']):.2f} ms", f"ours {float(stretch['gdi_halftone_ms'])/float(stretch['ours_ms']):.1f}x faster"),
    ("frame copy 1920x1200x4 (memcpy floor)", f"{ms('BM_FrameCopy'):.2f} ms", ""),
    ("MakeArray (cell order)", f"{ms('BM_MakeArray'):.2f} ms", ""),
    ("start-up to the first composed frame", f"{ms('BM_StartupToFirstFrame'):.1f} ms", ""),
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
print("\nEffects, natively on an in-memory screen (copies only, sleeps excluded):\n")
print("| kind | 1920x1200 | plain | 3840x2160 | plain | copies | sleeps |\n|---|---|---|---|---|---|---|")
for k in range(1, 12):
    t = lambda size, synced: bench[f"BM_Effect/{k}/{size}/{synced}"]["real_time"]
    a = bench[f"BM_Effect/{k}/0/1"]
    print(f"| {k} | {t(0,1):.1f} ms | {t(0,0):.1f} ms | {t(1,1):.1f} ms | {t(1,0):.1f} ms | {int(a['copies'])} | {int(a['sleep_ms'])} ms |")
print("\nEffects under Wine at 1920x1200 (wall time; plain: every copy made as asked):\n")
lines = open(f"{out}/effects.txt").read().splitlines()
print("| kind | sleeps | wall | wall / sleeps | plain copies |\n|---|---|---|---|---|")
for l in lines:
    f = l.split()
    if len(f) == 5 and f[0].isdigit():
        k, sleep, wall, plain = f[0], float(f[1]), float(f[2]), float(f[3])
        print(f"| {k} | {sleep:.0f} ms | {wall:.0f} ms | {wall/sleep:.2f} | {plain:.0f} ms |")
print("\n" + next((l for l in lines if l.startswith("1000 pumps")), ""))
