/*
 * Gives its owner a uniquely named directory for as long as the object lives, or an empty path
 * when none could be made.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hearth-platform-XXXXXX").string();
        // mkdtemp rewrites the X's in place, so pattern holds the real name afterwards.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
