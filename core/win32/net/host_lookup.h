// Looks hosts up by name or address, and gives the answer in Winsock's record.
#pragma once

#include <cstdint>

namespace vantral {

// Windows' HOSTENT, whose two numbers are shorter than the host's.
struct HostEntry {
    char* name;
    char** aliases;
    int16_t addressType;
    int16_t addressLength;
    char** addresses;
};
static_assert(sizeof(HostEntry) == 16);

// The record belongs to the calling thread, until it asks again. Null sets the Winsock error.
HostEntry* SockHostByName(const char* name);
HostEntry* SockHostByAddr(const void* address, int length, int type);

}  // namespace vantral
