// What the file functions ask of the layers above.
#pragma once

#include <string>
#include <string_view>

#include "core/platform/upcall.h"

namespace vantral {

struct TextFileListener {
    virtual ~TextFileListener() = default;
    // What the game is to read in place of a short ".txt" file, or an empty text for the file itself.
    virtual std::string RewriteText(std::string_view /*path*/, std::string_view /*content*/) { return {}; }
};
inline Upcall<TextFileListener> textFileListener;

}  // namespace vantral
