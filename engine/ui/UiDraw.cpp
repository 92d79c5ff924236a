#include "engine/ui/UiDraw.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/gtc/constants.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontFaces.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Shapes.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTree.hpp"

namespace hearth::ui {
namespace {

// Glyphs are rasterised large once and scaled down, so text stays crisp at
// any canvas scale.
constexpr float kFontPixels = 64.0f;

// The two faces, kept per atlas. A context made after another may reuse its
// address, so a kept pointer counts only while that atlas still holds it.
struct Fonts {
    ImFontAtlas* atlas = nullptr;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};
Fonts g_fonts;

bool Holds(const ImFontAtlas* atlas, const ImFont* font) {
    for (const ImFont* f : atlas->Fonts)
        if (f == font) return true;
    return false;
}

// The font the atlas loaded from that file (ImGui names fonts "file, size").
ImFont* FindLoaded(ImFontAtlas* atlas, const char* file) {
    for (ImFont* f : atlas->Fonts)
        if (std::string_view(f->GetDebugName()).starts_with(std::string(file) + ",")) return f;
    return nullptr;
}

void Remember(ImFontAtlas* atlas) {
    if (atlas == g_fonts.atlas && g_fonts.regular && Holds(atlas, g_fonts.regular)) return;
    g_fonts = {atlas, FindLoaded(atlas, FontFileName(false)), FindLoaded(atlas, FontFileName(true))};
}

ImFont* FontFor(bool bold) {
    if (!ImGui::GetCurrentContext()) return nullptr;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    Remember(atlas);
    if (bold && g_fonts.bold) return g_fonts.bold;
    if (g_fonts.regular) return g_fonts.regular;
    return atlas->Fonts.empty() ? nullptr : atlas->Fonts[0];
}

bool IsBuilt(const ImFont* f) {
    return f && f->Glyphs.Size > 0;
}

ImVec2 V(glm::vec2 p) {
    return {p.x, p.y};
}

ImU32 Col(glm::vec4 c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

const ImVec4 kNoClip{-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX};

// Whether every corner turns the same way (straight runs allowed).
bool IsConvex(const ImVec2* pts, int n) {
    int sign = 0;
    for (int i = 0; i < n; ++i) {
        const ImVec2 &a = pts[i], &b = pts[(i + 1) % n], &c = pts[(i + 2) % n];
        const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const int s = turn > 1e-6f ? 1 : turn < -1e-6f ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
    }
    return true;
}

// Where a strip across a convex polygon starts: the corner furthest along
// its longer side; -1 for a round shape (no side half as long again as the
// other), which is better cut into ears: a strip over a disc is a bundle of
// long chords.
int StripStart(const ImVec2* pts, int n) {
    ImVec2 lo = pts[0], hi = pts[0];
    for (int i = 1; i < n; ++i) {
        lo = {std::min(lo.x, pts[i].x), std::min(lo.y, pts[i].y)};
        hi = {std::max(hi.x, pts[i].x), std::max(hi.y, pts[i].y)};
    }
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    if (std::max(w, h) < 1.5f * std::min(w, h)) return -1;
    const bool wide = w >= h;
    int start = 0;
    for (int i = 1; i < n; ++i)
        if ((wide ? pts[i].x : pts[i].y) < (wide ? pts[start].x : pts[start].y)) start = i;
    return start;
}

// The k-th corner the strip visits: from the start, alternately one step
// each way round.
int StripCorner(int start, int n, int k) {
    const int step = (k + 1) / 2;
    return (k % 2 == 1 ? start + step : start - step + n) % n;
}

// The outward normal of the edge from a to b (unit length; zero for a point).
ImVec2 EdgeNormal(ImVec2 a, ImVec2 b) {
    ImVec2 d{b.x - a.x, b.y - a.y};
    const float len2 = d.x * d.x + d.y * d.y;
    if (len2 > 0.0f) {
        const float inv = 1.0f / std::sqrt(len2);
        d = {d.x * inv, d.y * inv};
    }
    return {d.y, -d.x};
}

// ImGui's anti-aliased polygon fill, with a convex inside laid as a strip
// across the shape (or cut into ears, when it is round) instead of a fan
// from one corner. A fan over a long rounded panel is a bundle of slivers
// that each cross the whole panel, and a software rasteriser pays per small
// block each triangle touches; the strip covers the same pixels with far
// fewer touches.
void FillConvex(ImDrawList* dl, const ImVec2* pts, int n, ImU32 col) {
    if (n < 3 || (col & IM_COL32_A_MASK) == 0) return;
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const bool smooth = (dl->Flags & ImDrawListFlags_AntiAliasedFill) != 0;
    const int stride = smooth ? 2 : 1;  // inner and outer fringe vertex per corner
    dl->PrimReserve((n - 2) * 3 + (smooth ? n * 6 : 0), n * stride);
    const auto base = static_cast<unsigned>(dl->_VtxCurrentIdx);
    auto inner = [&](int i) { return static_cast<ImDrawIdx>(base + static_cast<unsigned>(i * stride)); };
    if (IsConvex(pts, n)) {
        if (const int start = StripStart(pts, n); start >= 0) {
            for (int k = 0; k + 2 < n; ++k)
                for (int j = 0; j < 3; ++j) dl->PrimWriteIdx(inner(StripCorner(start, n, k + j)));
        } else {
            // Ears cut in rounds, every other corner of what is left: the first
            // triangles hug the outline and only the last few cross the shape.
            for (int step = 1; (n + step - 1) / step >= 3; step *= 2)
                for (int k = 0; k + step < n; k += 2 * step)
                    for (int corner : {k, k + step, k + 2 * step < n ? k + 2 * step : 0})
                        dl->PrimWriteIdx(inner(corner));
        }
    } else {
        // Star-shaped about the first point (a radial fill past half): a fan from it.
        for (int i = 1; i + 1 < n; ++i)
            for (int corner : {0, i, i + 1}) dl->PrimWriteIdx(inner(corner));
    }
    if (!smooth) {
        for (int i = 0; i < n; ++i) dl->PrimWriteVtx(pts[i], uv, col);
        return;
    }
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    const float half = dl->_FringeScale * 0.5f;
    for (int i0 = n - 1, i1 = 0; i1 < n; i0 = i1++) {
        // The corner's normal, lengthened at sharp corners (as ImGui does, up to 10x).
        const int i2 = (i1 + 1) % n;
        const ImVec2 before = EdgeNormal(pts[i0], pts[i1]), after = EdgeNormal(pts[i1], pts[i2]);
        ImVec2 m{(before.x + after.x) * 0.5f, (before.y + after.y) * 0.5f};
        const float len2 = m.x * m.x + m.y * m.y;
        if (len2 > 0.000001f) {
            const float inv2 = std::min(1.0f / len2, 100.0f);
            m = {m.x * inv2, m.y * inv2};
        }
        m = {m.x * half, m.y * half};
        dl->PrimWriteVtx({pts[i1].x - m.x, pts[i1].y - m.y}, uv, col);
        dl->PrimWriteVtx({pts[i1].x + m.x, pts[i1].y + m.y}, uv, clear);
        const ImDrawIdx in0 = inner(i0), in1 = inner(i1);
        const auto out0 = static_cast<ImDrawIdx>(in0 + 1), out1 = static_cast<ImDrawIdx>(in1 + 1);
        for (ImDrawIdx idx : {in1, in0, out0, out0, out1, in1}) dl->PrimWriteIdx(idx);
    }
}

// The band as quads between matched points of its two outlines, with a fringe
// fading out along the outer edge where the band is open. Closed stretches
// draw nothing: they would only cover pixels the face covers again.
void FillBand(ImDrawList* dl, const Band& band, ImU32 col) {
    const int n = static_cast<int>(band.outer.size());
    if (n < 3 || (col & IM_COL32_A_MASK) == 0) return;
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const bool smooth = (dl->Flags & ImDrawListFlags_AntiAliasedFill) != 0;
    const float half = smooth ? dl->_FringeScale * 0.5f : 0.0f;
    const ImU32 clear = col & ~IM_COL32_A_MASK;
    int spans = 0;
    for (int i = 0; i < n; ++i) spans += band.open[i] || band.open[(i + 1) % n];
    if (spans == 0) return;
    // Per point: the solid outer corner, the inner one, the faded outer one.
    dl->PrimReserve(spans * (smooth ? 12 : 6), n * 3);
    const auto base = static_cast<unsigned>(dl->_VtxCurrentIdx);
    for (int i = 0; i < n; ++i) {
        const glm::vec2 out = band.normals[i], solid = band.outer[i] - out * half;
        // An inner point in the fringe's width would fold its quad over.
        const glm::vec2 in = glm::dot(solid - band.inner[i], out) > 0.0f ? band.inner[i] : solid;
        dl->PrimWriteVtx(V(solid), uv, col);
        dl->PrimWriteVtx(V(in), uv, col);
        dl->PrimWriteVtx(V(band.outer[i] + out * half), uv, clear);
    }
    auto at = [&](int i, int k) { return static_cast<ImDrawIdx>(base + static_cast<unsigned>(i * 3 + k)); };
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        if (!band.open[i] && !band.open[j]) continue;
        for (ImDrawIdx idx : {at(i, 0), at(j, 0), at(j, 1), at(i, 0), at(j, 1), at(i, 1)})
            dl->PrimWriteIdx(idx);
        if (smooth)
            for (ImDrawIdx idx : {at(i, 2), at(j, 2), at(j, 0), at(i, 2), at(j, 0), at(i, 0)})
                dl->PrimWriteIdx(idx);
    }
}

// A filled path (rounded rectangle, circle) through FillConvex; the path is cleared.
void FillPath(ImDrawList* dl, ImU32 col) {
    FillConvex(dl, dl->_Path.Data, dl->_Path.Size, col);
    dl->PathClear();
}

void DrawString(ImDrawList* dl, glm::vec2 topLeft, float size, glm::vec4 color, std::string_view s,
                bool bold) {
    ImFont* font = FontFor(bold);
    if (!IsBuilt(font) || color.a <= 0 || s.empty()) return;
    // Straight to the font: the draw list's own text call would cull against
    // a screen-space clip rect, and these coordinates are not screen pixels yet.
    font->RenderText(dl, size, V(topLeft), Col(color), kNoClip, s.data(), s.data() + s.size());
}

class DrawListPainter : public Painter {
public:
    explicit DrawListPainter(ImDrawList* dl) : dl_(dl) {}
    void FillRect(const Rect& r, glm::vec4 c, float rounding) override {
        if (rounding < 0.5f) {
            dl_->AddRectFilled(V(r.min), V(r.max), Col(c));
            return;
        }
        dl_->PathRect(V(r.min), V(r.max), rounding);
        FillPath(dl_, Col(c));
    }
    void FillBand(const Rect& outer, float outerRounding, const Rect& inner, float innerRounding,
                  glm::vec4 c) override {
        static Band band;  // kept, so its buffers are reused from band to band
        RoundedBand(outer, outerRounding, inner, innerRounding, band);
        ui::FillBand(dl_, band, Col(c));
    }
    void StrokeRect(const Rect& r, glm::vec4 c, float thickness, float rounding) override {
        dl_->AddRect(V(r.min), V(r.max), Col(c), rounding, 0, thickness);
    }
    void FillCircle(glm::vec2 center, float radius, glm::vec4 c) override {
        if (radius < 0.5f) return;
        const int n = Segments(radius);
        dl_->PathArcTo(V(center), radius, 0.0f,
                       glm::two_pi<float>() * static_cast<float>(n - 1) / static_cast<float>(n), n - 1);
        FillPath(dl_, Col(c));
    }
    void StrokeCircle(glm::vec2 center, float radius, glm::vec4 c, float thickness) override {
        dl_->AddCircle(V(center), radius, Col(c), Segments(radius), thickness);
    }
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) override {
        dl_->AddTriangleFilled(V(a), V(b), V(c), Col(color));
    }
    void FillConvex(const std::vector<glm::vec2>& pts, glm::vec4 c) override {
        std::vector<ImVec2> v(pts.size());
        std::transform(pts.begin(), pts.end(), v.begin(), V);
        ui::FillConvex(dl_, v.data(), static_cast<int>(v.size()), Col(c));
    }
    void Line(glm::vec2 a, glm::vec2 b, glm::vec4 c, float thickness) override {
        dl_->AddLine(V(a), V(b), Col(c), thickness);
    }
    void Polyline(const std::vector<glm::vec2>& pts, glm::vec4 c, float thickness, bool closed) override {
        std::vector<ImVec2> v(pts.size());
        std::transform(pts.begin(), pts.end(), v.begin(), V);
        dl_->AddPolyline(v.data(), static_cast<int>(v.size()), Col(c), closed ? ImDrawFlags_Closed : 0,
                         thickness);
    }
    void Arc(glm::vec2 center, float radius, float from, float to, glm::vec4 c, float thickness) override {
        dl_->PathArcTo(V(center), radius, from, to, Segments(radius));
        dl_->PathStroke(Col(c), 0, thickness);
    }
    void Text(glm::vec2 topLeft, float size, glm::vec4 c, std::string_view s, bool bold) override {
        DrawString(dl_, topLeft, size, c, s, bold);
    }

private:
    // Coordinates are canvas units, larger than pixels on small screens:
    // choose the segment count here rather than from the pixel-based default.
    static int Segments(float radius) { return std::clamp(static_cast<int>(radius / 2.5f), 12, 96); }
    ImDrawList* dl_;
};

struct DrawContext {
    ImDrawList* dl;
    std::unordered_map<const Graphic*, glm::vec4> tints;
};

glm::vec4 TintOf(const DrawContext& ctx, const Graphic* g) {
    auto it = ctx.tints.find(g);
    return it == ctx.tints.end() ? glm::vec4(1.0f) : it->second;
}

// The four diagonal copies an Outline draws, in drawing space (y down).
std::array<glm::vec2, 4> OutlineOffsets(const Outline& o) {
    glm::vec2 d(o.effectDistance.x, -o.effectDistance.y);
    return {{{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}}};
}

glm::vec4 OutlineColor(const Outline& o, float graphicAlpha) {
    glm::vec4 c = o.effectColor;
    if (o.useGraphicAlpha) c.a *= graphicAlpha;
    return c;
}

void FillPolygon(ImDrawList* dl, const Polygon& poly, glm::vec4 color, glm::vec2 shift) {
    if (color.a <= 0 || poly.size() < 3) return;
    std::vector<ImVec2> v(poly.size());
    std::transform(poly.begin(), poly.end(), v.begin(), [&](glm::vec2 p) { return V(p + shift); });
    FillConvex(dl, v.data(), static_cast<int>(v.size()), Col(color));
}

// A fan from the first point, with texture coordinates from the position in rect.
void FillTextured(ImDrawList* dl, const Polygon& poly, const Sprite& sprite, const Rect& rect,
                  glm::vec4 color) {
    if (color.a <= 0 || poly.size() < 3 || rect.width() <= 0 || rect.height() <= 0) return;
    dl->PushTextureID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(sprite.textureId)));
    int n = static_cast<int>(poly.size());
    dl->PrimReserve((n - 2) * 3, n);
    auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    ImU32 col = Col(color);
    for (glm::vec2 p : poly) {
        glm::vec2 t = (p - rect.min) / rect.size();
        dl->PrimWriteVtx(V(p), V(sprite.uv0 + (sprite.uv1 - sprite.uv0) * t), col);
    }
    for (int i = 1; i + 1 < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    dl->PopTextureID();
}

