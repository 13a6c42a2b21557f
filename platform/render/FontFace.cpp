// Font faces: found through fontconfig, loaded and rendered with FreeType, glyphs cached.
#include <FontFace.h>

#include <Utf8Decoder.h>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace render {

namespace {

const char kInstallHint[] = "install the package fonts-dejavu-core";

// Sizes are kept in 1/64 of a point, FreeType's own unit; 0 means out of range.
int ToSize64(float size)
{
    if (!(size > 0) || size > FontFace::kMaxFontSize)
        return 0;
    return std::max(1, int(std::lround(size * 64)));
}

struct FontLookup
{
    std::unique_ptr<FontFace> bold;
    std::unique_ptr<FontFace> plain;
    std::string error;
    // The font files fontconfig ranks after the best match of each weight, best first, for
    // the code points a face lacks: bold, then regular.
    std::vector<std::pair<std::string, int>> standIns[2];
};

FcPattern* SansSerifPattern(FcConfig* config, int weight)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

// The fonts in fontconfig's order for the sans-serif of a weight, each kept only where it
// covers code points the ones before it do not (FcFontSort, trimmed), as file and index.
std::vector<std::pair<std::string, int>> SortedSansSerif(FcConfig* config, int weight)
{
    std::vector<std::pair<std::string, int>> files;
    FcPattern* pattern = SansSerifPattern(config, weight);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    for (int i = 0; sorted != nullptr && i < sorted->nfont; i++) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        if (FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        files.emplace_back(reinterpret_cast<const char*>(file), index);
    }
    if (sorted != nullptr)
        FcFontSetDestroy(sorted);
    return files;
}

// Asks fontconfig for the best sans-serif of a weight; false with *error when it has none.
bool MatchSansSerif(FcConfig* config, int weight, std::string* path, int* index, std::string* error)
{
    FcPattern* pattern = SansSerifPattern(config, weight);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    bool found = match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (found) {
        *path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch)
            *index = 0;
    } else {
        *error = "fontconfig knows no font";
    }
    if (match != nullptr)
        FcPatternDestroy(match);
    return found;
}

FontLookup* RunLookup()
{
    auto* lookup = new FontLookup;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        lookup->error = std::string("cannot load the fontconfig configuration; ") + kInstallHint;
        return lookup;
    }
    struct Wanted
    {
        int weight;
        const char* name;
        std::unique_ptr<FontFace>* slot;
    };
    for (Wanted wanted : {Wanted{FC_WEIGHT_BOLD, "bold", &lookup->bold},
                          Wanted{FC_WEIGHT_REGULAR, "regular", &lookup->plain}}) {
        std::string path, why;
        int index = 0;
        if (MatchSansSerif(config, wanted.weight, &path, &index, &why))
            *wanted.slot = FontFace::Open(path, index, &why);
        if (*wanted.slot == nullptr && lookup->error.empty())
            lookup->error = std::string("no usable ") + wanted.name + " sans-serif font (" + why +
                            "); " + kInstallHint;
    }
    lookup->standIns[0] = SortedSansSerif(config, FC_WEIGHT_BOLD);
    lookup->standIns[1] = SortedSansSerif(config, FC_WEIGHT_REGULAR);
    FcConfigDestroy(config);
    return lookup;
}

// A lookup normally takes milliseconds, a cold font cache a second or two; a configuration
// that never ends (FONTCONFIG_FILE=/dev/zero reads zeros for ever) must not hang the start.
constexpr auto kLookupLimit = std::chrono::seconds(5);

struct LookupState
{
    std::mutex lock;
    std::condition_variable finished;
    // Set once, under the lock; read without it once set (every string drawn asks for it).
    std::atomic<FontLookup*> result{nullptr};
    bool started = false;
    std::chrono::steady_clock::time_point deadline;
};

// Made once and kept for the life of the process: window threads may still draw while
// static destructors run, and a lookup past its limit may still be running.
LookupState& State()
{
    static LookupState* sState = new LookupState;
    return *sState;
}

