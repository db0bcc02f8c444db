/*
 * Finds the setup data and the file data inside an Inno Setup program, turns the parsed header
 * into a list of output files, and then builds each file in memory before writing it below the
 * output folder. One ChunkReader serves all the files. Problems inside travel as InnoError; only
 * the public entry point turns them into false and a reason.
 */
#include "setup/inno/installer.h"

#include <fcntl.h>
#include <zlib.h>

#include <new>

#include "common/text.h"
#include "setup/files/output_tree.h"
#include "setup/inno/chunks.h"
#include "setup/inno/container.h"
#include "setup/inno/file_list.h"
#include "setup/inno/header.h"

namespace vantral {
namespace {

// No deflate stream grows by more than this, so a size beyond it is refused before memory is taken.
constexpr uint64_t kMaxDeflateRatio = 1032;

// Inflates one zlib stream onto the end of `contents` and accepts it only if it gives exactly
// `size` bytes. After false, `contents` may hold unusable bytes, so the caller must drop it.
bool AppendInflated(ByteSpan stream, uint64_t size, Bytes& contents) {
    if (size > stream.size() * kMaxDeflateRatio) {
        return false;
    }
    // Only a size of zero gets here with an empty stream, as the check above allows no bytes out
    // of none. Zlib itself would take an empty stream for a broken one.
    if (stream.empty()) {
        return true;
    }
    // One byte of room too many tells a part that is too long, even from an expected size of zero.
    const size_t start = contents.size();
    uLongf inflated = size + 1;
    contents.resize(start + inflated);
    const int result = uncompress(&contents[start], &inflated, stream.data(), stream.size());
    contents.pop_back();
    return result == Z_OK && inflated == size;
}

// Sums the declared sizes before reading anything, so an oversized file fails early. A plain piece
// is assigned rather than appended, so it may only come first; zlib parts add to what is there.
Bytes AssembleFile(const InnoOutputFile& file, ChunkReader& chunks) {
    const std::string failure = "could not unpack " + file.name + " from the installer";
    uint64_t totalSize = 0;
    for (const InnoPiece& piece : file.pieces) {
        // Subtracting keeps the sum from wrapping: with 4,000,000,000 bytes counted, a piece of
        // 294,967,295 still passes and one byte more is refused.
        if (piece.size > UINT32_MAX - totalSize) {
            throw InnoError(failure + " (size)");
        }
        totalSize += piece.size;
    }
    Bytes contents;
    for (const InnoPiece& piece : file.pieces) {
        if (!piece.isZlibPart) {
            contents = chunks.Read(piece.data);
        } else if (!AppendInflated(chunks.Read(piece.data), piece.size, contents)) {
            throw InnoError(failure);
        }
    }
    return contents;
}

void WriteFile(const std::string& hostPath, ByteSpan contents) {
    Descriptor file = Descriptor::Open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (!file) {
        throw InnoError("could not write " + hostPath);
    }
    // Close is checked too, since some file systems report a failed write only then.
    if (!file.Write(contents) || !file.Close()) {
        throw InnoError("could not write " + hostPath + " (is the disk full?)");
    }
}

void Unpack(const std::string& path, const std::string& outputFolder, const UnpackProgress& progress) {
    const InstallerFile installer(path);
    if (!installer.IsOpen()) {
        throw InnoError("could not open " + path);
    }
    const std::optional<SetupLdrOffsets> offsets = FindSetupLdrOffsets(installer);
    if (!offsets) {
        throw InnoError("it is not an Inno Setup installer");
    }
    const std::vector<InnoOutputFile> files =
        ListOutputFiles(ParseInnoHeader(ReadSetupData(installer, offsets->setupData)));

    // The reader is given the complete list, so the list has to be ready before the first Read.
    ChunkReader chunks(installer, offsets->fileData, files);
    OutputTree output(outputFolder);
    size_t done = 0;
    for (const InnoOutputFile& file : files) {
        WriteFile(output.PlaceFile(ReplaceAll(file.name, "\\", "/")), AssembleFile(file, chunks));
        if (progress) {
            progress(++done, files.size());
        }
    }
}

}  // namespace

bool IsInnoInstaller(const std::string& path) { return FindSetupLdrOffsets(InstallerFile(path)).has_value(); }

bool UnpackInnoInstaller(const std::string& path, const std::string& outputFolder,
                         const UnpackProgress& progress, std::string& reason) {
    try {
        Unpack(path, outputFolder, progress);
        return true;
    } catch (const InnoError& error) {
        reason = error.what();
    } catch (const std::bad_alloc&) {
        // Sizes come from the installer, so memory can run out on a damaged one; that ends as an
        // ordinary failure.
        reason = kNotUnpackedText;
    }
    return false;
}

}  // namespace vantral
