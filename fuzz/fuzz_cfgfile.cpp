// The configuration-file reader on arbitrary bytes: parsing must stay inside the text, every
// section it keeps has entries, no key or value holds a line feed, and reading the bytes from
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

TCfgFile parsedInMemory(std::string text)
{
    TCfgFile file;
    if (!text.empty())
        TCfgFile::parse(text + '\n', file);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const TCfgFile parsed = parsedInMemory(std::string(bytes));
    for (const Section& section : parsed.sections) {
        check(!section.entries.empty());
        for (const auto& entry : section.entries)
            check(entry.key.find('\n') == std::string::npos
                  && entry.value.find('\n') == std::string::npos);
    }

    {
        platform::File out(scratchFile(), "wb");
        check(out.write(bytes) && out.close());
    }
    TCfgFile plain;
    check(TCfgFile::loadFile(scratchFile(), plain, false, ""));
    check(same(plain, parsedInMemory(withoutCrBeforeLf(bytes))));

    std::string descrambled(bytes);
    TCfgFile::xorWithKey(descrambled.data(), static_cast<int>(size), key, descrambled.data());
    TCfgFile keyed;
    check(TCfgFile::loadFile(scratchFile(), keyed, false, key));
    check(same(keyed, parsedInMemory(descrambled)));
    return 0;
}
