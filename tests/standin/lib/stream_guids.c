// The identifiers of the multimedia streams, which none of the cross-compiler's libraries holds.
#include <windows.h>

#include <initguid.h>

#include <amstream.h>
