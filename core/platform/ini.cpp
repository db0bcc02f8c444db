/*
 * Treats an ini file as a list of lines, each tagged with the section it lies in. Lookups filter
 * the lines that IniReadSection gives, while changes pass through IniEdit, which loads the text,
 * lets a callback alter it and replaces the file. Both first ask DraftOf for a text held in
 * memory, which is how calls made inside IniWriteTogether see one another's changes before the
 * disk does. One lock covers each load, change and replacement, so that two threads cannot undo
 * each other's edits.
 */
#include "core/platform/ini.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "common/text.h"
#include "core/platform/errors.h"
#include "core/platform/file.h"

namespace vantral {
namespace {

using IniLines = std::vector<IniLine>;

// Recursive, because IniWriteTogether holds it while its callback calls back into functions that
// take it.
std::recursive_mutex iniMutex;

// The text that stands in for a file during IniWriteTogether.
struct Draft {
    std::string_view file;
    std::string* text = nullptr;
};
Draft draft;

std::string* DraftOf(std::string_view file) { return file == draft.file ? draft.text : nullptr; }

// The section passed in is that of the line before; a heading replaces it with its own name.
// Headings are tested first, so "[a=b]" is a section and not a key, while "a=b=c" splits at the
// first sign into "a" and "b=c".
IniLine ParseLine(std::string_view text, std::string_view section) {
    IniLine line{.text = std::string(text), .section = std::string(section)};
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.starts_with('[')) {
        line.isSection = true;
        // Without a closing bracket the rest of the line is the name: "[Video" and "[ Video ] x"
        // both give "Video".
        line.section = TrimBlanks(trimmed.substr(0, trimmed.find(']')).substr(1));
    } else if (const size_t equals = trimmed.find('='); equals != trimmed.npos && !trimmed.starts_with(';')) {
        line.isKeyValue = true;
        line.key = TrimBlanks(trimmed.substr(0, equals));
        line.value = TrimBlanks(trimmed.substr(equals + 1));
    }
    return line;
}

std::string Unquote(const std::string& value) {
    const bool quoted = value.size() > 1 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
    return quoted ? value.substr(1, value.size() - 2) : value;
}

int ParseInt(std::string_view text) {
    const bool negative = text.starts_with('-');
    text.remove_prefix(negative ? 1 : 0);
    uint32_t value = 0;
    if (StartsWithNoCase(text, "0x")) {
        value = std::strtol(std::string(text.substr(2)).c_str(), nullptr, 16);
    } else {
        // Stops at the first character that is no digit, so "12px" gives 12. The sum is unsigned,
        // so that too many digits wrap round instead of overflowing a signed number.
        for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1)) {
            value = value * 10 + (text.front() - '0');
        }
    }
    return static_cast<int>(negative ? -value : value);
}

// Only the first section of a name is ever changed.
struct SectionLines {
    // The heading line itself. A missing section has begin equal to end, and a found one holds at
    // least this line.
    IniLines::iterator begin;
    IniLines::iterator end;

    [[nodiscard]] IniLines::iterator Find(std::string_view key) const {
        return std::find_if(
            begin, end, [&](const IniLine& line) { return line.isKeyValue && EqualsNoCase(line.key, key); });
    }
};

SectionLines FindSection(IniLines& lines, std::string_view name) {
    const auto begin = std::ranges::find_if(
        lines, [&](const IniLine& line) { return line.isSection && EqualsNoCase(line.section, name); });
    if (begin == lines.end()) {
        return {begin, begin};
    }
    return {begin, std::find_if(begin + 1, lines.end(), [](const IniLine& line) { return line.isSection; })};
}

void SetKey(IniLines& lines, std::string_view sectionName, std::string_view key, std::string_view value) {
    // Only the text is filled in, because IniWriteString joins the texts and drops the rest.
    const IniLine line{.text = std::string(key) + "=" + std::string(value)};
    const SectionLines section = FindSection(lines, sectionName);
    if (section.begin == section.end) {
        if (!lines.empty() && lines.back().text.empty()) {
            lines.pop_back();
        }
        lines.push_back({.text = "[" + std::string(sectionName) + "]"});
        lines.push_back(line);
    } else if (const auto existing = section.Find(key); existing != section.end) {
        *existing = line;
    } else {
        auto afterLastText = section.end;
        // New keys go above the blank lines that part this section from the next: with "[A]",
        // "x=1", "", "[B]" the key lands at index 2. The heading is not blank, so the loop stops
        // there at the latest.
        while (TrimBlanks((afterLastText - 1)->text).empty()) {
            --afterLastText;
        }
        lines.insert(afterLastText, line);
    }
}

