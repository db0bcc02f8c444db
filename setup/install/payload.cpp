/*
 * Finds the payload and puts it into the installation. FindPayloadFolder picks the folder, and the
 * two writing functions treat an empty folder name as a damaged setup.
 */
#include "setup/install/payload.h"

#include "setup/files/files.h"
#include "setup/files/paths.h"

namespace vantral {
namespace {

constexpr const char* kCoreName = "Vantral";

// Tried in this order, relative to the given exe folder; the empty one is that folder itself.
constexpr const char* payloadCandidates[] = {"../share/vantral/", "runtime/", ""};

// The number after .so is the library's ABI version, so another major version of FFmpeg needs
// other names here.
constexpr const char* ffmpegLibraries[] = {
    "libavutil.so.59", "libswresample.so.5", "libswscale.so.8", "libavcodec.so.61", "libavformat.so.61",
};

}  // namespace

std::string FindPayloadFolder(const std::string& exeFolder) {
    for (const char* candidate : payloadCandidates) {
        if (PathIsFile(exeFolder + candidate + kCoreName)) {
            return exeFolder + candidate;
        }
    }
    return {};
}

bool WriteCoreProgram(const std::string& payloadFolder, const std::string& destination, ByteSpan gameData,
                      SetupHooks& hooks) {
    // With an empty folder the path would shrink to the bare file name and be looked for in the
    // current folder.
    auto program = payloadFolder.empty() ? std::nullopt : ReadWholeFile(payloadFolder + kCoreName);
    if (!program) {
        return hooks.Fail(std::string(kCoreMissingText));
    }
    program->insert(program->end(), gameData.begin(), gameData.end());

    // A full disk must not leave half a program in the place of a working one.
    const std::string path = destination + kCoreName;
    const std::string temporary = path + ".writing";
    // If writing or renaming fails, the temporary file is removed and the program already at path
    // is left as it was.
    if (!WriteWholeFile(temporary, *program) || !RenamePath(temporary, path)) {
        UnlinkPath(temporary);
        return hooks.Fail("Could not write " + path + " (is Vantral running?)");
    }
    MakeExecutable(path);
    return true;
}

bool WriteFfmpegLibraries(const std::string& payloadFolder, const std::string& destination,
                          SetupHooks& hooks) {
    // A failure part way leaves the libraries copied so far in the destination.
    for (const char* name : ffmpegLibraries) {
        if (payloadFolder.empty() || !PathIsFile(payloadFolder + name)) {
            return hooks.Fail("This setup program is damaged (FFmpeg is missing from it).");
        }
        if (!CopyFileKeepTime(payloadFolder + name, destination + name)) {
            return hooks.Fail("Could not write " + destination + name);
        }
        MakeExecutable(destination + name);
    }
    hooks.Info("  FFmpeg film decoder written (avcodec, avformat, avutil, swscale, swresample).");
    return true;
}

}  // namespace vantral
