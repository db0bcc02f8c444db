// What the game does with files by name: listing, deleting and copying them, folders, and path names.
#pragma once

namespace vantral {

void RegisterFolderApis();

}  // namespace vantral
