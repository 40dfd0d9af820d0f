/*
 * Finds the pixel size of an SVG or PNG from the first part of the file, without decoding the
 * picture. ReadSize tries the PNG header first and hands anything else to the SVG parser, so the
 * content decides and not the file extension. The SVG path collects the root tag's attributes,
 * turns width and height into pixels and fills gaps from the viewBox. The parsers write their
 * outputs only when they return true.
 */
#include "engine/render/ImageInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace engine {

namespace {
// Only s is lowered, so suffix must be given in lower case.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Attributes of the first <svg ...> tag.
std::map<std::string, std::string, std::less<>> SvgAttributes(std::string_view text) {
    std::map<std::string, std::string, std::less<>> attrs;
    std::size_t pos = 0;
    for (;;) {
        pos = text.find("<svg", pos);
        if (pos == std::string_view::npos) return attrs;
        char next = pos + 4 < text.size() ? text[pos + 4] : '\0';
        // The character after the match must end the tag name, so a longer name that merely begins
        // with svg is passed over and the search goes on.
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') break;
        pos += 4;
    }
    std::size_t i = pos + 4;
    auto space = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    while (i < text.size()) {
        space();
        if (i >= text.size() || text[i] == '>' || text[i] == '/') break;
        std::size_t start = i;
        auto nameChar = [&](char c) { return c != '=' && c != '>' && !std::isspace(static_cast<unsigned char>(c)); };
        while (i < text.size() && nameChar(text[i])) ++i;
        std::string name(text.substr(start, i - start));
        space();
        // An attribute without a value is dropped; its name has already been consumed, so the loop
        // still advances.
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        space();
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) break;
        char quote = text[i++];
        std::size_t end = text.find(quote, i);
        // With no closing quote, as in a text cut off inside the tag, the attributes read so far
        // are kept.
        if (end == std::string_view::npos) break;
        attrs[name] = std::string(text.substr(i, end - i));
        i = end + 1;
    }
    return attrs;
}

// A length in pixels; false for percentages and garbage.
bool Length(const std::string& s, float& out) {
    const char* begin = s.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (end == begin || !(v > 0)) return false;
    std::string unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
    float k;
    if (unit.empty() || unit == "px")
        k = 1;
    else if (unit == "pt")
        k = 96.0f / 72.0f;
    else if (unit == "pc")
        k = 16;
    else if (unit == "mm")
        k = 96.0f / 25.4f;
    else if (unit == "cm")
        k = 96.0f / 2.54f;
    else if (unit == "in")
        k = 96;
    else
        return false;
    // For example, 72pt gives 72 * 96 / 72 = 96 pixels.
    out = v * k;
    return true;
}
}  // namespace

bool ImageInfo::IsSvg(std::string_view path) { return EndsWithNoCase(path, ".svg"); }

bool ImageInfo::ParseSvgSize(std::string_view text, float& w, float& h) {
    auto attrs = SvgAttributes(text);
    float vw = 0, vh = 0;
    if (auto it = attrs.find("viewBox"); it != attrs.end()) {
        std::string vb = it->second;
        for (char& c : vb)
            if (c == ',') c = ' ';
        float x, y;
        // A partial match may already have set vw, so both are zeroed together; the fallback below
        // can then test vw alone.
        if (std::sscanf(vb.c_str(), "%f %f %f %f", &x, &y, &vw, &vh) != 4 || !(vw > 0) || !(vh > 0)) vw = vh = 0;
    }
    float pw = 0, ph = 0;
    bool hasW = attrs.count("width") && Length(attrs["width"], pw);
    bool hasH = attrs.count("height") && Length(attrs["height"], ph);
    if (hasW && hasH) {
        w = pw, h = ph;
    } else if (vw > 0) {
        // One given side keeps the viewBox's aspect.
        w = hasW ? pw : hasH ? ph * vw / vh : vw;
        // With a viewBox of 0 0 200 100 and only a width of 50, w is 50 and h is 50 * 100 / 200 =
        // 25.
        h = hasH ? ph : hasW ? pw * vh / vw : vh;
    } else {
        return false;
    }
    return true;
}

bool ImageInfo::ParsePngSize(std::string_view b, int& w, int& h) {
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, the first chunk's length and type, and the two sizes take 8 + 4 + 4 + 4 + 4 =
    // 24 bytes.
    if (b.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(b[static_cast<std::size_t>(i)]) != kSig[i]) return false;
    if (b.substr(12, 4) != "IHDR") return false;
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
        return v;
    };
    std::uint32_t pw = be32(16), ph = be32(20);
    // The upper limit of 65536 a side also keeps the casts to int in range.
    if (pw == 0 || ph == 0 || pw > 1u << 16 || ph > 1u << 16) return false;
    w = static_cast<int>(pw), h = static_cast<int>(ph);
    return true;
}

void ImageInfo::RasterSize(float w, float h, float scale, int& pw, int& ph) {
    // The small subtraction stops rounding noise from adding a pixel: 11.0005 becomes 11, while
    // 11.01 still becomes 12. Tiny pictures keep at least one pixel.
    pw = std::max(1, static_cast<int>(std::ceil(w * scale - 1e-3f)));
    ph = std::max(1, static_cast<int>(std::ceil(h * scale - 1e-3f)));
}

bool ImageInfo::ReadSize(const std::string& path, float& w, float& h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer is normal here; trimming to the bytes read keeps the zero
    // padding away from the parsers.
    head.resize(static_cast<std::size_t>(in.gcount()));
    int pw, ph;
    if (ParsePngSize(head, pw, ph)) {
        w = static_cast<float>(pw), h = static_cast<float>(ph);
        return true;
    }
    return ParseSvgSize(head, w, h);
}

}  // namespace engine