// Gives whether there was anything to delete.
bool Delete(IniLines& lines, std::string_view sectionName, std::optional<std::string_view> key) {
    const SectionLines section = FindSection(lines, sectionName);
    const auto first = key ? section.Find(*key) : section.begin;
    if (first == section.end) {
        return false;
    }
    // Without a key this takes the heading and everything up to the next one, comments included.
    // With a key, a later duplicate stays.
    lines.erase(first, key ? first + 1 : section.end);
    return true;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    text = text.substr(0, text.find_last_not_of(" \t\r") + 1);
    return text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
}

std::vector<IniLine> IniParse(std::string_view text) {
    IniLines lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        // The last line may lack its line feed, and then size + 1 would reach past the end.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        line.remove_suffix(line.ends_with('\r') ? 1 : 0);
        lines.push_back(ParseLine(line, lines.empty() ? std::string_view() : lines.back().section));
    }
    return lines;
}

std::vector<IniLine> IniReadSection(std::string_view file, std::string_view section) {
    const std::lock_guard lock(iniMutex);
    const std::string* text = DraftOf(file);
    IniLines lines = IniParse(text != nullptr ? *text : AsText(FileReadAll(file).value_or(Bytes())));
    // Takes in every section of that name. IniFind then picks the first match, so a key that
    // SetKey puts in the first section hides its namesakes further down.
    std::erase_if(
        lines, [&](const IniLine& line) { return !line.isKeyValue || !EqualsNoCase(line.section, section); });
    return lines;
}

std::optional<std::string> IniFind(std::string_view file, std::string_view section, std::string_view key) {
    for (const IniLine& line : IniReadSection(file, section)) {
        if (EqualsNoCase(line.key, key)) {
            return Unquote(line.value);
        }
    }
    return std::nullopt;
}

std::string IniReadString(std::string_view file, std::string_view section, std::string_view key,
                          std::string_view fallback) {
    return IniFind(file, section, key).value_or(std::string(fallback));
}

int IniReadInt(std::string_view file, std::string_view section, std::string_view key, int fallback) {
    const std::string text = IniReadString(file, section, key);
    return text.empty() ? fallback : ParseInt(text);
}

bool IniWriteString(std::string_view file, std::string_view section, std::optional<std::string_view> key,
                    std::optional<std::string_view> value) {
    return IniEdit(file, [&](std::string& text) {
        IniLines lines = IniParse(text);
        if (key && value) {
            SetKey(lines, section, *key, *value);
        } else if (!Delete(lines, section, key)) {
            // Makes IniEdit leave the file alone and still report success, so deleting what is not
            // there is no failure.
            return false;
        }
        text.clear();
        for (const IniLine& line : lines) {
            text.append(line.text).append("\r\n");
        }
        return true;
    });
}

bool IniEdit(std::string_view file, const std::function<bool(std::string& text)>& edit) {
    const std::lock_guard lock(iniMutex);
    if (std::string* text = DraftOf(file)) {
        edit(*text);
        return true;
    }
    const std::optional<Bytes> bytes = FileReadAll(file);
    // Only a missing file counts as empty. Writing over one that cannot be read would erase its settings.
    if (!bytes && PlatformGetLastError() != kErrorFileNotFound) {
        return false;
    }
    std::string text(bytes ? AsText(*bytes) : "");
    return !edit(text) || FileReplace(file, AsBytes(text));
}

bool IniWriteTogether(std::string_view file, const std::function<void()>& writes) {
    return IniEdit(file, [&](std::string& text) {
        const std::string before = text;
        // A nested call for the same file works on the outer draft's text and leaves the disk to
        // the outer call. The old draft must be back before IniEdit returns, since `text` may be
        // its local variable.
        const Draft outer = std::exchange(draft, {file, &text});
        writes();
        draft = outer;
        return text != before;
    });
}

}  // namespace vantral
