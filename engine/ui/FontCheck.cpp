/*
 * Walks the bytes of a TrueType font and returns the first thing found wrong as a sentence
 * fragment, or an empty string. The steps of Run depend on each other: the directory gives the
 * table positions, the header tables give the glyph count and location format, the locations give
 * each glyph's byte range, and the glyph walk comes last because it uses all of these. Reads go
 * through one bounds-aware reader, so a count taken from the file can be read first and tested
 * afterwards.
 */
#include "engine/ui/FontCheck.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

namespace hearth::ui {
namespace {

// Big-endian reads that answer 0 outside the bytes; callers check ranges first.
class Bytes {
public:
    explicit Bytes(const std::vector<unsigned char>& b) : b_(b) {}
    // Subtracts from the size instead of adding at + n, which could wrap round and pass.
    bool Has(uint64_t at, uint64_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    uint16_t U16(uint64_t at) const { return Has(at, 2) ? uint16_t(b_[at] << 8 | b_[at + 1]) : 0; }
    int16_t I16(uint64_t at) const { return int16_t(U16(at)); }
    uint32_t U32(uint64_t at) const { return uint32_t(U16(at)) << 16 | U16(at + 2); }
    uint8_t U8(uint64_t at) const { return Has(at, 1) ? b_[at] : 0; }

private:
    const std::vector<unsigned char>& b_;
};

struct Table {
    uint64_t at = 0, length = 0;
    bool Holds(uint64_t offset, uint64_t n) const { return offset <= length && n <= length - offset; }
};

// Bounds the walk's own recursion: Run starts each glyph at depth 0, and a part reached at depth 9
// that has not been checked yet is refused.
constexpr int kMaxComponentDepth = 8;

class FontChecker {
public:
    explicit FontChecker(const std::vector<unsigned char>& bytes) : r_(bytes) {}

    std::string Run() {
        if (auto why = Directory(); !why.empty()) return why;
        // Later steps fetch these with tables_[...], which would quietly insert an empty table for
        // an absent tag; this test rules that out.
        for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
            if (!tables_.contains(tag)) return fmt::format("it has no '{}' table", tag);
        if (auto why = Header(); !why.empty()) return why;
        if (auto why = Locations(); !why.empty()) return why;
        if (auto why = CharacterMaps(); !why.empty()) return why;
        if (auto why = Kerning(); !why.empty()) return why;
        state_.assign(numGlyphs_, 0);
        for (uint32_t g = 0; g < numGlyphs_; ++g)
            if (auto why = Glyph(g, 0); !why.empty()) return why;
        return {};
    }

    uint64_t gposEntry = 0;  // where the GPOS tag sits in the directory, 0: none

private:
    std::string Directory() {
        const uint32_t version = r_.U32(0);
        if (!r_.Has(0, 12) || (version != 0x00010000 && version != 0x74727565))
            return "it is not a TrueType-outline font";
        const uint16_t count = r_.U16(4);
        if (!r_.Has(12, uint64_t(count) * 16)) return "its table directory runs past the end of the file";
        for (uint16_t i = 0; i < count; ++i) {
            const uint64_t entry = 12 + uint64_t(i) * 16;
            std::string tag;
            for (int k = 0; k < 4; ++k) tag += char(r_.U8(entry + uint64_t(k)));
            const Table t{r_.U32(entry + 8), r_.U32(entry + 12)};
            if (!r_.Has(t.at, t.length)) return fmt::format("its '{}' table lies outside the file", tag);
            tables_.emplace(tag, t);
            if (tag == "GPOS") gposEntry = entry;
        }
        return {};
    }

    std::string Header() {
        const Table& head = tables_["head"];
        const Table& maxp = tables_["maxp"];
        const Table& hhea = tables_["hhea"];
        const Table& hmtx = tables_["hmtx"];
        if (head.length < 54 || maxp.length < 6 || hhea.length < 36)
            return "its head, maxp or hhea table is cut short";
        unitsPerEm_ = r_.U16(head.at + 18);
        locFormat_ = r_.I16(head.at + 50);
        numGlyphs_ = r_.U16(maxp.at + 4);
        if (unitsPerEm_ < 16 || (locFormat_ != 0 && locFormat_ != 1) || numGlyphs_ == 0)
            return "its head or maxp table holds impossible values";
        const uint32_t metrics = r_.U16(hhea.at + 34);
        // The first metrics glyphs take 4 bytes each and the rest 2: 100 glyphs with 80 metrics
        // need 320 + 40 = 360 bytes. Testing metrics > numGlyphs_ first keeps the subtraction from
        // wrapping.
        if (metrics == 0 || metrics > numGlyphs_ ||
            hmtx.length < 4ull * metrics + 2ull * (numGlyphs_ - metrics))
            return "its horizontal metrics do not cover its glyphs";
        return {};
    }

