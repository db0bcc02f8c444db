// Ini files, with the rules of the Windows profile functions. Files are named by Windows paths; section
// and key names ignore case. Every call reads the file afresh and every write replaces it atomically.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantral {

struct IniLine {
    std::string text;
    std::string section;
    std::string key;
    std::string value;
    bool isSection = false;
    bool isKeyValue = false;
};

std::string_view TrimBlanks(std::string_view text);
std::vector<IniLine> IniParse(std::string_view text);

// The value without its enclosing quotes, or nothing when the key is missing.
std::optional<std::string> IniFind(std::string_view file, std::string_view section, std::string_view key);

std::string IniReadString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback = {});

// Decimal or 0x hexadecimal. A missing or empty value gives the fallback, any other text 0.
int IniReadInt(std::string_view file, std::string_view section, std::string_view key, int fallback);

// The section's key lines in file order, their quotes kept.
std::vector<IniLine> IniReadSection(std::string_view file, std::string_view section);

// Sets a key. Without a value it deletes the key, and without a key the whole section.
bool IniWriteString(std::string_view file, std::string_view section, std::optional<std::string_view> key,
                    std::optional<std::string_view> value);

// Lets `edit` change the file's whole text under the ini lock. It returns whether it changed anything.
bool IniEdit(std::string_view file, const std::function<bool(std::string& text)>& edit);

// What `writes` does to the file reaches the disk at once, so that a kill leaves all of it or none. Its reads
// see its own writes. It is not called when the file cannot be read.
bool IniWriteTogether(std::string_view file, const std::function<void()>& writes);

}  // namespace vantral
