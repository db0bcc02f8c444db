/*
 * Checks how registry values become settings text and back, and how the ADVAPI32 calls behave on
 * top of that. The StoredValue tests call encoder and decoder directly with one base folder. The
 * Registry tests work in a scratch game folder and prepare Vantral.ini before they register the
 * APIs.
 */
#include "core/win32/registry/registry.h"

#include <gmock/gmock.h>

#include "core/platform/errors.h"
#include "core/platform/ini.h"
#include "core/platform/settings.h"
#include "core/win32/registry/stored_value.h"
#include "tests/core/win32/call_api.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using namespace std::string_view_literals;
using enum RegistryType;

constexpr std::string_view kBase = "Z:\\games\\r6";

// Data that does not fit its type falls back: three bytes under kNumber are stored as text. A line
// break forces hex, with the terminating zero added, so a, CR, b gives 610d6200. A path is
// shortened only at a folder boundary, which is why r66 stays whole.
TEST(StoredValue, IsEncodedByItsTypeAndName) {
    const struct {
        const char* name;
        RegistryType type;
        std::optional<std::string_view> data;
        const char* stored;
    } cases[] = {
        {"A", kNumber, "\0\0\0\0"sv, "dword:0"},
        {"A", kNumber, "12\0"sv, "12"},
        {"A", kText, std::nullopt, "hex:"},
        {"A", RegistryType{7}, "a\0b"sv, "hex:610062"},
        {"A", kExpandableText, "a\rb", "hex:610d6200"},
        {"CDPath", kText, "z:\\GAMES\\r6", "."},
        {"CDPath", kText, "Z:\\games\\r6\\data", ".\\data"},
        {"CDPath", kText, "Z:\\games\\r66", "Z:\\games\\r66"},
        {"CDpath", kText, "Z:\\games\\r6", "Z:\\games\\r6"},
        {"Path", kText, "Z:\\games\\r6", "Z:\\games\\r6"},
    };
    for (const auto& each : cases) {
        const auto data = each.data ? std::optional(AsBytes(*each.data)) : std::nullopt;
        EXPECT_EQ(EncodeRegistryValue(each.name, each.type, data, kBase), each.stored);
    }
}

// Hex decoding stops at the first bad pair: hex:417g42 keeps 41, fails on 7g and never reaches 42.
// A dword without a readable number becomes four zero bytes.
TEST(StoredValue, IsDecodedAsFarAsItMakesSense) {
    const struct {
        const char* stored;
        RegistryType type;
        std::string_view data;
    } cases[] = {
        {"dword: -2", kNumber, "\xFE\xFF\xFF\xFF"}, {"dword:x", kNumber, "\0\0\0\0"sv},
        {"hex:00Ab1", kBinary, "\0\xAB"sv},         {"hex:417g42", kBinary, "A"},
        {".", kText, "Z:\\games\\r6\0"sv},          {"..\\x", kText, "..\\x\0"sv},
    };
    for (const auto& each : cases) {
        const RegistryValue value = DecodeRegistryValue("MapPath", each.stored, kBase);
        EXPECT_EQ(value.type, each.type) << each.stored;
        EXPECT_EQ(AsText(value.data), each.data) << each.stored;
    }
}

using Registry = GameFolderTest;

TEST_F(Registry, AMouseSpeedOfZeroIsDamagedButAVolumeOfZeroIsNot) {
    Spill(folder / "Vantral.ini", "[Game]\nVolume=0\nMouseRadiansPerPixel=0\n");
    RegisterAdvapi32Apis();
    EXPECT_EQ(IniFind(SettingsFile(), "Game", "Volume"), "0");
    EXPECT_EQ(IniFind(SettingsFile(), "Game", "MouseRadiansPerPixel"), std::nullopt);
}

TEST_F(Registry, AValueThatCannotBeSavedIsLoggedAndKeptForTheRun) {
    // A directory in the file's place makes saving fail.
    fs::create_directory(folder / "Vantral.ini");
    RegisterAdvapi32Apis();
    uint32_t key = 0;
    CallApi("ADVAPI32.dll", "RegOpenKeyExA", 0, nullptr, 0, 0, &key);
    // The size of 5 includes the terminating zero.
    EXPECT_EQ(CallApi("ADVAPI32.dll", "RegSetValueExA", key, "Name", 0, kText, "Ding", 5), kErrorSuccess);
    EXPECT_THAT(folder.Log(), testing::HasSubstr("settings: [Root] Name could not be saved"));

    char text[8] = {};
    uint32_t size = sizeof text;
    // Set as Name, asked for as name: the lookup ignores case.
    CallApi("ADVAPI32.dll", "RegQueryValueExA", key, "name", 0, 0, text, &size);
    EXPECT_STREQ(text, "Ding");
    // One set and one query; opening the key is not counted.
    EXPECT_EQ(registryReadCount + registryWriteCount, 2);
}

}  // namespace
}  // namespace vantral