void DrawImage(DrawContext& ctx, const Image& img, const Rect& box, const Outline* outline) {
    Rect r = ImageDrawRect(img, box);
    glm::vec4 color = img.color * TintOf(ctx, &img);
    const Sprite* sprite = img.sprite.get();
    if (sprite && sprite->kind == Sprite::Kind::Icon) {
        if (!sprite->icon) return;
        DrawListPainter painter(ctx.dl);
        if (outline)
            for (glm::vec2 d : OutlineOffsets(*outline))
                sprite->icon(painter, {r.min + d, r.max + d}, OutlineColor(*outline, color.a));
        sprite->icon(painter, r, color);
        return;
    }
    Polygon poly = FilledPolygon(img, r);
    if (poly.empty()) return;
    if (outline)
        for (glm::vec2 d : OutlineOffsets(*outline))
            FillPolygon(ctx.dl, poly, OutlineColor(*outline, color.a), d);
    if (sprite && sprite->kind == Sprite::Kind::Texture)
        FillTextured(ctx.dl, poly, *sprite, r, color);
    else
        FillPolygon(ctx.dl, poly, color, glm::vec2(0.0f));
}

// Laid-out text of the last drawing, per Text, reused while nothing that
// shapes it has changed: parsing and measuring are most of a label's cost.
struct CachedLayout {
    std::string text;
    float fontSize, lineSpacing, boxWidth;
    glm::vec4 color;
    bool bold, wrap, richText;
    HorizontalAlign align;
    const ImFont* measuredWith;
    TextLayout layout;
    uint64_t drawn = 0;