void Start()
{
    LookupState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    if (state.started)
        return;
    state.started = true;
    state.deadline = std::chrono::steady_clock::now() + kLookupLimit;
    std::thread([] {
        // The render library stands on nothing of ours, so it names its thread itself.
        pthread_setname_np(pthread_self(), "font lookup");
        FontLookup* result = RunLookup();
        LookupState& done = State();
        {
            std::lock_guard<std::mutex> hold(done.lock);
            done.result.store(result, std::memory_order_release);
        }
        done.finished.notify_all();
    }).detach();
}

FontLookup* TimedOut()
{
    static FontLookup* sTimedOut = [] {
        auto* lookup = new FontLookup;
        const char* file = std::getenv("FONTCONFIG_FILE");
        lookup->error = std::string("the font lookup did not end within ") +
                        std::to_string(kLookupLimit.count()) +
                        " s; fontconfig may be reading a broken configuration (";
        lookup->error += file ? std::string("FONTCONFIG_FILE=") + file
                              : std::string("/etc/fonts/fonts.conf, or FONTCONFIG_PATH");
        lookup->error += ")";
        return lookup;
    }();
    return sTimedOut;
}

// The lookup's result, waiting for it up to its limit.
FontLookup* Lookup()
{
    LookupState& state = State();
    if (FontLookup* done = state.result.load(std::memory_order_acquire))
        return done;
    Start();
    std::unique_lock<std::mutex> hold(state.lock);
    if (!state.finished.wait_until(hold, state.deadline, [&] { return state.result != nullptr; }))
        return TimedOut();
    return state.result;
}

// The faces that stand in for code points a font lacks, by file; opened on the first missing
// code point each has and kept for the life of the process, like the lookup's faces, since
// any face may hand out their glyphs.
struct Fallbacks
{
    std::mutex lock;
    std::unordered_map<std::string, FontFace*> faces;
};

Fallbacks& SharedFallbacks()
{
    static Fallbacks* sFallbacks = new Fallbacks;
    return *sFallbacks;
}

} // namespace

