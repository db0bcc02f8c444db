/*
 * Makes an installation by running the setup on a source folder put together for the test, changes
 * its settings, and runs the game from it. The tests follow a running game through two files, its
 * log and its report, which RunningGame polls until a condition holds, the game ends or the time
 * is up. Starting a game deletes both files, so what a test wants from one run must be read before
 * the next. When a RunningGame is destroyed, it adds checks that apply whatever the test was
 * about.
 */
#include "tests/system/harness/installation.h"

#include <iomanip>
#include <regex>
#include <sstream>

#include "common/text.h"

namespace vantral {
namespace {

constexpr size_t kShownOnFailure = 3000;

std::string Tail(const std::string& text) {
    // Of 5000 characters the last 3000 are kept, from 2000 on; a text of 1200 is kept whole.
    return text.substr(text.size() - std::min(text.size(), kShownOnFailure));
}

// The words of its Exec line. A scratch folder's name needs no escapes.
std::vector<std::string> LauncherCommand(const fs::path& launcher) {
    const std::string text = Slurp(launcher);
    // The line break in front keeps a TryExec line from being taken for this one.
    const size_t start = text.find("\nExec=") + std::strlen("\nExec=");
    std::istringstream line(text.substr(start, text.find('\n', start) - start));
    std::vector<std::string> command;
    // std::quoted reads a quoted path with blanks as one word, and a bare word up to the next
    // blank.
    for (std::string word; line >> std::quoted(word);) {
        command.push_back(word);
    }
    return command;
}

std::vector<std::string> PrepareRun(const Installation& installation, const RunOptions& options) {
    // A wait must not be satisfied by what an earlier run wrote.
    fs::remove(installation / "VantralCore.log");
    fs::remove(installation / "report.txt");

    std::vector<std::string> command = {SourcePath("scripts/run32")};
    if (options.realKernel) {
        // An option for the script itself, so it stands before the game's command.
        command.emplace_back("--kernel");
    }
    if (options.launcher.empty()) {
        command.push_back(installation / "Vantral");
    } else {
        std::ranges::copy(LauncherCommand(installation / options.launcher), std::back_inserter(command));
    }
    if (installation.MissionPack() && options.missionPack) {
        command.emplace_back("-missionpack");
    }
    command.insert(command.end(), options.arguments.begin(), options.arguments.end());
    return command;
}

Environment GameEnvironment(const RunOptions& options) {
    Environment environment = options.environment;
    // insert leaves existing entries alone, so what a test sets in its options wins over these
    // defaults.
    environment.insert({
        {"DISPLAY", options.display != nullptr ? std::optional(options.display->Name()) : std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"XDG_RUNTIME_DIR", std::nullopt},
        {"SDL_AUDIO_DRIVER", "dummy"},
        // Compiling the shaders is the slowest part of an emulated start.
        {"MESA_SHADER_CACHE_DIR", BuildPath("shader-cache")},
    });
    if (!options.draws) {
        // Mesa then skips the rendering, for tests that do not look at the picture. Being
        // assigned, it replaces a value from the options.
        environment["GALLIUM_NOOP"] = "1";
    }
    return environment;
}

// The first group reaches from the section's head to the key's line, and the second is the value.
std::regex KeyPattern(std::string_view section, std::string_view key) {
    // The lookahead stops at the next line that begins with a bracket, so the same key in a later
    // section is not found. In "[Debug]\r\nLogLevel=1" the groups are "[Debug]\r\n" and "1".
    // Section and key enter the pattern unescaped and must not hold characters with a meaning
    // there.
    return std::regex(
        "(\\[" + std::string(section) + "\\].*(?:\r?\n(?!\\[).*)*?\r?\n)" + std::string(key) + "=(.*)",
        std::regex::icase);
}

}  // namespace

std::string VariantName(const testing::TestParamInfo<Variant>& test) {
    // Indexed by the enumerator's value, so the names must stand in the order of Variant.
    constexpr const char* kNames[] = {"RainbowSix", "EagleWatch", "EagleWatchGerman"};
    return kNames[static_cast<int>(test.param)];
}

// PrepareRun is evaluated as an argument of process_, so the old files are gone before the new
// process can write its own.
RunningGame::RunningGame(const Installation& installation, const RunOptions& options)
    : installation_(installation),
      mayRunOriginalCode_(options.mayRunOriginalCode),
      process_(PrepareRun(installation, options), GameEnvironment(options)) {}

// Turns the guest's own FAILED lines into failures of the test. The files are read as they stand
// at this moment, so a test that needs the whole run checked calls Wait first.
RunningGame::~RunningGame() {
    const std::string report = installation_.Report();
    for (const std::string_view line : Split(report, "\n")) {
        EXPECT_FALSE(line.starts_with("FAILED")) << line;
    }
    const std::string log = installation_.Log();
    EXPECT_TRUE(mayRunOriginalCode_ || !Contains(log, "first call into original code"));
    if (testing::Test::HasFailure()) {
        std::printf("--- The log ends:\n%s--- The output ends:\n%s", Tail(log).c_str(),
                    Tail(process_.Output()).c_str());
    }
}

testing::AssertionResult RunningGame::WaitFor(const std::function<bool()>& condition) {
    bool met = false;
    const bool inTime = WaitUntil(
        [&] {
            // Asked before the condition. The other way round, a game that wrote the awaited line
            // and ended between the two questions would count as a failure.
            const bool ended = !process_.Running();
            met = condition();
            return met || ended;
        },
        std::chrono::minutes(5));
    if (met) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << (inTime ? "the game ended with " + std::to_string(Wait()) : "timed out");
}

testing::AssertionResult RunningGame::WaitForLog(std::string_view text, int times) {
    return WaitFor([&] { return CountOccurrences(installation_.Log(), text) >= times; });
}

testing::AssertionResult RunningGame::WaitForReport(std::string_view text, int times) {
    return WaitFor([&] { return CountOccurrences(installation_.Report(), text) >= times; })
           << "; the report ends:\n"
           << Tail(installation_.Report());
}

Installation::Installation(std::string_view guest, Variant variant,
                           const std::function<void(const fs::path&)>& prepareSource)
    : variant_(variant) {
    const fs::path source = scratch_ / "source";
    MakeSourceFolders(source, guest, variant);
    if (prepareSource) {
        // Runs before the setup, so a test can change what the setup is going to find.
        prepareSource(source / "RainbowSix");
    }
    std::vector<std::string> command = {BuildPath("dist/vantral_setup"), "--source", source / "RainbowSix",
                                        "--dest", Folder()};
    if (MissionPack()) {
        command.insert(command.end(), {"--eaglewatch", source / "EagleWatch", "--language",
                                       variant == Variant::kEagleWatchGerman ? "german" : "english"});
    }
    // XDG_DATA_HOME would take precedence over the folder below HOME, so it gets no value.
    const FinishedProcess setup = RunProcess(command, {{"HOME", Home()}, {"XDG_DATA_HOME", std::nullopt}});
    setupOutput_ = setup.output;
    if (setup.exitCode != 0) {
        throw std::runtime_error("The setup failed:\n" + setup.output);
    }
    // From here on the game has to manage with what the setup copied.
    fs::remove_all(source);
}

void Installation::Set(std::string_view section, std::string_view key, std::string_view value) const {
    std::string text = Slurp(*this / "Vantral.ini");
    if (text.empty()) {
        // A file without a version would be migrated, which resets keys.
        text = "[Vantral]\r\nSettingsVersion=19\r\n";
    }
    const std::string head = "[" + std::string(section) + "]";
    if (!Contains(text, head)) {
        // Gives the insertion below a head to find.
        text += head + "\r\n";
    }
    if (std::smatch match; std::regex_search(text, match, KeyPattern(section, key))) {
        // Only the second group is replaced, so the key's spelling and the line's ending stay as
        // they were.
        text.replace(match.position(2), match.length(2), value);
    } else {
        // Goes in right behind the bracket and brings its own line break: "[Debug]\r\n" becomes
        // "[Debug]\r\nLogLevel=2\r\n".
        text.insert(text.find(head) + head.size(), "\r\n" + std::string(key) + "=" + std::string(value));
    }
    Spill(*this / "Vantral.ini", text);
}

std::string Installation::Setting(std::string_view section, std::string_view key) const {
    const std::string text = Slurp(*this / "Vantral.ini");
    std::smatch match;
    // An absent key and an empty value both give an empty string.
    return std::regex_search(text, match, KeyPattern(section, key)) ? match.str(2) : "";
}

void Installation::UsePlainGraphics() const {
    Set("Display", "MSAA", "0");
    Set("Display", "AnisotropicFiltering", "0");
}

void MakeSourceFolders(const fs::path& folder, std::string_view guest, Variant variant) {
    const fs::path files = BuildPath(guest == kStandIn ? "standin" : "guests/skeleton");
    const bool withEagleWatch = variant != Variant::kRainbowSix;
    fs::create_directories(folder);
    fs::copy(files / "RainbowSix", folder / "RainbowSix", fs::copy_options::recursive);
    if (withEagleWatch) {
        fs::copy(files / "EagleWatch", folder / "EagleWatch", fs::copy_options::recursive);
    }
    if (guest == kStandIn) {
        return;
    }
    const fs::path executables = BuildPath("guests") / guest;
    fs::copy(executables / "RainbowSix.exe", folder / "RainbowSix");
    if (withEagleWatch) {
        const char* name = variant == Variant::kEagleWatchGerman ? "EagleWatchGerman.exe" : "EagleWatch.exe";
        // The English and the German program are both installed under this one name. Such a copy
        // fails if the file exists, so the skeleton must not contain it.
        fs::copy(executables / name, folder / "EagleWatch/RainbowSixMP.exe");
    }
}

int CountOccurrences(std::string_view text, std::string_view piece) {
    int count = 0;
    for (size_t at = text.find(piece); at != std::string_view::npos;
         at = text.find(piece, at + piece.size())) {
        // The search resumes behind each find, so "aa" counts twice in "aaaa". An empty piece
        // would never move it on and must not be passed.
        ++count;
    }
    return count;
}

}  // namespace vantral