    bool Matches(const Text& t, float width, const ImFont* font) const {
        return text == t.text && fontSize == t.fontSize && lineSpacing == t.lineSpacing &&
               boxWidth == width && color == t.color && bold == t.bold && wrap == t.wrap &&
               richText == t.richText && align == t.horizontalAlign && measuredWith == font;
    }
};
std::unordered_map<int, CachedLayout> g_layouts;
uint64_t g_drawCount = 0;

const TextLayout& LayoutFor(const Text& text, float width) {
    const ImFont* font = FontFor(false);
    if (!IsBuilt(font)) font = nullptr;
    CachedLayout& c = g_layouts[text.GetInstanceID()];
    if (!c.Matches(text, width, font)) {
        c = {text.text,
             text.fontSize,
             text.lineSpacing,
             width,
             text.color,
             text.bold,
             text.wrap,
             text.richText,
             text.horizontalAlign,
             font,
             LayoutText(text, width)};
    }
    c.drawn = g_drawCount;
    return c.layout;
}

void DrawText(DrawContext& ctx, const Text& text, const Rect& box, const Outline* outline) {
    const TextLayout& layout = LayoutFor(text, box.width());
    if (layout.runs.empty()) return;
    float free = box.height() - layout.size.y;
    float dy = text.verticalAlign == VerticalAlign::Middle   ? free * 0.5f
               : text.verticalAlign == VerticalAlign::Bottom ? free
                                                             : 0;
    glm::vec2 origin(box.min.x, box.min.y + dy);
    glm::vec4 tint = TintOf(ctx, &text);
    if (outline) {
        glm::vec4 oc = OutlineColor(*outline, text.color.a * tint.a);
        for (glm::vec2 d : OutlineOffsets(*outline))
            for (const auto& run : layout.runs)
                DrawString(ctx.dl, origin + run.offset + d, text.fontSize, oc, run.text, run.bold);
    }
    for (const auto& run : layout.runs)
        DrawString(ctx.dl, origin + run.offset, text.fontSize, run.color * tint, run.text, run.bold);
}

