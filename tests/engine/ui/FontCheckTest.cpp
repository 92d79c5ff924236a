/*
 * Feeds intact and deliberately damaged font files to CheckFontForRasteriser, which returns an
 * empty string for a font it accepts and a reason for one it refuses. The helpers read and patch
 * the tables of a font held in memory, so a test can break one field at a known place and look for
 * the matching reason. The last test overwrites random bytes instead and hands whatever is
 * accepted to stb_truetype. Damage is done to a fresh copy each time, so one case cannot affect
 * the next.
 */
#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/FontCheck.hpp"
#include "engine/ui/FontFaces.hpp"

using namespace hearth::ui;

namespace {

using Font = std::vector<unsigned char>;

// Font files store numbers high byte first, so the bytes 0x01 0x02 read as 258 on any host. These
// four helpers do no bounds checking: the offset must leave room for the whole number.
uint32_t U16(const Font& f, size_t at) {
    return uint32_t(f[at] << 8 | f[at + 1]);
}
uint32_t U32(const Font& f, size_t at) {
    return U16(f, at) << 16 | U16(f, at + 2);
}
void Put16(Font& f, size_t at, uint32_t v) {
    f[at] = uint8_t(v >> 8), f[at + 1] = uint8_t(v);
}
void Put32(Font& f, size_t at, uint32_t v) {
    Put16(f, at, v >> 16), Put16(f, at + 2, v);
}

// Table offsets by tag, and where each table's directory entry is.
struct Layout {
    std::map<std::string, size_t> at, entry;
};
Layout Tables(const Font& f) {
    Layout l;
    for (uint32_t i = 0; i < U16(f, 4); ++i) {
        // The directory starts at byte 12 and has 16 bytes per table: tag, checksum, offset,
        // length. The third entry therefore begins at 12 + 2 * 16 = 44, and its table's offset is
        // read at 52.
        const size_t e = 12 + i * 16;
        const std::string tag(f.begin() + long(e), f.begin() + long(e) + 4);
        l.at[tag] = U32(f, e + 8);
        l.entry[tag] = e;
    }
    return l;
}

// The byte offset of glyph g in the file (long locations, as the shipped face has).
size_t GlyphAt(const Font& f, uint32_t g) {
    const Layout l = Tables(f);
    // Each long location takes 4 bytes and counts from the start of glyf, so glyph 126 is looked
    // up 504 bytes into loca. A missing table makes at() throw.
    return l.at.at("glyf") + U32(f, l.at.at("loca") + 4 * g);
}

// Whatever passes the check must rasterise without reading outside the bytes.
void Rasterise(const Font& f) {
    stbtt_fontinfo info{};
    // A font stb_truetype declines to open is no failure here. Nothing in this function asserts,
    // so a bad read shows only as a crash or in a memory checker.
    if (!stbtt_InitFont(&info, f.data(), stbtt_GetFontOffsetForIndex(f.data(), 0))) return;
    const float scale = stbtt_ScaleForPixelHeight(&info, 64.0f);
    for (int c : {int('A'), int('g'), int('$'), int('0'), 0xE9, 0x20AC}) {
        int w = 0, h = 0, x = 0, y = 0;
        unsigned char* bitmap = stbtt_GetCodepointBitmap(&info, scale, scale, c, &w, &h, &x, &y);
        stbtt_FreeBitmap(bitmap, nullptr);
        (void)stbtt_GetCodepointKernAdvance(&info, c, 'A');
    }
}

}  // namespace

TEST(FontCheck, TheShippedFacesPassAndTheirGposIsHiddenFromTheRasteriser) {
    for (bool bold : {false, true}) {
        Font f = FontFileBytes(bold);
        ASSERT_FALSE(f.empty()) << FontFilePath(bold);
        EXPECT_EQ(CheckFontForRasteriser(f), "") << FontFilePath(bold);
        const Layout l = Tables(f);
        // stb_truetype reads GPOS ahead of kern when a font has both, so the tag must be gone from
        // the directory for the kern table to be used.
        EXPECT_FALSE(l.at.contains("GPOS"));
        EXPECT_TRUE(l.at.contains("kern")) << "kerning still comes from the plain table";
    }
}

TEST(FontCheck, DamageThatWouldMisleadTheRasteriserIsRefusedWithTheReason) {
    Font shipped;
    {
        std::ifstream in(FontFilePath(false), std::ios::binary);
        shipped.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(shipped.empty());
    // Offsets are taken once from the intact file. They hold for the copies too, because the cases
    // that use them overwrite bytes in place and move no table.
    const Layout l = Tables(shipped);
    struct Case {
        const char* what;
        std::function<void(Font&)> damage;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"cut in half", [](Font& f) { f.resize(f.size() / 2); }, "lies outside the file"},
        {"not a font", [](Font& f) { std::memcpy(f.data(), "wOFF", 4); }, "not a TrueType-outline font"},
        {"a glyph location past the glyph table",
         [&](Font& f) { Put32(f, l.at.at("loca") + 4 * 40, 0x7fffffff); }, "location of glyph 40"},
        {"more glyphs than locations", [&](Font& f) { Put16(f, l.at.at("maxp") + 4, 0xffff); },
         "horizontal metrics do not cover its glyphs"},
        {"a character map search header that lies",
         [&](Font& f) {
             // The cmap header takes 4 bytes and each record 8, the last 4 being the subtable's
             // offset from the start of cmap. Every format 4 subtable is altered, so it does not
             // matter which one a reader picks.
             const size_t cmap = l.at.at("cmap");
             for (uint32_t i = 0; i < U16(f, cmap + 2); ++i) {
                 const size_t sub = cmap + U32(f, cmap + 4 + i * 8 + 4);
                 if (U16(f, sub) == 4) Put16(f, sub + 12, 0xfff0);  // rangeShift
             }
         },
         "search header does not match"},
        {"more kerning pairs than the table holds", [&](Font& f) { Put16(f, l.at.at("kern") + 10, 0xffff); },
         "kerning pairs run past"},
        {"a glyph made of itself", [&](Font& f) { Put16(f, GlyphAt(f, 126) + 12, 126); },
         "glyph 126 is built from itself"},
        {"a glyph claiming 65,000 points",
         [&](Font& f) {
             // After a 10-byte glyph header comes the last point index of each contour, 2 bytes
             // each. The final one sets the point count: with two contours it lies at g + 12.
             const size_t g = GlyphAt(f, 36);  // 'A'
             Put16(f, g + 10 + 2 * (U16(f, g) - 1), 65000);
         },
         "glyph 36 is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Font f = shipped;
        c.damage(f);
        const std::string why = CheckFontForRasteriser(f);
        // Only part of the reason has to match, so the wording around it may change.
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

// Random damage: what the check lets through, the rasteriser survives.
TEST(FontCheck, RandomDamageIsRefusedOrHarmless) {
    Font shipped = FontFileBytes(true);
    ASSERT_FALSE(shipped.empty());
    // The fixed seed repeats the same damage on every run, so a failing round can be reproduced.
    std::mt19937 random(11);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        Font f = shipped;
        const size_t end = round % 2 ? f.size() : 2000;  // half the rounds hit the header and tables
        for (int n = 0; n < 4; ++n) f[random() % end] = uint8_t(random());
        if (CheckFontForRasteriser(f).empty())
            Rasterise(f);
        else
            ++refused;
    }
    // Without a single refusal the rounds would say nothing about the check itself.
    EXPECT_GT(refused, 0);
}
