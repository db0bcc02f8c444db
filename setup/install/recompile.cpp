/*
 * Turns each game's machine code into a shared library in the destination: the exe is analysed,
 * written out as C source and compiled with TinyCC in a build folder. RecompileGames runs one
 * GameRecompiler per game, Rainbow Six first, and stops at the first failure. Within a game,
 * config_ must be set before the source is generated, and report_, which that step fills, is what
 * LeaveCodeOut works from. The caller's GameExecutable is changed only at the end, once the
 * library is in place.
 */
#include "setup/install/recompile.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "common/game_profile.h"
#include "common/text.h"
#include "recomp/recompiler.h"
#include "setup/files/files.h"
#include "setup/files/paths.h"
#include "setup/install/tinycc.h"

namespace vantral {
namespace {

struct GameTarget {
    const char* name;
    const char* library;
    // Ends the sentence that Fail builds, "so ... is not installed", so it must fit there.
    const char* notInstalled;
    size_t progressBase;
};

// One game's share of the progress bar. The analysis does not know how many passes it will need.
constexpr size_t kUnitsPerPass = 3;
// Running totals, not lengths: the analysis fills 0 to 36, generating the source 36 to 90, and the
// finished library brings 100.
constexpr size_t kUnitsAnalysed = 36;
constexpr size_t kUnitsGenerated = 90;
constexpr size_t kUnitsPerGame = 100;

constexpr GameTarget kRainbowSix = {"Rainbow Six", "Vantral-recomp-RainbowSix.so", "it", 0};
// Starts where Rainbow Six ends: 63 units into Eagle Watch are reported as 163 of 200.
constexpr GameTarget kEagleWatch = {"Eagle Watch", "Vantral-recomp-EagleWatch.so", "Eagle Watch",
                                    kUnitsPerGame};

constexpr const char* kSourceName = "rc_game.c";
constexpr const char* kOutputName = "recompiled.so";
constexpr size_t kSourceBufferSize = 1 << 20;
constexpr size_t kMaxCompilerText = 300;

class GameRecompiler {
public:
    GameRecompiler(const GameTarget& target, std::string payloadFolder, const std::string& destination,
                   size_t progressTotal, SetupHooks& hooks)
        : target_(target),
          payloadFolder_(std::move(payloadFolder)),
          buildFolder_(destination + "Vantral setup - recompiling\\"),
          library_(destination + target.library),
          progressTotal_(progressTotal),
          hooks_(hooks) {}

    bool RecompileGame(GameExecutable& game) {
        // A library left from another version of the setup must not outlive a failure.
        UnlinkPath(library_);

        std::string reason;
        const std::optional<PeImage> image = LoadPeImage(game.bytes, reason);
        if (!image) {
            return Fail(reason);
        }
        // The time stamp in the exe's header picks the profile, so an exe with a stamp that no
        // profile has is refused here.
        const GameProfile* profile = FindGameProfile(image->timeDateStamp);
        if (profile == nullptr) {
            return Fail("not a game Vantral knows");
        }
        config_ = GeneratorConfigFor(*profile);
        // Analyse is an argument and so runs to its end before BuildLibrary makes the build
        // folder.
        if (!BuildLibrary(*image, Analyse(*image))) {
            return false;
        }
        Progress(kUnitsPerGame);
        hooks_.Info(FormatToString("  %s: %u of the game's %u functions recompiled (%s).", target_.name,
                                   report_.recompiled, report_.total, target_.library));
        LeaveCodeOut(game.image);
        return true;
    }

private:
    AnalysisResult Analyse(const PeImage& image) {
        size_t passes = 0;
        return AnalyzeGame(
            image, [&](std::string_view) { Progress(std::min(++passes * kUnitsPerPass, kUnitsAnalysed)); });
    }

    bool BuildLibrary(const PeImage& image, const AnalysisResult& analysis) {
        // Stays in scope until Compile has moved the finished library out of the folder.
        const WorkFolder folder(buildFolder_);
        if (!folder.Created()) {
            return Fail("could not create " + buildFolder_);
        }
        // The compiler runs with -nostdinc and -I., so the headers have to lie in the build folder
        // beside the source.
        for (const InterfaceHeader& header : InterfaceHeaders()) {
            if (!WriteWholeFile(buildFolder_ + std::string(header.name), AsBytes(header.text))) {
                return Fail("could not write in " + buildFolder_);
            }
        }
        return WriteSource(image, analysis) && Compile();
    }

