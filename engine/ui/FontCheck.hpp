#pragma once
#include <string>
#include <vector>

namespace hearth::ui {

// stb_truetype (in ImGui's atlas and in our own text rasteriser) follows a
// font's offsets and counts without bounds checks, so a damaged file can make
// it read far outside the bytes or recurse for ever. This walks everything
// stb will follow for a TrueType-outline font (the table directory, head,
// maxp, hhea/hmtx, loca, every glyph and its components, the cmap subtables
// stb may choose, the kern table) and refuses the file when any of it does
// not fit. Returns "" when the bytes may be handed on, else why not.
//
// It also hides the GPOS table from stb (renames its tag in `bytes`): stb
// would take kerning from its lookups, too rich to check here; the plain
// 'kern' table, checked above, is used instead.
std::string CheckFontForRasteriser(std::vector<unsigned char>& bytes);

}  // namespace hearth::ui