    std::string Locations() {
        const Table& loca = tables_["loca"];
        const uint64_t entry = locFormat_ ? 4 : 2;
        // One entry more than there are glyphs: glyph g runs from offsets_[g] to offsets_[g + 1].
        if (loca.length < (uint64_t(numGlyphs_) + 1) * entry) return "its glyph locations are cut short";
        offsets_.resize(numGlyphs_ + 1);
        for (uint32_t g = 0; g <= numGlyphs_; ++g) {
            const uint64_t at = loca.at + g * entry;
            offsets_[g] = locFormat_ ? r_.U32(at) : uint64_t(r_.U16(at)) * 2;
            // Offsets may repeat (an empty glyph) but not fall, or the length computed in Glyph
            // would wrap.
            if (offsets_[g] > tables_["glyf"].length || (g > 0 && offsets_[g] < offsets_[g - 1]))
                return fmt::format("the location of glyph {} is outside its glyph table", g);
        }
        return {};
    }

    // Only the subtables stb picks: Unicode, or Windows Unicode BMP / full.
    std::string CharacterMaps() {
        const Table& cmap = tables_["cmap"];
        const uint16_t count = r_.U16(cmap.at + 2);
        if (!cmap.Holds(4, uint64_t(count) * 8)) return "its character map list is cut short";
        for (uint16_t i = 0; i < count; ++i) {
            const uint64_t record = cmap.at + 4 + uint64_t(i) * 8;
            const uint16_t platform = r_.U16(record), encoding = r_.U16(record + 2);
            if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
            if (auto why = CharacterMap(cmap, r_.U32(record + 4)); !why.empty()) return why;
        }
        return {};
    }

    std::string CharacterMap(const Table& cmap, uint64_t offset) {
        const std::string cut = "a character map is cut short or points outside its table";
        if (!cmap.Holds(offset, 4)) return cut;
        const uint64_t sub = cmap.at + offset;
        // Each size is the format's fixed header plus its count times the entry size: format 12
        // with 10 groups needs 16 + 120 = 136 bytes. Format 0 has no count, just 6 + 256.
        switch (r_.U16(sub)) {
            case 0:
                return cmap.Holds(offset, 262) ? "" : cut;
            case 6:
                return cmap.Holds(offset, 10 + 2ull * r_.U16(sub + 8)) ? "" : cut;
            case 12:
            case 13:
                return cmap.Holds(offset, 16) && cmap.Holds(offset, 16 + 12ull * r_.U32(sub + 12)) ? "" : cut;
            case 4:
                return SegmentMap(cmap, offset);
            default:
                return "a character map has a format the rasteriser does not read";
        }
    }

    // stb's binary search trusts searchRange, entrySelector and rangeShift,
    // and idRangeOffset may point anywhere: all must match the segment count.
    std::string SegmentMap(const Table& cmap, uint64_t offset) {
        const uint64_t sub = cmap.at + offset;
        // The field holds twice the segment count, which is also the byte length of each of the
        // four parallel arrays; 16 is the 14-byte header plus 2 bytes of padding between the first
        // two arrays.
        const uint32_t segX2 = r_.U16(sub + 6);
        if (segX2 == 0 || segX2 % 2 || !cmap.Holds(offset, 16 + 4ull * segX2))
            return "a character map is cut short";
        // range ends as the largest power of two not above segX2. For 5 segments segX2 is 10, so
        // range is 8, selector 2 and the shift 10 - 8 = 2.
        uint32_t range = 2, selector = 0;
        while (range * 2 <= segX2) range *= 2, ++selector;
        if (r_.U16(sub + 8) != range || r_.U16(sub + 10) != selector || r_.U16(sub + 12) != segX2 - range)
            return "a character map's search header does not match its segments";
        for (uint32_t i = 0; i < segX2; i += 2) {
            const uint16_t end = r_.U16(sub + 14 + i), start = r_.U16(sub + 16 + segX2 + i);
            const uint64_t rangeAt = offset + 16 + 3ull * segX2 + i;
            const uint16_t ro = r_.U16(cmap.at + rangeAt);
            // A non-zero offset counts from its own position in the table. Codes 65 to 90 need 2 *
            // 25 + 2 = 52 bytes of glyph numbers there.
            if (ro && end >= start && !cmap.Holds(rangeAt + ro, 2ull * (end - start) + 2))
                return "a character map's glyph list points outside its table";
        }
        return {};
    }