// Drawing space (canvas units, y down) through the widget's scale and
// rotation to window pixels.
glm::mat3 DrawToScreen(const Layout& layout, float canvasHeight, float scale) {
    glm::mat3 flip(1, 0, 0, 0, -1, 0, 0, canvasHeight, 1);
    glm::mat3 toScreen(scale, 0, 0, 0, -scale, 0, 0, static_cast<float>(Screen::height), 1);
    return toScreen * layout.toCanvas * flip;
}

void DrawNode(DrawContext& ctx, SceneObject& obj, const Layout& layout, float canvasHeight, float scale) {
    int start = ctx.dl->VtxBuffer.Size;
    if (auto* field = obj.GetComponent<InputField>()) field->Sync();
    Rect box = ToDrawRect(layout.rect, canvasHeight);
    auto* outline = obj.GetComponent<Outline>();
    if (outline && !outline->enabled()) outline = nullptr;
    for (auto& comp : obj.components()) {
        if (!comp->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(comp.get()))
            DrawImage(ctx, *img, box, outline);
        else if (auto* text = dynamic_cast<const Text*>(comp.get()))
            DrawText(ctx, *text, box, outline);
    }
    if (ctx.dl->VtxBuffer.Size == start) return;
    glm::mat3 m = DrawToScreen(layout, canvasHeight, scale);
    for (int i = start; i < ctx.dl->VtxBuffer.Size; ++i) {
        ImVec2& p = ctx.dl->VtxBuffer[i].pos;
        glm::vec3 q = m * glm::vec3(p.x, p.y, 1.0f);
        p = {q.x, q.y};
    }
}

}  // namespace

