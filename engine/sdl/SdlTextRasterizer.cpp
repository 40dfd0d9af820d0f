#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"
#include "engine/sdl/SdlSurface.h"

namespace engine {

namespace {
constexpr int kMaxSize = 512;

const char* PackageFor(const char* family) {
    return std::strcmp(family, SdlTextRasterizer::kCjkFamily) == 0 ? "fonts-wqy-microhei" : "fonts-dejavu-core";
}

// Opens the face once to prove it is usable; the error names what to install.
bool Check(const FontFile& f, const char* family, std::string& error) {
    if (f.path.empty()) {
        error = std::string("font '") + family + "' is not installed: install the Debian package " +
                PackageFor(family);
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
    for (Face* f : {&latin_, &cjk_})
        for (auto& [key, font] : f->open) TTF_CloseFont(font);
    TTF_Quit();
    for (auto& [path, m] : mapped_)
        if (m.data) munmap(m.data, m.size);
}

const SdlTextRasterizer::Mapped* SdlTextRasterizer::mapped(const std::string& path) {
    auto it = mapped_.find(path);
    if (it == mapped_.end()) {
        Mapped m;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT_MAX) {
            void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) m = {p, static_cast<std::size_t>(st.st_size)};
        }
        if (fd >= 0) ::close(fd);
        it = mapped_.emplace(path, m).first;
    }
    return it->second.data ? &it->second : nullptr;
}

TTF_Font* SdlTextRasterizer::font(Face& face, int sizePx, bool bold, int outlinePx) {
    sizePx = std::clamp(sizePx, 1, kMaxSize);
    outlinePx = std::clamp(outlinePx, 0, sizePx);
    auto key = std::make_tuple(sizePx, bold, outlinePx);
    if (auto it = face.open.find(key); it != face.open.end()) return it->second;
    const FontFile& file = bold ? face.bold : face.regular;
    TTF_Font* f = nullptr;
    if (const Mapped* m = mapped(file.path))
        f = TTF_OpenFontIndexRW(SDL_RWFromConstMem(m->data, static_cast<int>(m->size)), 1, sizePx, file.index);
    else
        f = TTF_OpenFontIndex(file.path.c_str(), sizePx, file.index);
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

SdlTextRasterizer::Face& SdlTextRasterizer::faceFor(std::string_view utf8) {
    return Utf8::HasCjk(utf8) ? cjk_ : latin_;
}

Vec2 SdlTextRasterizer::Measure(std::string_view utf8, int sizePx, bool bold) {
    TTF_Font* f = font(faceFor(utf8), sizePx, bold, 0);
    if (!f) return {};
    int w = 0, h = 0;
    std::string s(utf8);
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {0, static_cast<float>(TTF_FontHeight(f))};
    return {static_cast<float>(w), static_cast<float>(h)};
}

int SdlTextRasterizer::LineHeight(int sizePx) {
    // The taller of the two fonts, so lines of either kind never overlap.
    TTF_Font* a = font(latin_, sizePx, false, 0);
    TTF_Font* b = font(cjk_, sizePx, false, 0);
    return std::max(a ? TTF_FontLineSkip(a) : 0, b ? TTF_FontLineSkip(b) : 0);
}

bool SdlTextRasterizer::Rasterize(std::string_view utf8, int sizePx, bool bold, int outlinePx, Bitmap& out) {
    if (utf8.empty()) return false;
    TTF_Font* f = font(faceFor(utf8), sizePx, bold, outlinePx);
    if (!f) return false;
    std::string s(utf8);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return false;
    return SdlSurface::ToBitmap(glyphs, out);
}

}  // namespace engine
