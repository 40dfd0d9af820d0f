/*
 * Measures text and renders it to white RGBA bitmaps with SDL_ttf, using a Latin or a CJK family
 * depending on the string. Create hands out an object only after the regular and bold files of
 * both families have opened once. After that, font() opens each mix of size, weight and outline on
 * first use and keeps it until the destructor. Measure, LineHeight and Rasterize all go through
 * that cache.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/sdl/SdlSurface.h"

namespace engine {

namespace {
// Larger requests are measured and drawn at this size without an error.
constexpr int kMaxSize = 512;

const char* PackageFor(const char* family) {
    return std::strcmp(family, SdlTextRasterizer::kCjkFamily) == 0 ? "fonts-wqy-microhei" : "fonts-dejavu-core";
}

// A font file read with one positional read per request. Through a buffered file every glyph a face loads cost a
// seek that dropped the buffer and a refill of it: the first frame's texts spent most of their time in those calls.
// (Mapping the file instead is faster still, but the pages touched count as the game's memory.) Null when it
// cannot be opened.
struct PositionalState {
    // Owned by the state: the close callback closes it.
    int fd;
    // The size is taken once, when the file is opened.
    Sint64 pos, size;
};

SDL_RWops* PositionalFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Either failure, of the stat or of the allocation, ends in the branch below, which closes the
    // descriptor.
    SDL_RWops* rw = fstat(fd, &st) == 0 ? SDL_AllocRW() : nullptr;
    if (!rw) {
        ::close(fd);
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // From here the descriptor and the state belong to rw and go when its close callback runs.
    rw->hidden.unknown.data1 = new PositionalState{fd, 0, static_cast<Sint64>(st.st_size)};
    rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<PositionalState*>(r->hidden.unknown.data1)->size; };
    rw->seek = [](SDL_RWops* r, Sint64 offset, int whence) -> Sint64 {
        auto* s = static_cast<PositionalState*>(r->hidden.unknown.data1);
        // Seeking from the end takes a negative offset: -100 in a file of 1000 bytes gives 900. A
        // position past the end is accepted, and reads there return 0.
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->pos : s->size;
        if (base + offset < 0) return SDL_SetError("seek before the start of the font file");
        return s->pos = base + offset;
    };
    rw->read = [](SDL_RWops* r, void* ptr, size_t size, size_t count) -> size_t {
        auto* s = static_cast<PositionalState*>(r->hidden.unknown.data1);
        if (size == 0 || count == 0) return 0;
        const size_t want = size * count;
        size_t got = 0;
        // pread may deliver less than asked, so it is repeated until the request is filled, the
        // file ends or an error occurs.
        while (got < want) {
            const Sint64 at = s->pos + static_cast<Sint64>(got);
            const ssize_t n = ::pread(s->fd, static_cast<char*>(ptr) + got, want - got, at);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        s->pos += static_cast<Sint64>(got);
        // Counts whole items only, as SDL expects. Asking for 10 items of 4 bytes with 18 bytes
        // left returns 4, though the position moves on by all 18.
        return got / size;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* r) -> int {
        auto* s = static_cast<PositionalState*>(r->hidden.unknown.data1);
        ::close(s->fd);
        delete s;
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}

// Opens the face once to prove it is usable; the error names what to install.
bool Check(const FontFile& f, const char* family, std::string& error) {
    if (f.path.empty()) {
        error = std::string("font '") + family + "' is not installed: install the Debian package " + PackageFor(family);
        return false;
    }
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), 16, f.index);
    if (!font) {
        error = std::string("cannot open font '") + family + "' at " + f.path + " (" + TTF_GetError() +
                "): reinstall the Debian package " + PackageFor(family);
        return false;
    }
    TTF_CloseFont(font);
    return true;
}
}  // namespace

std::unique_ptr<SdlTextRasterizer> SdlTextRasterizer::Create(const FontLookup& lookup, std::string& error) {
    FontLookup find = lookup ? lookup : FontLookup(SdlFontconfig::Find);
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // From here on an early return destroys t, whose destructor calls TTF_Quit and so balances the
    // TTF_Init above.
    std::unique_ptr<SdlTextRasterizer> t(new SdlTextRasterizer());
    for (auto [face, family] : {std::pair{&t->latin_, kLatinFamily}, std::pair{&t->cjk_, kCjkFamily}}) {
        face->regular = find(family, false);
        if (!Check(face->regular, family, error)) return nullptr;
        face->bold = find(family, true);
        // No bold face installed: the regular one, emboldened.
        if (face->bold.path.empty() || !face->bold.boldFace) face->bold = {face->regular.path, face->regular.index};
        if (!Check(face->bold, family, error)) return nullptr;
    }
    return t;
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed before TTF_Quit. Closing one also closes the file it was opened from.
    for (Face* f : {&latin_, &cjk_})
        for (auto& [key, font] : f->open) TTF_CloseFont(font);
    TTF_Quit();
}

// Returns a font the cache owns, so callers must not close it. Null means it could not be opened;
// failures are not cached, so the next call tries again.
TTF_Font* SdlTextRasterizer::font(Face& face, int sizePx, bool bold, int outlinePx) {
    // Clamping precedes the key, so requests for 600 and 512 pixels share one entry.
    sizePx = std::clamp(sizePx, 1, kMaxSize);
    outlinePx = std::clamp(outlinePx, 0, sizePx);
    // Style and outline are set on the font itself, so each combination needs its own open font
    // instead of changing a shared one.
    auto key = std::make_tuple(sizePx, bold, outlinePx);
    if (auto it = face.open.find(key); it != face.open.end()) return it->second;
    const FontFile& file = bold ? face.bold : face.regular;
    SDL_RWops* rw = PositionalFile(file.path);
    // The 1 passes rw to SDL_ttf, which closes it with the font and also when opening fails. If
    // the positional file could not be set up, SDL_ttf opens the path itself.
    TTF_Font* f =
        rw ? TTF_OpenFontIndexRW(rw, 1, sizePx, file.index) : TTF_OpenFontIndex(file.path.c_str(), sizePx, file.index);
    if (!f) {
        Log::Error(std::string("Text: cannot open ") + file.path + ": " + TTF_GetError());
        return nullptr;
    }
    if (bold && !file.boldFace) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    face.open.emplace(key, f);
    return f;
}

// The whole string gets one face: a single CJK character moves all of it to the CJK font.
SdlTextRasterizer::Face& SdlTextRasterizer::faceFor(std::string_view utf8) {
    return Utf8::HasCjk(utf8) ? cjk_ : latin_;
}

// Measures without an outline, so a bitmap rasterized with one comes out larger than this size.
Vec2 SdlTextRasterizer::Measure(std::string_view utf8, int sizePx, bool bold) {
    TTF_Font* f = font(faceFor(utf8), sizePx, bold, 0);
    if (!f) return {};
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    std::string s(utf8);
    // An empty string has no width but keeps the font's height, so a blank line still takes up
    // room.
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {0, static_cast<float>(TTF_FontHeight(f))};
    return {static_cast<float>(w), static_cast<float>(h)};
}

int SdlTextRasterizer::LineHeight(int sizePx) {
    // The taller of the two fonts, so lines of either kind never overlap.
    TTF_Font* a = font(latin_, sizePx, false, 0);
    TTF_Font* b = font(cjk_, sizePx, false, 0);
    // A font that cannot be opened counts as 0, leaving the other to decide.
    return std::max(a ? TTF_FontLineSkip(a) : 0, b ? TTF_FontLineSkip(b) : 0);
}

bool SdlTextRasterizer::Rasterize(std::string_view utf8, int sizePx, bool bold, int outlinePx, Bitmap& out) {
    if (utf8.empty()) return false;
    TTF_Font* f = font(faceFor(utf8), sizePx, bold, outlinePx);
    if (!f) return false;
    std::string s(utf8);
    // White glyphs with their coverage in alpha can take on any colour they are multiplied with
    // when drawn.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return false;
    // ToBitmap frees glyphs whether or not it succeeds.
    return SdlSurface::ToBitmap(glyphs, out);
}

}  // namespace engine
