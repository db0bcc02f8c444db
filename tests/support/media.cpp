/*
 * Makes and decodes media by running the ffmpeg program. MakeMedia and the two decoders build
 * their command in RunFfmpeg, which throws with the program's output when it fails. Decoding goes
 * through a raw file in a scratch folder, whose bytes ValuesOf turns into numbers.
 */
#include "tests/support/media.h"

#include <stdexcept>

#include "common/text.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace vantral {
namespace {

void RunFfmpeg(std::vector<std::string> inputs, std::string_view options, const fs::path& output) {
    std::vector<std::string> command = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error"};
    // Inputs are passed whole, so their paths may hold blanks. The options are split at blanks, so
    // no single option may contain one.
    command.insert(command.end(), inputs.begin(), inputs.end());
    for (const std::string_view word : Split(options, " ")) {
        command.emplace_back(word);
    }
    command.push_back(output);
    if (const FinishedProcess ffmpeg = RunProcess(command); ffmpeg.exitCode != 0) {
        throw std::runtime_error("ffmpeg failed: " + ffmpeg.output);
    }
}

std::string Decode(const fs::path& file, std::string_view options) {
    const ScratchFolder scratch;
    // The name has no extension for ffmpeg to go by, so the options must name the format with -f.
    RunFfmpeg({"-i", file}, options, scratch / "decoded");
    return Slurp(scratch / "decoded");
}

}  // namespace

void MakeMedia(const fs::path& file, std::string_view recipe) {
    fs::create_directories(file.parent_path());
    // The recipe names its own inputs, so none are given here.
    RunFfmpeg({}, recipe, file);
}

std::vector<int16_t> DecodeSound(const fs::path& file) { return ValuesOf<int16_t>(Decode(file, "-f s16le")); }

std::vector<uint32_t> DecodePictures(const fs::path& file) {
    return ValuesOf<uint32_t>(
        Decode(file, "-fps_mode passthrough -sws_flags bilinear -f rawvideo -pix_fmt rgba"));
}

void ProvideFfmpeg(const fs::path& gameFolder) {
    for (const fs::path& file : fs::directory_iterator(BuildPath("dist/runtime"))) {
        if (file.filename().string().starts_with("lib")) {
            fs::create_symlink(file, gameFolder / file.filename());
        }
    }
}

}  // namespace vantral