struct FontFace::Impl
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // FreeType objects are not thread-safe; this guards them and the cache.
    std::mutex lock;
    int currentSize64 = 0;
    GlyphCache glyphs;
    // Whether code points the font lacks come from another font, and which did for each.
    bool fallback = false;
    std::unordered_map<uint32_t, FontFace*> standIns;
    // The glyphs of code points below 128 at the first few sizes drawn, found without the
    // lock (labels and menus are such text): a table's size is set once and each entry once,
    // under the lock, and a cached glyph never moves or goes.
    struct QuickTable
    {
        std::atomic<int> size64{0};
        std::array<std::atomic<const Glyph*>, 128> glyphs{};
    };
    std::array<QuickTable, 4> quick;

    const Glyph* QuickFind(uint32_t codePoint, int size64) const
    {
        if (codePoint >= 128)
            return nullptr;
        for (const QuickTable& table : quick) {
            int size = table.size64.load(std::memory_order_acquire);
            if (size == size64)
                return table.glyphs[codePoint].load(std::memory_order_acquire);
            if (size == 0)
                break;
        }
        return nullptr;
    }

    void QuickKeep(uint32_t codePoint, int size64, const Glyph* glyph)
    {
        if (codePoint >= 128)
            return;
        for (QuickTable& table : quick) {
            int size = table.size64.load(std::memory_order_relaxed);
            if (size == 0) {
                size = size64;
                table.size64.store(size, std::memory_order_release);
            }
            if (size == size64) {
                table.glyphs[codePoint].store(glyph, std::memory_order_release);
                return;
            }
        }
    }

    ~Impl()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }

    const Glyph* GlyphLocked(uint32_t codePoint, int size64)
    {
        const Glyph* glyph = GlyphFound(codePoint, size64);
        QuickKeep(codePoint, size64, glyph);
        return glyph;
    }

    const Glyph* GlyphFound(uint32_t codePoint, int size64)
    {
        if (const Glyph* cached = glyphs.Find(codePoint, size64))
            return cached;

        Glyph glyph;
        FT_UInt index = FT_Get_Char_Index(face, codePoint);
        if (index == 0 && fallback) {
            if (FontFace* other = StandInFor(codePoint)) {
                if (const Glyph* borrowed = other->GlyphFor(codePoint, float(size64) / 64))
                    return glyphs.Insert(codePoint, size64, *borrowed);
            }
        }
        if (size64 != currentSize64 && FT_Set_Char_Size(face, 0, size64, 72, 72) == 0)
            currentSize64 = size64;
        // A glyph that fails to load or render is cached as blank, so it is not retried on
        // every draw.
        if (currentSize64 == size64 &&
            FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            glyph.advance = float(slot->advance.x) / 64;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
                glyph.left = slot->bitmap_left;
                glyph.top = slot->bitmap_top;
                glyph.width = int(bitmap.width);
                glyph.height = int(bitmap.rows);
                glyph.coverage.resize(size_t(glyph.width) * glyph.height);
                int pitch = bitmap.pitch;
                for (int y = 0; y < glyph.height; y++) {
                    // A negative pitch means the rows are stored bottom-up.
                    const unsigned char* row =
                        pitch >= 0 ? bitmap.buffer + size_t(y) * pitch
                                   : bitmap.buffer + size_t(glyph.height - 1 - y) * size_t(-pitch);
                    std::memcpy(glyph.coverage.data() + size_t(y) * glyph.width, row, glyph.width);
                }
            }
        }
        return glyphs.Insert(codePoint, size64, std::move(glyph));
    }

    // From the font's design units, scaled without hinting as the metrics are.
    float KerningLocked(uint32_t left, uint32_t right, float size)
    {
        if (left == 0 || !FT_HAS_KERNING(face))
            return 0;
        const FT_UInt first = FT_Get_Char_Index(face, left);
        const FT_UInt second = FT_Get_Char_Index(face, right);
        FT_Vector kerning{};
        if (first == 0 || second == 0 ||
            FT_Get_Kerning(face, first, second, FT_KERNING_UNSCALED, &kerning) != 0)
            return 0;
        return float(kerning.x) * size / float(face->units_per_EM);
    }

    // The first of the fonts fontconfig ranks after the desktop's sans-serif of this face's
    // weight that has the code point; null when none has it (the face's own "missing" glyph
    // is drawn then).
    FontFace* StandInFor(uint32_t codePoint)
    {
        auto known = standIns.find(codePoint);
        if (known != standIns.end())
            return known->second;
        // The lookup has ended (its faces are drawing), or a face opened on its own waits
        // for it here.
        const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        const std::vector<std::pair<std::string, int>>& ranked = Lookup()->standIns[bold ? 0 : 1];
        FontFace* found = nullptr;
        Fallbacks& shared = SharedFallbacks();
        std::lock_guard<std::mutex> hold(shared.lock);
        for (size_t i = 0; i < ranked.size() && found == nullptr; i++) {
            const auto& [path, fileIndex] = ranked[i];
            const std::string key = path + ":" + std::to_string(fileIndex);
            auto open = shared.faces.find(key);
            if (open == shared.faces.end())
                open = shared.faces.emplace(key, Load(path, fileIndex, false, nullptr).release())
                           .first;
            // A file that cannot be loaded is passed over.
            if (open->second != nullptr && open->second->HasCodePoint(codePoint))
                found = open->second;
        }
        standIns.emplace(codePoint, found);
        return found;
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl, std::string path)
    : fImpl(std::move(impl)), fPath(std::move(path))
{
}

FontFace::~FontFace() = default;

void FontFace::StartLookup()
{
    static std::once_flag started;
    std::call_once(started, [] {
        // A process that ends first waits for it at exit (up to its limit), so fontconfig is
        // never cut off half-way (its half-built state would look like leaked memory to leak
        // checkers).
        std::atexit([] { Lookup(); });
        Start();
    });
}

