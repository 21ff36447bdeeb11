#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelc::file {

// One key=value line. Key and value are kept exactly as written: nothing is trimmed.
struct Entry {
    std::string key;
    std::string value;
};

// A "[name]" header and its entries in file order. A section read from a file always has at
// least one entry. Game readers take entries by position through SectionCursor.
struct Section {
    std::string name;
    std::vector<Entry> entries;
};

// A file of named sections of key=value lines: every script, Config.dat, Profiles.dat,
// HiScores.dat and the saves. With a non-empty key string the file is scrambled on disk
// (see xorWithKey). Names and keys compare whole and case-sensitively; duplicates are kept.
class TCfgFile {
public:
    TCfgFile();
    virtual ~TCfgFile() = default;

    // Parses the file at path and appends its sections to out. A key selects binary reading
    // and descrambling; without one the file is read in text mode (CR LF reads as LF).
    // A file that cannot be opened gives false; with createIfMissing a missing one is created
    // empty instead (true, no sections), while an existing one is never touched. A folder
    // gives false, and so do a file over 64 MiB and a text that parse refuses (each with one
    // log line). Malformed text otherwise never fails the load.
    static bool loadFile(const std::string& path, TCfgFile& out, bool createIfMissing,
                         const std::string& key);
    // The parser behind loadFile, over text already in memory (descrambled, CRs dropped).
    // Parsing stops at the first zero byte. False, with out unchanged, when the entries would
    // hold more than 64 times the text's size or more than 64 MiB.
    static bool parse(std::string_view text, TCfgFile& out);

    // Writes every section, scrambled when key is not empty, through an atomic replace: on
    // any failure the old file stays and the result is false. An empty path saves under
    // fileName; a non-empty one becomes fileName.
    bool saveFile(const std::string& path, const std::string& key);

    // The section at that position, or null past the end.
    Section* getSection(unsigned index);
    // The first section with that name, or null.
    Section* findSection(const std::string& name);
    // The first entry with that key, searching every section of that name in file order.
    Entry* findEntry(const std::string& sectionName, const std::string& key);
    // Removes the first section with that name; nothing when there is none.
    void removeSection(const std::string& name);

    // Scrambles or descrambles length bytes of in into out (which may be the same buffer):
    // byte i is XORed with the key's character i mod (key length + 1), the key's terminating
    // zero included, so every (length + 1)th byte is copied unchanged. The stored files
    // depend on this cycle. An empty key copies the bytes.
    static void xorWithKey(char* out, int length, const std::string& key, const char* in);

    std::string fileName;
    std::vector<Section> sections;
};

}  // namespace kelc::file
