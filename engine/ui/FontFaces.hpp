#pragma once
// The UI's two type faces (regular and bold), read once from the system's
// font folder. The ImGui atlas is built from these bytes, and pictures drawn
// in code (signs, textures) rasterise their text from the same faces.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace hearth::ui {

// The face's file name in HEARTH_FONT_DIR, and its full path.
const char* FontFileName(bool bold);
std::string FontFilePath(bool bold);
// The face's file contents; empty when the file is missing or unreadable
// (logged once, with the path).
const std::vector<unsigned char>& FontFileBytes(bool bold);

// Receives one pixel of rasterised text and its coverage (0 to 1).
using PlotPixel = std::function<void(int x, int y, float coverage)>;

// Rasterises one line of text, `pixelHeight` tall (shrunk to at most
// `maxWidth` wide), centred on `centre` in a picture whose y grows downward.
// Returns false, drawing nothing, when the face is not available.
bool RasteriseLine(std::string_view text, bool bold, float pixelHeight, glm::vec2 centre, float maxWidth,
                   const PlotPixel& plot);

}  // namespace hearth::ui