FontFace* FontFace::Bold()
{
    return Lookup()->bold.get();
}

FontFace* FontFace::Plain()
{
    return Lookup()->plain.get();
}

std::string FontFace::LoadError()
{
    return Lookup()->error;
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index, std::string* error)
{
    return Load(path, index, true, error);
}

std::unique_ptr<FontFace> FontFace::Load(const std::string& path, int index, bool fallback,
                                         std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = path + ": " + why;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        return fail("cannot start FreeType");
    }
    if (FT_New_Face(impl->library, path.c_str(), index, &impl->face) != 0) {
        impl->face = nullptr;
        return fail("cannot be read as a font");
    }
    if (!FT_IS_SCALABLE(impl->face))
        return fail("is not a scalable font");
    if (FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE) != 0)
        return fail("has no Unicode character map");
    // The game's labels are digits; a font without them is of no use (a stand-in for other
    // code points needs none).
    if (fallback && FT_Get_Char_Index(impl->face, '0') == 0)
        return fail("has no digits");
    impl->fallback = fallback;
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl), path));
}

FontMetrics FontFace::Metrics(float size)
{
    FontMetrics metrics;
    if (ToSize64(size) == 0)
        return metrics;
    // The design metrics scaled without hinting, so they grow smoothly with the size.
    FT_Face face = fImpl->face;
    float scale = size / float(face->units_per_EM);
    metrics.ascent = float(face->ascender) * scale;
    metrics.descent = -float(face->descender) * scale;
    metrics.leading =
        std::max(0.0f, float(face->height) * scale - metrics.ascent - metrics.descent);
    return metrics;
}

float FontFace::StringWidth(const char* utf8, float size)
{
    int size64 = ToSize64(size);
    if (size64 == 0 || utf8 == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(fImpl->lock);
    float width = 0;
    uint32_t previous = 0;
    while (uint32_t codePoint = NextCodePoint(utf8)) {
        width += fImpl->KerningLocked(previous, codePoint, size);
        width += fImpl->GlyphLocked(codePoint, size64)->advance;
        previous = codePoint;
    }
    return width;
}

float FontFace::Kerning(uint32_t left, uint32_t right, float size)
{
    if (ToSize64(size) == 0)
        return 0;
    std::lock_guard<std::mutex> hold(fImpl->lock);
    return fImpl->KerningLocked(left, right, size);
}

bool FontFace::HasCodePoint(uint32_t codePoint)
{
    std::lock_guard<std::mutex> hold(fImpl->lock);
    return FT_Get_Char_Index(fImpl->face, codePoint) != 0;
}

const Glyph* FontFace::GlyphFor(uint32_t codePoint, float size)
{
    int size64 = ToSize64(size);
    if (size64 == 0)
        return nullptr;
    std::lock_guard<std::mutex> hold(fImpl->lock);
    return fImpl->GlyphLocked(codePoint, size64);
}

FontFace::Hold::Hold(FontFace& face) : fImpl(*face.fImpl), fLock(face.fImpl->lock, std::defer_lock)
{
}

FontFace::Hold::~Hold() = default;

void FontFace::Hold::Lock()
{
    if (!fLock.owns_lock())
        fLock.lock();
}

const Glyph* FontFace::Hold::GlyphFor(uint32_t codePoint, float size)
{
    int size64 = ToSize64(size);
    if (size64 == 0)
        return nullptr;
    if (const Glyph* quick = fImpl.QuickFind(codePoint, size64))
        return quick;
    Lock();
    return fImpl.GlyphLocked(codePoint, size64);
}

float FontFace::Hold::Kerning(uint32_t left, uint32_t right, float size)
{
    // No pair before the first code point: nothing of the font to read.
    if (left == 0 || ToSize64(size) == 0)
        return 0;
    Lock();
    return fImpl.KerningLocked(left, right, size);
}

} // namespace render
