// make-icons OUT_DIR SIZE...: draws the game's icon (Hud::DrawAppIcon, the
// same drawing code as the HUD's buttons) at each size on the CPU and writes
// OUT_DIR/SIZExSIZE/apps/com.hearthline.diner.png, the hicolor theme's layout.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/ui/SoftPainter.hpp"
#include "game/shop/HudStyle.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-icons OUT_DIR SIZE...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "make-icons: '%s' is not a size from 8 to 1024\n", argv[i]);
            return 2;
        }
        hearth::ui::SoftPainter painter(size, Hearthline::Hud::kAppIconSize);
        Hearthline::Hud::DrawAppIcon(painter);
        fs::path dir = fs::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::string path = (dir / "com.hearthline.diner.png").string();
        if (!painter.WritePng(path)) {
            std::fprintf(stderr, "make-icons: could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
