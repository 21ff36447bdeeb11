#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// A stdio stream opened through resolvePath, for code written against fopen/fread/fwrite.
// Modes: "r"/"rb" read, "w"/"wb" create or empty and write, "wx" create a new file only
// (fails when anything exists at the path), "a"/"ab" append. Text mode
// ("r") reads each CR LF as LF, so a file written on another system parses the same;
// text-mode writing stores LF as it is. Binary modes pass bytes through untouched.
// The stream closes when the object goes away.
class File {
public:
    File() = default;
    File(const std::string& path, const char* mode);
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool isOpen() const { return stream_ != nullptr; }
    explicit operator bool() const { return isOpen(); }

    // Bytes actually stored in dst: fewer than size at the end of the file or on an error,
    // and in text mode fewer than the bytes on disk when CRs were dropped.
    size_t read(void* dst, size_t size);
    // False unless every byte was handed to the stream.
    bool write(const void* src, size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    bool printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool vprintf(const char* format, va_list args);
    bool flush();
    // Size on disk in bytes, or -1 when it cannot be queried.
    std::int64_t size() const;
    // Reading mode opens a folder too; it reads nothing.
    bool isDirectory() const;
    // False when buffered bytes could not be written.
    bool close();

private:
    std::FILE* stream_ = nullptr;
    bool text_ = false;
};

// The whole file; text selects text-mode reading. False when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out, bool text = false);

// Replaces the file at path with bytes, or creates it: the bytes go to a temporary file in
// the same folder, which is flushed, synced and renamed over the old one. On any failure the
// old file stays as it was, the temporary file is removed and the result is false. The
// temporary file is named "." + the file's name + ".tmp-" + six letters or digits, a name
// no player gives a file of their own.
bool replaceFile(const std::string& path, std::string_view bytes);

// replaceFile, telling which step failed: the temporary file could not be created, or it could
// not be written, synced or renamed over the old file.
enum class ReplaceResult { Replaced, NotCreated, NotWritten };
ReplaceResult tryReplaceFile(const std::string& path, std::string_view bytes);

// Removes what replaceFile leaves behind when the process dies before its rename: the regular
// files in folder named as its temporary files are, whatever file they were to replace.
void removeReplaceLeftovers(const std::string& folder);

bool fileExists(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool createFolder(const std::string& path);
// Copies from over to, replacing to when it exists (through replaceFile).
bool copyFile(const std::string& from, const std::string& to);
// True when the file is gone afterwards, also when it never existed.
bool deleteFile(const std::string& path);

}  // namespace platform
