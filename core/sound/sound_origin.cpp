/*
 * Remembers what is known of a sound file under a hash of its first bytes, so that it can be found
 * again from the samples alone. Names and rumble classes have maps and key lengths of their own,
 * and one mutex guards both maps. A sound of 200 bytes can have a name but no rumble, which needs
 * 256.
 */
#include "core/sound/sound_origin.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "common/text.h"
#include "core/sound/sound_log.h"

namespace vantral {
namespace {

constexpr size_t kNameKeyBytes = 64;
constexpr size_t kRumbleKeyBytes = 256;

std::mutex originMutex;
std::map<uint64_t, std::string> soundNameMap;
std::map<uint64_t, RumbleClass> rumbleMap;

// A sound that is too short, or begins with silence, cannot be told from others.
std::optional<uint64_t> KeyOf(ByteSpan data, size_t keyBytes) {
    if (data.size() < keyBytes) {
        return std::nullopt;
    }
    const ByteSpan start = data.first(keyBytes);
    // Silence need not be zero, so a start made of one repeated byte is refused whatever that byte
    // is.
    if (std::ranges::all_of(start, [&](uint8_t byte) { return byte == start.front(); })) {
        return std::nullopt;
    }
    return SoundDataHash(start);
}

template <typename Value>
Value Lookup(const std::map<uint64_t, Value>& map, std::optional<uint64_t> key) {
    const std::lock_guard lock(originMutex);
    const auto found = key ? map.find(*key) : map.end();
    // Without a key or an entry this is an empty name, or kNone for a class.
    return found != map.end() ? found->second : Value{};
}

}  // namespace

uint64_t SoundDataHash(ByteSpan data) {
    // FNV-1a, with a basis of its own.
    constexpr uint64_t kBasis = 0x14650FB0739D0383;
    constexpr uint64_t kPrime = 0x100000001B3;
    uint64_t hash = kBasis;
    for (const uint8_t byte : data) {
        hash = (hash ^ byte) * kPrime;
    }
    return hash;
}

void SoundNameRemember(ByteSpan data, std::string_view path) {
    if (!SoundLogEnabled()) {
        return;
    }
    if (const auto key = KeyOf(data, kNameKeyBytes)) {
        const std::lock_guard lock(originMutex);
        soundNameMap[*key] = FileNameOf(path);
    }
}

std::string SoundNameLookup(ByteSpan data) { return Lookup(soundNameMap, KeyOf(data, kNameKeyBytes)); }

void SoundRumbleRemember(ByteSpan data, RumbleClass rumbleClass) {
    const auto key = KeyOf(data, kRumbleKeyBytes);
    if (!key || rumbleClass == RumbleClass::kNone) {
        return;
    }
    const std::lock_guard lock(originMutex);
    // Finds the entry or creates it with this class. If a gunshot and an explosion share a key,
    // the second turns it into kNone; a later gunshot differs from kNone and leaves it so.
    RumbleClass& known = rumbleMap.try_emplace(*key, rumbleClass).first->second;
    if (known != rumbleClass) {
        known = RumbleClass::kNone;
    }
}

RumbleClass SoundRumbleLookup(ByteSpan data) { return Lookup(rumbleMap, KeyOf(data, kRumbleKeyBytes)); }

}  // namespace vantral
