/*
 * Opens mono 16-bit WAV files and reads any stretch of them as floats. Open accepts a file only if
 * its header matches the file's size and the wanted rate, then hands the descriptor to a
 * SampleFile, which closes it when destroyed. Read uses pread, which leaves the shared file offset
 * alone, so overlapping reads need no lock.
 */
#include "engine/audio/SampleFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace hearth {
namespace {

constexpr size_t kHeader = 44;

// Little-endian whatever the host is: the bytes 44 AC 00 00 give 44100.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Some 16-bit fields are compared in pairs, so 0x00010001 is format 1 with one channel. The stated
// data size must match the rest of the file, which turns away cut or extended files.
bool Canonical(const unsigned char* h, size_t fileSize, int sampleRate) {
    return std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVEfmt ", 8) == 0 && U32(h + 16) == 16 &&
           U32(h + 20) == 0x00010001u &&                                                      // PCM, mono
           U32(h + 24) == static_cast<uint32_t>(sampleRate) && U32(h + 32) == 0x00100002u &&  // 16-bit
           std::memcmp(h + 36, "data", 4) == 0 && U32(h + 40) == fileSize - kHeader && fileSize > kHeader &&
           (fileSize - kHeader) % 2 == 0;
}

// Whole bytes read at offset, retrying interrupted and partial reads; fewer
// only at the end of the file or on an error.
size_t ReadAt(int fd, unsigned char* to, size_t bytes, off_t offset) {
    size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd, to + done, bytes - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace

std::shared_ptr<const SampleFile> SampleFile::Open(const std::string& path, int sampleRate) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    unsigned char h[kHeader];
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ReadAt(fd, h, kHeader, 0) != kHeader ||
        !Canonical(h, static_cast<size_t>(st.st_size), sampleRate)) {
        ::close(fd);
        return nullptr;
    }
    // The file is read a piece at a time while it plays: ask for it in the page cache now.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    const size_t frames = (static_cast<size_t>(st.st_size) - kHeader) / 2;
    return std::shared_ptr<const SampleFile>(new SampleFile(fd, frames, sampleRate));
}

SampleFile::SampleFile(int fd, size_t frames, int sampleRate)
    : fd_(fd), frames_(frames), sampleRate_(sampleRate) {}

SampleFile::~SampleFile() {
    ::close(fd_);
}

size_t SampleFile::Read(size_t first, std::span<float> out) const {
    if (first >= frames_) return 0;
    const size_t count = std::min(out.size(), frames_ - first);
    // Up to 2048 samples a pass, on the stack, so reading needs no heap memory.
    std::array<unsigned char, 4096> raw;
    for (size_t at = 0; at < count;) {
        const size_t n = std::min(raw.size() / 2, count - at);
        // Sample 100 starts at byte 44 + 200 = 244. Halving the byte count drops an odd byte at a
        // cut end.
        const size_t got = ReadAt(fd_, raw.data(), 2 * n, static_cast<off_t>(kHeader + 2 * (first + at))) / 2;
        for (size_t i = 0; i < got; ++i) {
            // The cast to int16_t restores the sign: 0x8000 becomes -1.0 and 0xFFFF becomes
            // -1/32768.
            const auto bits = static_cast<uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
            out[at + i] = static_cast<float>(static_cast<int16_t>(bits)) / 32768.0f;
        }
        // The full count is still returned, so a voice keeps its length and plays silence for the
        // lost part.
        if (got < n) {
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(at + got),
                      out.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
            break;
        }
        at += n;
    }
    return count;
}

}  // namespace hearth
