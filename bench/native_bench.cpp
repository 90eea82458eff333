// The hot paths of a tick, measured natively: decoding a photograph, composing it into a
// screen-sized frame, the whole preparation of a tick, each effect against an in-memory
// screen, the cell order, and start-up to the first composed frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/background_composition.h"
#include "core/colour_conversion.h"
#include "core/compose.h"
#include "core/converted_ahead.h"
#include "core/frame.h"
#include "core/jpeg_decoder.h"
#include "core/own_photos.h"
#include "core/sqlite_picture_index.h"
#include "core/picture_facts.h"
#include "core/photo_preparation.h"
#include "core/placement.h"
#include "core/random.h"
#include "core/simd.h"
#include "core/stretch.h"
#include "memory_target.h"
#include "posix_lister.h"
#include "saver/transitions/cell_grid.h"
#include "saver/transitions/transitions.h"

namespace {

using namespace quorvane;

const char* const kPhotos[] = {"aa", "ab", "ac", "ad", "ae", "af", "ag", "ah",
                               "ai", "aj", "ak", "al", "am", "an", "ao"};

const std::vector<uint8_t>& photo_bytes(const std::string& name) {
    static std::vector<std::vector<uint8_t>> cache(15);
    for (size_t i = 0; i < 15; ++i) {
        if (name != kPhotos[i]) continue;
        if (cache[i].empty()) {
            std::ifstream in(std::string(QUORVANE_PHOTO_DIR) + "/" + name + ".jpg", std::ios::binary);
            cache[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return cache[i];
    }
    static const std::vector<uint8_t> none;
    return none;
}

// The JPEG with the profile put in APP2 segments right after its start-of-image marker.
std::vector<uint8_t> with_icc_profile(std::vector<uint8_t> jpeg, const std::vector<uint8_t>& profile) {
    constexpr size_t kPart = 65000;
    const size_t parts = (profile.size() + kPart - 1) / kPart;
    std::vector<uint8_t> segments;
    for (size_t n = 0; n < parts; ++n) {
        const size_t from = n * kPart, size = std::min(kPart, profile.size() - from);
        const size_t length = size + 16;
        const uint8_t head[] = {0xFF, 0xE2, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length),
                                'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0,
                                static_cast<uint8_t>(n + 1), static_cast<uint8_t>(parts)};
        segments.insert(segments.end(), std::begin(head), std::end(head));
        segments.insert(segments.end(), profile.begin() + static_cast<std::ptrdiff_t>(from),
                        profile.begin() + static_cast<std::ptrdiff_t>(from + size));
    }
    jpeg.insert(jpeg.begin() + 2, segments.begin(), segments.end());
    return jpeg;
}

void decode_into(Frame& frame, const std::vector<uint8_t>& bytes) {
    decode_jpeg(bytes, [&](int w, int h) {
        if (frame.width() != w || frame.height() != h) frame.resize(w, h);
        return frame.view();
    });
}

// What a tick does after its effect: black frame, the photograph placed and stretched.
void compose(Frame& screen, const Frame& picture, AreaStretcher& stretcher) {
    const Placement p = place_picture({picture.width(), picture.height(), screen.width(),
                                       screen.height(), 100, false});
    compose_frame(screen.view(), const_cast<Frame&>(picture).view(), p, stretcher);
}

void BM_Decode(benchmark::State& state) {
    const std::string name = kPhotos[state.range(0)];
    const auto& bytes = photo_bytes(name);
    Frame frame;
    for (auto _ : state) {
        decode_into(frame, bytes);
        benchmark::DoNotOptimize(frame.pixels().data());
    }
    state.SetLabel(name);
}
BENCHMARK(BM_Decode)->DenseRange(0, 14)->Unit(benchmark::kMillisecond);

const int kScreens[][2] = {{1024, 768}, {1366, 768}, {1920, 1080}, {1920, 1200}, {3840, 2160}};

void BM_Compose(benchmark::State& state) {
    const int w = kScreens[state.range(0)][0], h = kScreens[state.range(0)][1];
    Frame picture, screen(w, h);
    decode_into(picture, photo_bytes("aa"));
    AreaStretcher stretcher;
    for (auto _ : state) {
        compose(screen, picture, stretcher);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_Compose)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One frame of a moving picture beside the still frame of the same picture: "aa"
// prepared 15 % larger than its place (as for its largest zoom), then either composed
// whole (the still frame) or through a view at 107 % zoom whose corner lies between
// pixels (a frame of motion). Arguments: the screen (3: 1920x1200, 4: 3840x2160) and
// 0 still / 1 moving.
void BM_MotionFrame(benchmark::State& state) {
    const int w = kScreens[state.range(0)][0], h = kScreens[state.range(0)][1];
    Frame decoded, screen(w, h);
    decode_into(decoded, photo_bytes("aa"));
    const Placement placed = place_picture({decoded.width(), decoded.height(), w, h, 100, false});
    Frame picture(placed.PlacedWidth * 115 / 100, placed.PlacedHeight * 115 / 100);
    AreaStretcher stretcher;
    stretcher.stretch(picture.view(), 0, 0, picture.width(), picture.height(), decoded.view(), 0, 0,
                      decoded.width(), decoded.height());
    const Placement p = place_picture({decoded.width(), decoded.height(), w, h, 100, false});
    const long long unit = AreaStretcher::kSubpixel;
    const long long vw = picture.width() * unit * 100 / 107, vh = picture.height() * unit * 100 / 107;
    const AreaStretcher::SubpixelRect view{(picture.width() * unit - vw) / 3 + 1237,
                                           (picture.height() * unit - vh) / 2 + 611, vw, vh};
    const bool moving = state.range(1) == 1;
    for (auto _ : state) {
        if (moving) compose_view(screen.view(), picture.view(), p, view, stretcher);
        else compose_frame(screen.view(), picture.view(), p, stretcher);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + (moving ? " moving" : " still"));
}
BENCHMARK(BM_MotionFrame)->ArgsProduct({{3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_TickPreparation(benchmark::State& state) {
    const int w = kScreens[state.range(0)][0], h = kScreens[state.range(0)][1];
    Frame picture, screen(w, h);
    AreaStretcher stretcher;
    const auto& bytes = photo_bytes("aa");
    for (auto _ : state) {
        decode_into(picture, bytes);
        compose(screen, picture, stretcher);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_TickPreparation)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Compose on each instruction-set path, forced (the saver takes the widest the
// processor runs). Registered in main for the paths this processor runs.
void BM_ComposePath(benchmark::State& state, SimdLevel level, int screen) {
    const int w = kScreens[screen][0], h = kScreens[screen][1];
    Frame picture, frame(w, h);
    decode_into(picture, photo_bytes("aa"));
    AreaStretcher stretcher(level);
    for (auto _ : state) {
        compose(frame, picture, stretcher);
        benchmark::DoNotOptimize(frame.pixels().data());
    }
    state.SetLabel(std::string(simd_level_name(level)) + " " + std::to_string(w) + "x" +
                   std::to_string(h));
}

// The same with a second monitor: the photograph is decoded once and composed for each
// monitor at its own size, 1920 x 1200 and 1920 x 1080.
void BM_TickPreparationTwoMonitors(benchmark::State& state) {
    Frame picture, primary(1920, 1200), second(1920, 1080);
    AreaStretcher stretcher;
    const auto& bytes = photo_bytes("aa");
    for (auto _ : state) {
        decode_into(picture, bytes);
        compose(primary, picture, stretcher);
        compose(second, picture, stretcher);
        benchmark::DoNotOptimize(primary.pixels().data());
        benchmark::DoNotOptimize(second.pixels().data());
    }
}
BENCHMARK(BM_TickPreparationTwoMonitors)->Unit(benchmark::kMillisecond);

// The floor of touching a frame: one plain copy of 1920 x 1200 pixels.
void BM_FrameCopy(benchmark::State& state) {
    Frame a(1920, 1200, rgb(1, 2, 3)), b(1920, 1200);
    for (auto _ : state) {
        std::memcpy(b.view().pixels, a.view().pixels, 1920u * 1200u * sizeof(Pixel));
        benchmark::DoNotOptimize(b.view().pixels);
    }
    state.SetBytesProcessed(state.iterations() * 1920LL * 1200 * 4);
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

// The same at 3840 x 2160, where the frames no longer fit the processor's caches.
void BM_FrameCopy4K(benchmark::State& state) {
    Frame a(3840, 2160, rgb(1, 2, 3)), b(3840, 2160);
    for (auto _ : state) {
        std::memcpy(b.view().pixels, a.view().pixels, 3840u * 2160u * sizeof(Pixel));
        benchmark::DoNotOptimize(b.view().pixels);
    }
    state.SetBytesProcessed(state.iterations() * 3840LL * 2160 * 4);
}
BENCHMARK(BM_FrameCopy4K)->Unit(benchmark::kMillisecond);

// The two frames the effects go between: photographs "aa" and "ab" composed for the
// screen, as the saver composes them.
// A map, so that a frame handed out stays where it is while later ones are made (the
// effects ask for both of theirs in one expression).
const Frame& composed(int photo, int w, int h) {
    static std::map<std::array<int, 3>, Frame> made;
    const std::array<int, 3> key{photo, w, h};
    if (const auto found = made.find(key); found != made.end()) return found->second;
    Frame picture, screen(w, h);
    decode_into(picture, photo_bytes(kPhotos[photo]));
    AreaStretcher stretcher;
    compose(screen, picture, stretcher);
    return made.emplace(key, std::move(screen)).first->second;
}

void BM_Effect(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int w = state.range(1) ? 3840 : 1920, h = state.range(1) ? 2160 : 1200;
    const bool synced = state.range(2) != 0;
    bench::MemoryTarget target(composed(0, w, h), composed(1, w, h), synced);
    RandomGenerator generator(7);
    CellGrid grid;
    grid.MakeArray(w, h, generator);
    for (auto _ : state) {
        target.next_run();
        run_transition(kind, target, grid);
    }
    state.counters["copies"] = static_cast<double>(target.copies_per_run());
    state.counters["ns_per_copy"] = benchmark::Counter(
        static_cast<double>(target.copies_per_run()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["sleep_ms"] = static_cast<double>(target.sleep_ms_per_run());
    state.SetLabel("kind " + std::to_string(kind) + " " + std::to_string(w) + "x" +
                   std::to_string(h) + (synced ? "" : " plain"));
}
BENCHMARK(BM_Effect)->ArgsProduct({benchmark::CreateDenseRange(1, 11, 1), {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

// The floor of an effect: the pixels that really change on the screen over one run
// (from "ab" to "aa"), counted, not timed; the table turns them into time at the speed
// of a frame copy of the same size.
void BM_EffectFloor(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int w = state.range(1) ? 3840 : 1920, h = state.range(1) ? 2160 : 1200;
    RandomGenerator generator(7);
    CellGrid grid;
    grid.MakeArray(w, h, generator);
    long long changed = 0;
    long sleeps = 0;
    for (auto _ : state) {
        bench::ChangeCounter counter(composed(1, w, h), composed(0, w, h));
        run_transition(kind, counter, grid);
        changed = counter.changed;
        sleeps = counter.sleep_ms;
    }
    state.counters["changed_px"] = static_cast<double>(changed);
    state.counters["sleep_ms"] = static_cast<double>(sleeps);
}
BENCHMARK(BM_EffectFloor)->ArgsProduct({{4, 9}, {0, 1}})->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// What is read of a photograph's head before it is decoded (its size and orientation, and
// its rating and day taken): a camera's head with only its EXIF, and the same with a
// photo manager's XMP packet of about 20 KB (a rating, a date and an edit history).
void BM_JpegHeadFacts(benchmark::State& state) {
    std::vector<uint8_t> head = {0xFF, 0xD8};
    const auto segment = [&](uint8_t marker, const std::string& body) {
        const size_t length = body.size() + 2;
        head.insert(head.end(), {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        head.insert(head.end(), body.begin(), body.end());
    };
    // EXIF, little-endian: IFD0 with the orientation and the rating.
    segment(0xE1, std::string("Exif\0\0II*\0\x08\0\0\0\x02\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                              "\x46\x47\x03\0\x01\0\0\0\x04\0\0\0\0\0\0\0", 44));
    if (state.range(0) == 1) {
        std::string packet = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF><rdf:Description "
                             "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
                             "exif:DateTimeOriginal=\"2019-06-14T10:22:33\"><xmpMM:History><rdf:Seq>";
        while (packet.size() < 20000) packet += "<rdf:li stEvt:action=\"saved\" stEvt:when=\"2019-06-15T08:00:00\"/>";
        packet += "</rdf:Seq></xmpMM:History><xmp:Rating>5</xmp:Rating></rdf:Description></rdf:RDF></x:xmpmeta>";
        segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
    }
    head.insert(head.end(), {0xFF, 0xC0, 0, 11, 8, 0x0B, 0xB8, 0x0F, 0xA0, 1, 1, 0x11, 0, 0xFF, 0xDA, 0, 2});
    const PictureMetadata expected{state.range(0) == 1 ? 5 : 4,
                                   state.range(0) == 1 ? std::optional(CalendarDate{2019, 6, 14}) : std::nullopt};
    if (read_jpeg_facts(head).metadata != expected) state.SkipWithError("the head's metadata was not read");
    for (auto _ : state) {
        const JpegFacts facts = read_jpeg_facts(head);
        benchmark::DoNotOptimize(facts.metadata.rating);
    }
    state.SetLabel(state.range(0) == 1 ? "EXIF and XMP" : "EXIF only");
}
BENCHMARK(BM_JpegHeadFacts)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void BM_MakeArray(benchmark::State& state) {
    RandomGenerator generator;
    CellGrid grid;
    for (auto _ : state) {
        grid.MakeArray(1920, 1200, generator);
        benchmark::DoNotOptimize(grid.CellOrder().data());
    }
}
BENCHMARK(BM_MakeArray)->Unit(benchmark::kMillisecond);

// Start-up as far as the first composed frame and the second prepared behind it.
void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        RandomGenerator generator;
        CellGrid grid;
        grid.MakeArray(1920, 1200, generator);
        Frame screen(1920, 1200), first, second;
        AreaStretcher stretcher;
        decode_into(first, photo_bytes("aa"));
        compose(screen, first, stretcher);
        Frame shown = screen;  // the image control's own copy
        decode_into(second, photo_bytes("ab"));
        compose(screen, second, stretcher);
        benchmark::DoNotOptimize(shown.pixels().data());
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// The user's own photographs. scripts/bench makes the files and names them in the
// environment: a 48-megapixel JPEG, and a folder of 100,000 tiny JPEGs.
std::vector<uint8_t> file_bytes(const char* variable) {
    const char* path = std::getenv(variable);
    if (!path) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The user's photograph read from its file as the show's worker reads it, a block at a time.
class FileInput : public JpegInput {
public:
    explicit FileInput(const char* path) : in_(path, std::ios::binary) {}
    size_t read(uint8_t* buffer, size_t capacity) override {
        in_.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(capacity));
        return static_cast<size_t>(in_.gcount());
    }

private:
    std::ifstream in_;
};

// A phone's or camera's photograph to a 1920 x 1200 frame, as the worker makes it ready
// (read from its file, decoded at the largest reduction that still covers the frame,
// shrunk to the shown size as its rows come), then composed as a built-in photograph is.
// The file is named in the environment variable given.
void BM_OwnPhotoTickPreparation(benchmark::State& state, const char* variable) {
    const char* path = std::getenv(variable);
    if (!path || !std::ifstream(path)) {
        state.SkipWithError((std::string(variable) + " names no file").c_str());
        return;
    }
    const ShowTarget target{1920, 1200, 100, false, false};
    Frame screen(1920, 1200);
    AreaStretcher stretcher;
    for (auto _ : state) {
        PreparedPicture prepared;
        FileInput input(path);
        prepare_jpeg(input, kUpright, target, prepared);
        const Placement p = place_picture({prepared.full.width, prepared.full.height, 1920, 1200, 100, false});
        compose_frame(screen.view(), prepared.pixels.view(), p, stretcher);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}
BENCHMARK_CAPTURE(BM_OwnPhotoTickPreparation, 48mp, "QUORVANE_BENCH_BIG_JPEG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OwnPhotoTickPreparation, 100mp, "QUORVANE_BENCH_100MP_JPEG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OwnPhotoTickPreparation, 200mp, "QUORVANE_BENCH_200MP_JPEG")->Unit(benchmark::kMillisecond);

// The same photograph in its colours, as the worker prepares it for a 1920 x 1200 screen
// (reduced decode and shrink, no compose): as today (no colour management), untagged on an
// sRGB display (nothing to convert), and with an Adobe RGB (1998) profile embedded (the
// conversion of the prepared picture on top).
enum class ColourCase { Unmanaged, SrgbOnSrgb, AdobeRgb };
void BM_OwnPhotoPreparationColour(benchmark::State& state, ColourCase colour) {
    std::vector<uint8_t> bytes = file_bytes("QUORVANE_BENCH_BIG_JPEG");
    if (bytes.empty()) {
        state.SkipWithError("QUORVANE_BENCH_BIG_JPEG names no file");
        return;
    }
    if (colour == ColourCase::AdobeRgb) bytes = with_icc_profile(std::move(bytes), *adobe_rgb_1998().icc);
    ShowTarget target{1920, 1200, 100, false, false};
    if (colour != ColourCase::Unmanaged) {
        target.screen_colours = {ColourSpace{}};
        target.colours = std::make_shared<ColourConversions>();
    }
    for (auto _ : state) {
        PreparedPicture prepared;
        prepare_jpeg(bytes, target, prepared);
        benchmark::DoNotOptimize(prepared.pixels.pixels().data());
    }
}
BENCHMARK_CAPTURE(BM_OwnPhotoPreparationColour, unmanaged, ColourCase::Unmanaged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OwnPhotoPreparationColour, srgb_on_srgb, ColourCase::SrgbOnSrgb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OwnPhotoPreparationColour, adobe_rgb, ColourCase::AdobeRgb)->Unit(benchmark::kMillisecond);

// The conversion alone: a prepared 1920 x 1200 picture from Adobe RGB (1998) to sRGB, the
// run's transform made once (a fresh copy of the picture before each, not timed).
void BM_ColourConversionAdobeToSrgb(benchmark::State& state) {
    Frame prepared(1920, 1200);
    decode_into(prepared, photo_bytes("aa"));
    ColourConversions conversions;
    const ColourSpace adobe = adobe_rgb_1998();
    conversions.convert(adobe, {}, Frame(1, 1).view());
    Frame picture;
    for (auto _ : state) {
        state.PauseTiming();
        picture = prepared;
        state.ResumeTiming();
        conversions.convert(adobe, {}, picture.view());
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_ColourConversionAdobeToSrgb)->Unit(benchmark::kMillisecond);

// A built-in photograph (aa, 1920 x 1200) on a display of Adobe RGB (1998): decoded and
// converted on the worker, the show waiting for it (a picture not made ahead), and the
// show's own time when the worker made it ahead during the interval (the tick's case).
void BM_BuiltInOnWideGamut(benchmark::State& state, bool made_ahead) {
    ShowTarget display{1920, 1200};
    display.screen_colours = {adobe_rgb_1998()};
    display.colours = std::make_shared<ColourConversions>();
    ConvertedAhead ahead([](const std::string& name) { return decode_jpeg_frame(photo_bytes(name)); }, display);
    (void)ahead.take("aa");  // the run's transform made
    for (auto _ : state) {
        if (made_ahead) {
            state.PauseTiming();
            ahead.ask("aa");
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            state.ResumeTiming();
        }
        PreparedPicture picture = ahead.take("aa");
        benchmark::DoNotOptimize(picture.pixels.pixels().data());
    }
}
BENCHMARK_CAPTURE(BM_BuiltInOnWideGamut, waited_for, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuiltInOnWideGamut, made_ahead, true)->Unit(benchmark::kMillisecond)->Iterations(30);

// What the show's own thread does for that photograph at a tick: the worker has decoded
// it during the interval; the tick composes it.
void BM_OwnPhotoTickCompose(benchmark::State& state) {
    const std::vector<uint8_t> bytes = file_bytes("QUORVANE_BENCH_BIG_JPEG");
    if (bytes.empty()) {
        state.SkipWithError("QUORVANE_BENCH_BIG_JPEG names no file");
        return;
    }
    PreparedPicture prepared;
    prepare_jpeg(bytes, {1920, 1200, 100, false, false}, prepared);
    Frame screen(1920, 1200);
    AreaStretcher stretcher;
    for (auto _ : state) {
        const Placement p = place_picture({prepared.full.width, prepared.full.height, 1920, 1200, 100, false});
        compose_frame(screen.view(), prepared.pixels.view(), p, stretcher);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
    state.SetLabel(std::to_string(prepared.pixels.width()) + "x" + std::to_string(prepared.pixels.height()) + " decoded");
}
BENCHMARK(BM_OwnPhotoTickCompose)->Unit(benchmark::kMillisecond);

// A built-in photograph prepared by the worker for a monitor of the given size, as a
// picture of the user's own is.
const PreparedPicture& prepared_for(const std::string& photo, int w, int h) {
    static std::list<std::pair<std::string, PreparedPicture>> made;  // stays where it is
    const std::string key = photo + " " + std::to_string(w) + "x" + std::to_string(h);
    for (auto& [k, picture] : made)
        if (k == key) return picture;
    PreparedPicture picture;
    prepare_jpeg(photo_bytes(photo), ShowTarget{w, h, 100, false, false}, picture);
    made.emplace_back(key, std::move(picture));
    return made.back().second;
}

void compose_prepared(Frame& screen, const PreparedPicture& picture, AreaStretcher& stretcher) {
    const Placement p = place_picture({picture.full.width, picture.full.height, screen.width(),
                                       screen.height(), 100, false});
    compose_frame(screen.view(), const_cast<Frame&>(picture.pixels).view(), p, stretcher);
}

// Between two ticks the effect copies whole frames through the caches: each tick below
// starts with them holding none of its pictures or frames, as in the saver.
void empty_caches() {
    static std::vector<uint8_t> other(64u << 20);
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<uint8_t>(other[i] + 1);
    benchmark::DoNotOptimize(other.data());
}

// The time the calling thread itself has run: what the show's thread spends on a tick,
// whether or not the machine's other threads (two cores, shared) take its processor.
double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times one tick of the show's thread, after the caches were emptied.
template <typename Tick>
void time_ticks(benchmark::State& state, const Tick& tick) {
    for (auto _ : state) {
        empty_caches();
        const double begin = thread_seconds();
        tick();
        state.SetIterationTime(thread_seconds() - begin);
    }
}

// The show's own tick with the user's photographs on one monitor, 1920 x 1200: the
// worker has prepared the picture during the interval; the tick composes it.
void BM_OwnPhotoTickOneMonitor(benchmark::State& state) {
    const PreparedPicture& picture = prepared_for("aa", 1920, 1200);
    Frame screen(1920, 1200);
    AreaStretcher stretcher;
    time_ticks(state, [&] {
        compose_prepared(screen, picture, stretcher);
        benchmark::DoNotOptimize(screen.pixels().data());
    });
}
BENCHMARK(BM_OwnPhotoTickOneMonitor)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two monitors, 1920 x 1200 and 1920 x 1080, each with a picture of its own prepared for it.
struct TwoMonitors {
    const PreparedPicture& first = prepared_for("aa", 1920, 1200);
    const PreparedPicture& second = prepared_for("ab", 1920, 1080);
    Frame primary{1920, 1200};
    Frame other{1920, 1080};
    AreaStretcher stretcher;
};

// The show's tick there: its thread composes the primary's picture and hands the other's
// to be composed beside it (waited for before the next effect, not here).
void BM_OwnPhotoTickTwoMonitors(benchmark::State& state) {
    TwoMonitors m;
    BackgroundComposition beside;
    const Placement p = place_picture({m.second.full.width, m.second.full.height, 1920, 1080, 100, false});
    time_ticks(state, [&] {
        beside.finish();  // the last tick's, done long before this one in the saver
        compose_prepared(m.primary, m.first, m.stretcher);
        std::vector<BackgroundComposition::Job> jobs;
        jobs.push_back({m.other.view(), const_cast<Frame&>(m.second.pixels).view(), p, nullptr});
        beside.start(std::move(jobs));
        benchmark::DoNotOptimize(m.primary.pixels().data());
    });
}
BENCHMARK(BM_OwnPhotoTickTwoMonitors)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both composed one after the other on the show's thread: all the work of such a tick.
void BM_OwnPhotoTickTwoMonitorsInTurn(benchmark::State& state) {
    TwoMonitors m;
    time_ticks(state, [&] {
        compose_prepared(m.primary, m.first, m.stretcher);
        compose_prepared(m.other, m.second, m.stretcher);
        benchmark::DoNotOptimize(m.other.pixels().data());
    });
}
BENCHMARK(BM_OwnPhotoTickTwoMonitorsInTurn)->UseManualTime()->Unit(benchmark::kMillisecond);

class FileLoader : public PictureLoader {
public:
    FileLoader() = default;
    // Counts the files opened for their facts.
    explicit FileLoader(std::shared_ptr<std::atomic<int>> facts_opened) : facts_opened_(std::move(facts_opened)) {}
    PictureFacts facts(const std::string& path) override {
        if (facts_opened_) ++*facts_opened_;
        return PictureLoader::facts(path);
    }
    void load(const std::string& path, const ShowTarget& target, PreparedPicture& out) override {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        prepare_jpeg(bytes, target, out);
    }

private:
    std::shared_ptr<std::atomic<int>> facts_opened_;
};

// Start-up as far as the first composed frame and the second prepared behind it, with the
// source `start` makes (its walk begun): the first pictures are taken as soon as they are
// ready, long before the walk has ended. False when no picture came.
bool startup_to_first_frame(benchmark::State& state, const std::function<std::unique_ptr<OwnPhotos>()>& start) {
    size_t found_at_first = 0;
    for (auto _ : state) {
        RandomGenerator generator;
        CellGrid grid;
        grid.MakeArray(1920, 1200, generator);
        Frame screen(1920, 1200);
        AreaStretcher stretcher;
        std::unique_ptr<OwnPhotos> own = start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < 2; ++i) {
            std::optional<PreparedPicture> picture = own->take(deadline);
            if (!picture) {
                state.SkipWithError("no picture from the folder");
                return false;
            }
            const Placement p = place_picture({picture->full.width, picture->full.height, 1920, 1200, 100, false});
            compose_frame(screen.view(), picture->pixels.view(), p, stretcher);
            if (i == 0) {
                Frame shown = screen;  // the image control's own copy
                benchmark::DoNotOptimize(shown.pixels().data());
            }
        }
        found_at_first = own->found();
        benchmark::DoNotOptimize(screen.pixels().data());
        // Each start alone, as a saver starts: the workers of the one before have ended
        // (they stop on their own, unwaited for, at the end of a run).
        state.PauseTiming();
        own.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        state.ResumeTiming();
    }
    state.counters["found_at_first"] = static_cast<double>(found_at_first);
    return true;
}

// A folder of 100,000 files, none indexed, every picture shown.
void BM_StartupToFirstFrameOwnFolder(benchmark::State& state) {
    const char* folder = std::getenv("QUORVANE_BENCH_FOLDER");
    if (!folder) {
        state.SkipWithError("QUORVANE_BENCH_FOLDER names no folder");
        return;
    }
    startup_to_first_frame(state, [&] {
        auto own = std::make_unique<OwnPhotos>(folder, std::make_unique<test::PosixLister>(), jpeg_extensions(),
                                               std::make_unique<FileLoader>(), 1);
        own->start({1920, 1200, 100, false, false});
        return own;
    });
}
BENCHMARK(BM_StartupToFirstFrameOwnFolder)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same 100,000 pictures as four folders, every one in the index (SQLite, in a file of
// its own), with a least rating of 4: a third of them rated 4 or 5. Counted: the files
// opened for their facts at these starts (none: the index has them all), the index's
// file, and the most SQLite held in memory at once while it was made and used.
void BM_StartupToFirstFrameIndexedFolders(benchmark::State& state) {
    const char* folder = std::getenv("QUORVANE_BENCH_FOLDER");
    if (!folder) {
        state.SkipWithError("QUORVANE_BENCH_FOLDER names no folder");
        return;
    }
    std::vector<std::string> quarters;
    for (int q = 0; q < 4; ++q) quarters.push_back(std::string(folder) + "/q" + std::to_string(q));
    const std::string file = (std::filesystem::temp_directory_path() / "quorvane-bench-library.db").string();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
    sqlite3_memory_highwater(1);
    {
        // The index as a first run leaves it: each file with its stamp and facts.
        SqlitePictureIndex index(file);
        test::PosixLister lister;
        std::atomic<bool> stop{false};
        size_t n = 0;
        walk_folders(quarters, lister, jpeg_extensions(), [&](std::vector<FoundFile>&& files) {
            for (const FoundFile& f : files)
                index.store(f.path, {f.size, f.modified}, {{16, 16}, {static_cast<int>(n++ % 6), std::nullopt}});
        }, stop);
        index.flush();
    }
    const auto opened = std::make_shared<std::atomic<int>>(0);
    const bool ran = startup_to_first_frame(state, [&] {
        auto own = std::make_unique<OwnPhotos>(
            PhotoSelection{quarters, {4, false}}, std::make_unique<test::PosixLister>(),
            ExtensionsOfPictures([] { return jpeg_extensions(); }), std::make_unique<FileLoader>(opened),
            std::make_unique<SqlitePictureIndex>(file), 1);
        own->start({1920, 1200, 100, false, false});
        return own;
    });
    if (!ran) return;
    // A whole walk against the index, for the most it holds in memory.
    {
        OwnPhotos own(PhotoSelection{quarters, {4, false}}, std::make_unique<test::PosixLister>(),
                      ExtensionsOfPictures([] { return jpeg_extensions(); }), std::make_unique<FileLoader>(opened),
                      std::make_unique<SqlitePictureIndex>(file), 1);
        own.start({1920, 1200, 100, false, false});
        while (!own.walk_finished()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    uintmax_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        std::error_code missing;
        const uintmax_t size = std::filesystem::file_size(file + suffix, missing);
        if (!missing) bytes += size;
    }
    state.counters["facts_opened"] = static_cast<double>(opened->load());
    state.counters["index_file_kb"] = static_cast<double>(bytes / 1024);
    state.counters["sqlite_peak_kb"] = static_cast<double>(sqlite3_memory_highwater(0) / 1024);
}
BENCHMARK(BM_StartupToFirstFrameIndexedFolders)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    for (SimdLevel level : runnable_simd_levels())
        for (int screen = 0; screen < 3; ++screen)
            benchmark::RegisterBenchmark(("BM_ComposePath/" + std::string(simd_level_name(level)) +
                                          "/" + std::to_string(screen)).c_str(),
                                         BM_ComposePath, level, screen)
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
