/*
 * Loads the two faces the first time either is asked for and keeps them for the life of the
 * program. Loading reads the whole file, has it checked and only then gives it to stb; a failure
 * leaves the bytes empty and ok false, and RasteriseLine then declines to draw. Drawing a line
 * measures it first, fits and centres it, then walks the text again with the same advances,
 * passing covered pixels to the callback.
 */
#include "engine/ui/FontFaces.hpp"

#include <stb/stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.hpp"
#include "engine/ui/FontCheck.hpp"

namespace hearth::ui {
namespace {

// info points into the buffer of bytes. A move keeps that buffer, but a copied Face would have
// info pointing into the original's.
struct Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool ok = false;
};

Face Read(bool bold) {
    Face f;
    const std::string path = FontFilePath(bold);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("UI font {} is missing", path);
        return f;
    }
    // Checked before anything parses it: stb trusts every offset in the file.
    constexpr uintmax_t kMaxFontBytes = 32u << 20;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (!ec && size <= kMaxFontBytes && in) {
        f.bytes.resize(size_t(size));
        in.read(reinterpret_cast<char*>(f.bytes.data()), std::streamsize(size));
        if (!in || in.gcount() != std::streamsize(size)) f.bytes.clear();
    }
    // Empty bytes stand for any read failure above: too large, unopened or short. The checker may
    // alter bytes, so it runs before stb parses them.
    if (std::string why = f.bytes.empty() ? "it cannot be read whole" : CheckFontForRasteriser(f.bytes);
        !why.empty()) {
        Log::Error("UI font {} is damaged ({}); text uses the built-in font", path, why);
        f.bytes.clear();
        return f;
    }
    f.ok = !f.bytes.empty() &&
           stbtt_InitFont(&f.info, f.bytes.data(), stbtt_GetFontOffsetForIndex(f.bytes.data(), 0));
    if (!f.ok) {
        Log::Error("UI font {} could not be read", path);
        f.bytes.clear();
    }
    return f;
}

const Face& FaceFor(bool bold) {
    static const Face regular = Read(false);
    static const Face boldFace = Read(true);
    return bold ? boldFace : regular;
}

float Kern(const stbtt_fontinfo& info, std::string_view text, size_t i, float scale) {
    if (i + 1 >= text.size()) return 0.0f;
    return float(stbtt_GetCodepointKernAdvance(&info, static_cast<unsigned char>(text[i]),
                                               static_cast<unsigned char>(text[i + 1]))) *
           scale;
}

float Advance(const stbtt_fontinfo& info, std::string_view text, float scale) {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<unsigned char>(text[i]), &adv, &lsb);
        w += float(adv) * scale + Kern(info, text, i, scale);
    }
    return w;
}

}  // namespace

const char* FontFileName(bool bold) {
    return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

std::string FontFilePath(bool bold) {
    return (std::filesystem::path(HEARTH_FONT_DIR) / FontFileName(bold)).string();
}

const std::vector<unsigned char>& FontFileBytes(bool bold) {
    return FaceFor(bold).bytes;
}

bool RasteriseLine(std::string_view text, bool bold, float pixelHeight, glm::vec2 centre, float maxWidth,
                   const PlotPixel& plot) {
    const Face& face = FaceFor(bold);
    if (!face.ok) return false;
    if (text.empty()) return true;
    const stbtt_fontinfo& info = face.info;
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    // Width grows in step with scale, so one correction is enough: 300 wide with a limit of 150
    // halves the scale.
    if (float w = Advance(info, text, scale); w > maxWidth) scale *= maxWidth / w;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float x = centre.x - Advance(info, text, scale) * 0.5f;
    // descent is negative and y grows downward. Ascent 1900, descent -500 and scale 0.01 put the
    // baseline 7 pixels below centre, so the line reaches 12 above and 12 below.
    const float baseline = centre.y + float(ascent + descent) * scale * 0.5f;
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        // The fraction of the pen position goes into the glyph's shape and the whole part into ox;
        // rounding x here would make the spacing uneven.
        const float frac = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&info, c, scale, scale, frac, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            glyph.assign(size_t(gw) * size_t(gh), 0);
            stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale, scale, frac, 0, c);
            const int ox = int(std::floor(x)) + x0, oy = int(std::lround(baseline)) + y0;
            // Nothing is clipped: plot can receive coordinates outside the picture, and the same
            // pixel twice where neighbouring glyphs overlap.
            for (int gy = 0; gy < gh; ++gy)
                for (int gx = 0; gx < gw; ++gx)
                    if (unsigned char a = glyph[size_t(gy * gw + gx)])
                        plot(ox + gx, oy + gy, float(a) / 255.0f);
        }
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, c, &adv, &lsb);
        x += float(adv) * scale + Kern(info, text, i, scale);
    }
    return true;
}

}  // namespace hearth::ui