    std::string Kerning() {
        auto it = tables_.find("kern");
        if (it == tables_.end()) return {};
        const Table& kern = it->second;
        if (!kern.Holds(0, 4) || r_.U16(kern.at + 2) < 1) return {};
        if (!kern.Holds(0, 18)) return "its kerning table is cut short";
        if (r_.U16(kern.at + 8) != 1) return {};
        return kern.Holds(18, 6ull * r_.U16(kern.at + 10)) ? "" : "its kerning pairs run past their table";
    }

    // Checks glyph g and, through Components, the glyphs it is made of. Finished glyphs are
    // remembered in state_, so a part shared by many is walked once.
    std::string Glyph(uint32_t g, int depth) {
        if (state_[g] == 1) return {};
        if (state_[g] == 2 || depth > kMaxComponentDepth)
            return fmt::format("glyph {} is built from itself or nested too deep", g);
        const uint64_t length = offsets_[g + 1] - offsets_[g];
        if (length == 0) {
            state_[g] = 1;
            return {};
        }
        const uint64_t at = tables_["glyf"].at + offsets_[g], end = at + length;
        const std::string bad = fmt::format("glyph {} is damaged", g);
        if (length < 10) return bad;
        // Limits the outline box to 8 em either way, for example 16384 units at 2048 per em. The
        // box decides how large a bitmap the glyph asks for.
        const int64_t extent = 8 * int64_t(unitsPerEm_);
        for (int k = 0; k < 4; ++k)
            if (std::abs(int64_t(r_.I16(at + 2 + uint64_t(k) * 2))) > extent) return bad;
        // Set before descending, so that a part leading back here finds 2 and is reported as a
        // loop.
        state_[g] = 2;
        const int16_t contours = r_.I16(at);
        const bool ok = contours >= 0 ? SimpleGlyph(at, end, uint32_t(contours)) : Components(at, end, depth);
        if (!ok) return bad;
        // Components succeeds even when a part failed and leaves the reason here, so the message
        // names the part, not the glyph using it.
        if (auto why = pending_; !why.empty()) return why;
        state_[g] = 1;
        return {};
    }

    bool SimpleGlyph(uint64_t at, uint64_t end, uint32_t contours) {
        uint64_t p = at + 10 + 2ull * contours;
        if (p + 2 > end) return false;
        const uint32_t points = contours ? r_.U16(p - 2) + 1u : 0u;
        p += 2 + r_.U16(p);
        uint64_t coordinates = 0;
        for (uint32_t i = 0; i < points;) {
            if (p >= end) return false;
            const uint8_t flag = r_.U8(p++);
            uint32_t repeat = 1;
            if (flag & 8) {
                if (p >= end) return false;
                repeat += r_.U8(p++);
            }
            // A repeat byte may promise more than is left: with 4 of 10 points done and a repeat
            // byte of 9, 6 are counted.
            repeat = std::min(repeat, points - i);
            // A short coordinate takes 1 byte, an unchanged one 0, a full one 2. The x and y data
            // follow all the flags, so only their total matters.
            const uint64_t x = (flag & 2) ? 1 : (flag & 16) ? 0 : 2, y = (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
            coordinates += (x + y) * repeat;
            i += repeat;
        }
        return p + coordinates <= end;
    }

    bool Components(uint64_t at, uint64_t end, int depth) {
        uint64_t p = at + 10;
        for (;;) {
            if (p + 4 > end) return false;
            const uint16_t flags = r_.U16(p), part = r_.U16(p + 2);
            // Flags and part index take 4 bytes, then the offsets, then an optional scale: flags
            // 0x29 give 4 + 4 + 2 = 10 bytes.
            p += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0);
            if (p > end || part >= numGlyphs_) return false;
            if (std::string why = Glyph(part, depth + 1); !why.empty()) {
                pending_ = why;
                return true;
            }
            if (!(flags & 0x20)) return true;
        }
    }

    Bytes r_;
    std::map<std::string, Table> tables_;
    std::vector<uint64_t> offsets_;
    std::vector<char> state_;  // per glyph: 0 unchecked, 1 fine, 2 being checked
    std::string pending_;      // a component's problem, passed up
    uint32_t numGlyphs_ = 0;
    uint32_t unitsPerEm_ = 0;
    int locFormat_ = 0;
};

}  // namespace

std::string CheckFontForRasteriser(std::vector<unsigned char>& bytes) {
    FontChecker checker(bytes);
    std::string why = checker.Run();
    // Overwrites the tag in place, and only in a font that passed; a refused font's bytes are
    // untouched.
    if (why.empty() && checker.gposEntry) std::memcpy(bytes.data() + checker.gposEntry, "gpos", 4);
    return why;
}

}  // namespace hearth::ui
