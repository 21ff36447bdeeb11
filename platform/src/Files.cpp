/*
 * Gives the game file access through its own path spelling: paths are passed through resolvePath
 * before the disk is touched. File wraps one stdio stream, and readWholeFile reads through it.
 * Replacing a file works on a raw descriptor instead, because the data must be synced before the
 * rename. The temporary names built by tempPathFor and recognised by isTempName share the same
 * constants, so a change to the pattern must keep both in step.
 */
#include "platform/Files.h"

#include "platform/PathResolver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// replaceFile's temporary file is "." + the name it replaces + kTempMarker + mkstemp's six
// letters or digits: hidden, and a name that no player gives a file of their own.
constexpr std::string_view kTempMarker = ".tmp-";
// mkstemp needs these six characters at the very end of the path and overwrites them in place.
constexpr std::string_view kTempRandom = "XXXXXX";
// Keeps a temporary name within the 255 bytes of a folder entry, however long the name it
// replaces.
constexpr size_t kMaxTempBase = 255 - 1 - kTempMarker.size() - kTempRandom.size();

// True for "r", false for "rb" and for the writing modes, so only text reading folds line ends.
bool isTextRead(const char* mode)
{
    return mode[0] == 'r' && std::strchr(mode, 'b') == nullptr;
}

// "a.dat" gives ".", "/a.dat" gives "/" and "x/a.dat" gives "x".
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file gets the usual permissions; a replaced one keeps its own.
mode_t permissionsFor(const std::string& path)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        return old.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file stays in the target's folder, since rename cannot cross file systems: "x/a.dat" becomes
// "x/.a.dat.tmp-XXXXXX". The base name is cut at 255 - 1 - 5 - 6 = 243 bytes.
std::string tempPathFor(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, start) + "." + target.substr(start, kMaxTempBase) + std::string(kTempMarker)
           + std::string(kTempRandom);
}

bool isTempName(std::string_view name)
{
    const size_t tail = kTempMarker.size() + kTempRandom.size();
    // The length test comes first so that the subtraction cannot wrap. The tail is 11 bytes, so a
    // name needs at least 13: the dot, one byte of the old name and the tail.
    if (name.size() <= 1 + tail || name[0] != '.'
        || name.substr(name.size() - tail, kTempMarker.size()) != kTempMarker)
        return false;
    const std::string_view random = name.substr(name.size() - kTempRandom.size());
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// write may take only part of the data, so the loop goes on with the rest. A signal restarts the
// call, and a result of 0 counts as failure so that the loop cannot spin.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself last through a crash. Errors are ignored, as the new file is already in
// place by then.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// A failed open leaves stream_ null; the methods test for that, and callers ask isOpen.
File::File(const std::string& path, const char* mode)
    : stream_(std::fopen(resolvePath(path).c_str(), mode)), text_(isTextRead(mode))
{
}

File::~File()
{
    close();
}

File::File(File&& other) noexcept : stream_(other.stream_), text_(other.text_)
{
    // Without this both objects would close the same stream.
    other.stream_ = nullptr;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        close();
        stream_ = other.stream_;
        text_ = other.text_;
        other.stream_ = nullptr;
    }
    return *this;
}

size_t File::read(void* dst, size_t size)
{
    if (!stream_)
        return 0;
    if (!text_)
        return std::fread(dst, 1, size, stream_);
    auto* out = static_cast<unsigned char*>(dst);
    size_t count = 0;
    while (count < size) {
        int c = getc_unlocked(stream_);
        if (c == EOF)
            break;
        if (c == '\r') {
            // Looking at the next byte at once turns a CR LF pair into one LF even when dst has
            // room for just one more byte. A CR without LF is kept, and the byte after it is put
            // back for the next turn.
            const int next = getc_unlocked(stream_);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                ungetc(next, stream_);
        }
        out[count++] = static_cast<unsigned char>(c);
    }
    return count;
}

bool File::write(const void* src, size_t size)
{
    return stream_ && std::fwrite(src, 1, size, stream_) == size;
}

bool File::printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = vprintf(format, args);
    va_end(args);
    return ok;
}

bool File::vprintf(const char* format, va_list args)
{
    return stream_ && std::vfprintf(stream_, format, args) >= 0;
}

bool File::flush()
{
    return stream_ && std::fflush(stream_) == 0;
}

bool File::isDirectory() const
{
    struct stat info {};
    return stream_ && ::fstat(fileno(stream_), &info) == 0 && S_ISDIR(info.st_mode);
}

// Asks the descriptor, so bytes still waiting in the stdio buffer are not counted.
std::int64_t File::size() const
{
    struct stat info {};
    if (!stream_ || ::fstat(fileno(stream_), &info) != 0)
        return -1;
    return info.st_size;
}

bool File::close()
{
    if (!stream_)
        return true;
    const bool ok = std::fclose(stream_) == 0;
    // fclose gives up the stream even when it fails, so it must not be used or closed again.
    stream_ = nullptr;
    return ok;
}

bool readWholeFile(const std::string& path, std::string& out, bool text)
{
    File file(path, text ? "r" : "rb");
    const std::int64_t size = file.size();
    if (size < 0)
        return false;
    out.resize(static_cast<size_t>(size));
    // Text reading can yield less than the size on disk: "a\r\nb" takes 4 bytes there and 3 here.
    out.resize(file.read(out.data(), out.size()));
    return true;
}

bool replaceFile(const std::string& path, std::string_view bytes)
{
    return tryReplaceFile(path, bytes) == ReplaceResult::Replaced;
}

ReplaceResult tryReplaceFile(const std::string& path, std::string_view bytes)
{
    if (path.empty())
        return ReplaceResult::NotCreated;
    const std::string target = resolvePath(path);
    std::string temp = tempPathFor(target);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return ReplaceResult::NotCreated;
    // mkstemp creates the file for its owner only, hence the fchmod. The sync must precede the
    // rename, or a crash could leave the target's name on incomplete data.
    const bool written = ::fchmod(fd, permissionsFor(target)) == 0 && writeAll(fd, bytes)
                         && ::fsync(fd) == 0;
    // Kept out of the chain above so that the descriptor is closed after a failed write too.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return ReplaceResult::NotWritten;
    }
    syncFolder(folderOf(target));
    return ReplaceResult::Replaced;
}

void removeReplaceLeftovers(const std::string& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(resolvePath(folder), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // A failure on one entry must not end the walk.
        std::error_code entryEc;
        // symlink_status does not follow links, so a link with a matching name is left alone.
        if (isTempName(it->path().filename().string())
            && it->symlink_status(entryEc).type() == fs::file_type::regular)
            fs::remove(it->path(), entryEc);
    }
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(resolvePath(path), ec);
}

bool createFolder(const std::string& path)
{
    const std::string folder = resolvePath(path);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking again.
    return fs::is_directory(folder, ec);
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::string bytes;
    return readWholeFile(from, bytes) && replaceFile(to, bytes);
}

bool deleteFile(const std::string& path)
{
    std::error_code ec;
    fs::remove(resolvePath(path), ec);
    // Removing a missing file sets no error, which makes it count as deleted.
    return !ec;
}

}  // namespace platform
