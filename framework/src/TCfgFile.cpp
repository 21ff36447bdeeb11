#include "framework/TCfgFile.h"

#include "framework/TLog.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdint>

namespace kelc::file {
namespace {

constexpr size_t kNpos = std::string_view::npos;

// What the entries of a text may hold, their own records included: this many times the
// text, and never more than kMaxEntryBytes.
constexpr size_t kMaxGrowth = 64;
constexpr size_t kMaxEntryBytes = size_t{64} << 20;
// Far beyond any file the game reads or writes; a larger one is damaged or not ours, and is
// refused before it is read, since it might not fit in memory.
constexpr std::int64_t kMaxFileBytes = std::int64_t{64} << 20;

// Key of the entry whose '=' stands at eq: the text after the last line feed in
// [from, eq), or all of it when there is none.
std::string_view keyBefore(std::string_view text, size_t from, size_t eq)
{
    const size_t lf = text.substr(from, eq - from).rfind('\n');
    const size_t start = lf == kNpos ? from : from + lf + 1;
    return text.substr(start, eq - start);
}

// Calls entry(key, value) for each entry of the section whose header closes at close and
// whose text ends at end; false as soon as entry does.
template <typename OnEntry>
bool walkEntries(std::string_view text, size_t close, size_t end, OnEntry& entry)
{
    const std::string_view body = text.substr(0, end);
    size_t keyFrom = close;
    for (size_t eq = body.find('=', close); eq != kNpos; eq = body.find('=', eq + 1)) {
        const std::string_view key = keyBefore(text, keyFrom, eq);
        keyFrom = eq + 1;
        const size_t lf = text.find('\n', eq + 1);
        // No later '=' has a line feed after it either.
        if (lf == kNpos)
            return true;
        if (!entry(key, text.substr(eq + 1, lf - eq - 1)))
            return false;
    }
    return true;
}

// Walks the sections of text in order: entry(key, value) for each of a section's entries,
// then section(name). False as soon as entry returns false.
template <typename OnEntry, typename OnSection>
bool walk(std::string_view text, OnEntry entry, OnSection section)
{
    // A section whose ']' lies beyond the next '[' has no entries; past the last ']' none
    // follows at all, which ends the parse. This keeps each search inside its own section.
    const size_t lastClose = text.rfind(']');
    for (size_t open = text.find('['); open != kNpos && lastClose != kNpos && open < lastClose;) {
        const size_t next = text.find('[', open + 1);
        const size_t end = next == kNpos ? text.size() : next;
        const size_t close = text.substr(0, end).find(']', open);
        if (close != kNpos) {
            if (!walkEntries(text, close, end, entry))
                return false;
            section(text.substr(open + 1, close - open - 1));
        }
        open = next;
    }
    return true;
}

std::string buildText(const std::vector<Section>& sections)
{
    std::string text;
    for (const Section& section : sections) {
        if (!text.empty())
            text += "\n\n";
        text += "[" + section.name + "]\n";
        for (size_t i = 0; i < section.entries.size(); ++i) {
            if (i > 0)
                text += '\n';
            text += section.entries[i].key + "=" + section.entries[i].value;
        }
    }
    return text;
}

}  // namespace

TCfgFile::TCfgFile()
{
    sections.reserve(8);
}

bool TCfgFile::loadFile(const std::string& path, TCfgFile& out, bool createIfMissing,
                        const std::string& key)
{
    platform::File file(path, key.empty() ? "r" : "rb");
    if (!file) {
        // "wx" fails when anything stands at the path: only a missing file is created.
        if (!createIfMissing || !platform::File(path, "wx"))
            return false;
        out.fileName = path;
        return true;
    }
    if (file.isDirectory())
        return false;
    out.fileName = path;
    const std::int64_t size = file.size();
    if (size < 0)
        return false;
    if (size == 0)
        return true;
    if (size > kMaxFileBytes) {
        tv3du::TLog::getInstance()->write("<TCfgFile: loadFile()> %s exceeds the size limit", path.c_str());
        return false;
    }

    std::string text(static_cast<size_t>(size), '\0');
    text.resize(file.read(text.data(), text.size()));
    xorWithKey(text.data(), static_cast<int>(text.size()), key, text.data());
    text += '\n';
    if (parse(text, out))
        return true;
    tv3du::TLog::getInstance()->write("<TCfgFile: loadFile()> Entries of %s exceed the parse limit",
                                      path.c_str());
    return false;
}

bool TCfgFile::parse(std::string_view text, TCfgFile& out)
{
    // Each '=' of a run makes an entry holding the rest of its line, so a line of n signs
    // holds about n * n / 2 bytes. A first pass only counts, so a refused text costs no memory.
    const size_t limit = std::min(text.size() * kMaxGrowth, kMaxEntryBytes);
    text = text.substr(0, text.find('\0'));
    size_t bytes = 0;
    const auto count = [&](std::string_view key, std::string_view value) {
        bytes += sizeof(Entry) + key.size() + value.size();
        return bytes <= limit;
    };
    if (!walk(text, count, [](std::string_view) {}))
        return false;

    std::vector<Entry> entries;
    const auto keep = [&](std::string_view key, std::string_view value) {
        entries.push_back({std::string(key), std::string(value)});
        return true;
    };
    const auto close = [&](std::string_view name) {
        if (!entries.empty())
            out.sections.push_back({std::string(name), std::move(entries)});
        entries.clear();
    };
    walk(text, keep, close);
    return true;
}

bool TCfgFile::saveFile(const std::string& path, const std::string& key)
{
    if (!path.empty())
        fileName = path;
    std::string text = buildText(sections);
    xorWithKey(text.data(), static_cast<int>(text.size()), key, text.data());
    return platform::replaceFile(fileName, text);
}

Section* TCfgFile::getSection(unsigned index)
{
    return index < sections.size() ? &sections[index] : nullptr;
}

Section* TCfgFile::findSection(const std::string& name)
{
    const auto it = std::ranges::find(sections, name, &Section::name);
    return it == sections.end() ? nullptr : &*it;
}

Entry* TCfgFile::findEntry(const std::string& sectionName, const std::string& key)
{
    for (Section& section : sections) {
        if (section.name != sectionName)
            continue;
        const auto it = std::ranges::find(section.entries, key, &Entry::key);
        if (it != section.entries.end())
            return &*it;
    }
    return nullptr;
}

void TCfgFile::removeSection(const std::string& name)
{
    const auto it = std::ranges::find(sections, name, &Section::name);
    if (it != sections.end())
        sections.erase(it);
}

void TCfgFile::xorWithKey(char* out, int length, const std::string& key, const char* in)
{
    // c_str() supplies the terminating zero as the cycle's last byte.
    const char* k = key.c_str();
    const size_t cycle = key.size() + 1;
    for (int i = 0; i < length; ++i)
        out[i] = static_cast<char>(in[i] ^ k[static_cast<size_t>(i) % cycle]);
}

}  // namespace kelc::file