    bool WriteSource(const PeImage& image, const AnalysisResult& analysis) {
        const auto progress = [this](size_t done, size_t total) {
            // Multiplies before dividing to keep the fraction: with half of the work done, 36 + 54
            // / 2 gives 63. A total of zero stays at 36 instead of dividing by it.
            Progress(kUnitsAnalysed + (total == 0 ? 0 : done * (kUnitsGenerated - kUnitsAnalysed) / total));
        };
        // Declared before the stream, so that it is destroyed after the stream that writes through
        // it. The buffer is also set before open, since a file stream may ignore one that comes
        // later.
        std::vector<char> buffer(kSourceBufferSize);
        std::ofstream source;
        source.rdbuf()->pubsetbuf(buffer.data(), std::ssize(buffer));
        source.open(ResolveGamePath(buildFolder_ + kSourceName), std::ios::binary);
        auto report = source ? GenerateModule(image, analysis, config_, source, progress) : std::nullopt;
        // Closing writes out what is still in the buffer, so a full disk may show only now. That
        // is why the stream is tested again after this line.
        source.close();
        if (!report || !source) {
            return Fail("could not write " + buildFolder_ + kSourceName + " (is the disk full?)");
        }
        report_ = std::move(*report);
        Progress(kUnitsGenerated);
        return true;
    }

    bool Compile() {
        if (!CopyTccRuntime(payloadFolder_, buildFolder_)) {
            return Fail("this setup program is damaged (TinyCC is missing from it)");
        }
        // The file names are relative to the build folder. As -nostdlib leaves out the standard
        // libraries, TinyCC's own support library is named here explicitly.
        CompilerRun run = RunTinyCC(
            payloadFolder_, buildFolder_,
            {"-nostdinc", "-nostdlib", "-shared", "-I.", kSourceName, "libtcc1.a", "-o", kOutputName});
        if (!run.succeeded) {
            // Cuts the line breaks at the end and keeps at most 300 characters. If there is
            // nothing but line breaks, npos + 1 is 0, the text becomes empty and the short message
            // is used.
            run.output.resize(std::min(run.output.find_last_not_of("\r\n") + 1, kMaxCompilerText));
            return Fail(run.output.empty() ? "TinyCC stopped" : "TinyCC stopped: " + run.output);
        }
        const std::string built = buildFolder_ + kOutputName;
        // Only this rename puts the library under its final name, so a failed compile leaves none
        // there. Both paths lie below the destination.
        return (PathIsFile(built) && RenamePath(built, library_)) || Fail("could not write " + library_);
    }

    // Changes the image in place, and the caller later serialises that same image as the game
    // data.
    void LeaveCodeOut(GameImage& image) {
        const uint32_t codeRva = report_.codeStart - kGameBase;
        const auto code = std::ranges::find_if(image.sections, [codeRva](const GameSection& section) {
            // The first test keeps the unsigned subtraction from wrapping. A section at 0x1000
            // with 0x5000 bytes holds 0x1000 to 0x5FFF; at 0x6000 the difference equals the size
            // and fails.
            return codeRva >= section.rva && codeRva - section.rva < section.bytes.size();
        });
        // With no section around the code start, the image stays as it is and the install goes on.
        if (code == image.sections.end()) {
            return;
        }
        const LeaveOutStats stats =
            LeaveOriginalCodeOut(report_, config_, kGameBase + code->rva, code->bytes);
        hooks_.Info(FormatToString(
            "  %s: the original code left out (%u KB of its %u KB of instructions; kept: %u bytes the game "
            "reads as data, %u that Vantral checks).",
            target_.name, stats.leftOut / 1024, stats.instructionBytes / 1024, stats.keptData,
            stats.keptHooks + stats.keptPatchSites + stats.keptShortFunctions));
    }

    void Progress(size_t units) { hooks_.ReportProgress(target_.progressBase + units, progressTotal_); }

    // The reason lands in the middle of a sentence, so callers pass it without a full stop.
    bool Fail(const std::string& reason) {
        return hooks_.Fail(FormatToString(
            "%s could not be recompiled: %s. Vantral runs the game only from its recompiled code, so %s is "
            "not installed.",
            target_.name, reason.c_str(), target_.notInstalled));
    }

    GameTarget target_;
    std::string payloadFolder_;
    std::string buildFolder_;
    std::string library_;
    size_t progressTotal_;
    SetupHooks& hooks_;
    GeneratorConfig config_;
    GeneratorReport report_;
};

}  // namespace

bool RecompileGames(const std::string& payloadFolder, const std::string& destination,
                    GameExecutable& rainbowSix, std::optional<GameExecutable>& eagleWatch,
                    SetupHooks& hooks) {
    hooks.Info(FormatToString("Recompiling the game's code for this computer%s ...",
                              eagleWatch ? " (Rainbow Six, then Eagle Watch)" : ""));
    // The total covers both games from the start, so the bar does not jump back when Eagle Watch
    // begins.
    const size_t total = (eagleWatch ? 2 : 1) * kUnitsPerGame;
    const auto recompile = [&](const GameTarget& target, GameExecutable& game) {
        return GameRecompiler(target, payloadFolder, destination, total, hooks).RecompileGame(game);
    };
    // Eagle Watch is started only after Rainbow Six has succeeded, and a failure of either makes
    // the whole result false.
    return recompile(kRainbowSix, rainbowSix) && (!eagleWatch || recompile(kEagleWatch, *eagleWatch));
}

}  // namespace vantral
