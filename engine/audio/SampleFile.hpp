#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace hearth {

// A long sound left on disk and read a piece at a time as it plays, so a
// minute of music costs a few kilobytes of memory instead of megabytes. Only
// the plain form the clip cache writes is taken: a 44-byte WAV header, then
// 16-bit mono samples to the end of the file. Reads are safe from any
// thread (the audio callback reads while the game thread starts voices).
class SampleFile {
public:
    // Null when the file is missing or not in that form.
    static std::shared_ptr<const SampleFile> Open(const std::string& path, int sampleRate);
    ~SampleFile();
    SampleFile(const SampleFile&) = delete;
    SampleFile& operator=(const SampleFile&) = delete;

    size_t frames() const { return frames_; }
    int sampleRate() const { return sampleRate_; }

    // Fills `out` with samples first, first + 1, …, up to the end of the
    // sound, and returns how many that was. Whatever the file no longer
    // holds (cut short since it was opened, or unreadable) reads as silence.
    size_t Read(size_t first, std::span<float> out) const;

private:
    SampleFile(int fd, size_t frames, int sampleRate);

    int fd_;
    size_t frames_;
    int sampleRate_;
};

}  // namespace hearth
