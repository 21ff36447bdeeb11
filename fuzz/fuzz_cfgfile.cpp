// The configuration-file reader on arbitrary bytes: parsing must stay inside the text, every
// section it keeps has entries, no key or value holds a line feed, what the entries hold stays
// within 64 times the text (a refused text leaves nothing behind), and reading the bytes from
// disk (plain in text mode, or keyed) gives what parsing the same text in memory gives.
#include "framework/TCfgFile.h"
#include "platform/Files.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using kelc::file::Section;
using kelc::file::TCfgFile;

const std::string key = "fuzzer.crops";

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

const std::string& scratchFile()
{
    static const std::string path = [] {
        std::string name = "/tmp/fuzz_cfgfile-XXXXXX";
        const int fd = mkstemp(name.data());
        check(fd >= 0);
        close(fd);
        return name;
    }();
    static const bool removedAtExit = std::atexit([] { unlink(path.c_str()); }) == 0;
    check(removedAtExit);
    return path;
}

bool same(const TCfgFile& a, const TCfgFile& b)
{
    if (a.sections.size() != b.sections.size())
        return false;
    for (size_t i = 0; i < a.sections.size(); ++i) {
        const Section& x = a.sections[i];
        const Section& y = b.sections[i];
        if (x.name != y.name || x.entries.size() != y.entries.size())
            return false;
        for (size_t j = 0; j < x.entries.size(); ++j)
            if (x.entries[j].key != y.entries[j].key || x.entries[j].value != y.entries[j].value)
                return false;
    }
    return true;
}

std::string withoutCrBeforeLf(std::string_view bytes)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out += bytes[i];
    return out;
}

struct Parsed {
    bool ok = true;
    TCfgFile file;
};

Parsed parsedInMemory(std::string text)
{
    Parsed parsed;
    if (!text.empty())
        parsed.ok = TCfgFile::parse(text + '\n', parsed.file);
    return parsed;
}

size_t heldBytes(const TCfgFile& file)
{
    size_t bytes = 0;
    for (const Section& section : file.sections)
        for (const auto& entry : section.entries)
            bytes += entry.key.size() + entry.value.size();
    return bytes;
}

// Loading and parsing in memory agree on whether the text is refused and on what it holds.
void checkLoad(const std::string& key, const Parsed& expected)
{
    TCfgFile loaded;
    check(TCfgFile::loadFile(scratchFile(), loaded, false, key) == expected.ok);
    check(same(loaded, expected.file));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A refused text is logged to debug.txt in the working directory.
    char folder[] = "/tmp/fuzz_cfgfile-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Parsed parsed = parsedInMemory(std::string(bytes));
    check(parsed.ok || parsed.file.sections.empty());
    check(heldBytes(parsed.file) <= 64 * (size + 1));
    for (const Section& section : parsed.file.sections) {
        check(!section.entries.empty());
        for (const auto& entry : section.entries)
            check(entry.key.find('\n') == std::string::npos
                  && entry.value.find('\n') == std::string::npos);
    }

    {
        platform::File out(scratchFile(), "wb");
        check(out.write(bytes) && out.close());
    }
    checkLoad("", parsedInMemory(withoutCrBeforeLf(bytes)));

    std::string descrambled(bytes);
    TCfgFile::xorWithKey(descrambled.data(), static_cast<int>(size), key, descrambled.data());
    checkLoad(key, parsedInMemory(descrambled));
    return 0;
}