void LoadFonts() {
    if (!ImGui::GetCurrentContext()) {
        Log::Warning("UI fonts not loaded: there is no ImGui context");
        return;
    }
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    // The first font is ImGui's default for its own windows; keep the small built-in one there.
    if (atlas->Fonts.empty()) atlas->AddFontDefault();
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC,
                                      0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2714, 0};
    auto load = [&](bool bold) -> ImFont* {
        const char* file = FontFileName(bold);
        if (ImFont* loaded = FindLoaded(atlas, file)) return loaded;
        const std::vector<unsigned char>& bytes = FontFileBytes(bold);
        if (bytes.empty()) {
            Log::Error("UI font {} is not available; text uses the built-in font", FontFilePath(bold));
            return nullptr;
        }
        // The faces keep their bytes for the whole run; the atlas only borrows them.
        ImFontConfig face = config;
        face.FontDataOwnedByAtlas = false;
        std::snprintf(face.Name, sizeof(face.Name), "%s, %.0fpx", file, double(kFontPixels));
        ImFont* font = atlas->AddFontFromMemoryTTF(const_cast<unsigned char*>(bytes.data()),
                                                   int(bytes.size()), kFontPixels, &face, kRanges);
        if (!font)
            Log::Error("UI font {} could not be read; text uses the built-in font", FontFilePath(bold));
        return font;
    };
    g_fonts = {atlas, load(false), load(true)};
}

float MeasureText(std::string_view text, float fontSize, bool bold) {
    ImFont* font = FontFor(bold);
    if (!IsBuilt(font)) return EstimateTextWidth(text, fontSize, bold);
    return font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

void Draw(ImDrawList* drawList) {
    if (!drawList || !ImGui::GetCurrentContext()) return;
    ++g_drawCount;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        DrawContext ctx{drawList, {}};
        WalkCanvas(*canvas, [&](SceneObject& obj, const Layout&) {
            for (auto* b : obj.GetComponents<Button>())
                if (b->enabled())
                    if (Graphic* g = b->Target()) ctx.tints[g] = b->CurrentTint();
        });
        float height = canvas->Size().y, scale = canvas->ScaleFactor();
        WalkCanvas(*canvas, [&](SceneObject& obj, const Layout& layout) {
            DrawNode(ctx, obj, layout, height, scale);
        });
    }
    std::erase_if(g_layouts, [](const auto& entry) { return entry.second.drawn != g_drawCount; });
}

}  // namespace hearth::ui
