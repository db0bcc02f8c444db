/*
 * Makes a fresh folder for a test and clears it away afterwards, and reads and writes whole files
 * through Descriptor.
 */
#include "tests/support/scratch_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <system_error>

#include "common/descriptor.h"

namespace vantral {

ScratchFolder::ScratchFolder() {
    // mkdtemp writes the folder's real name over the six X's, so it needs a string of our own.
    std::string pattern = fs::temp_directory_path() / "vantral-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), pattern);
    }
    path_ = fs::canonical(pattern);
}

ScratchFolder::~ScratchFolder() {
    if (testing::Test::HasFailure()) {
        std::printf("The test's files are kept in %s\n", path_.c_str());
        return;
    }
    // With an error code remove_all reports instead of throwing, and a throw from a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string Slurp(const fs::path& file) {
    return std::string(AsText(Descriptor::Open(file.c_str(), O_RDONLY).ReadToEnd().value_or(Bytes())));
}

void Spill(const fs::path& file, std::string_view content) {
    // A bare file name has an empty parent path, so it is made absolute first.
    fs::create_directories(fs::absolute(file).parent_path());
    const Descriptor output = Descriptor::Open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (!output || !output.Write(AsBytes(content))) {
        throw std::system_error(errno, std::generic_category(), file);
    }
}

}  // namespace vantral
