/*
 * Looks hosts up with the host's reentrant resolver and copies the answer into Winsock's layout.
 * LookUp runs either resolver function and enlarges its scratch buffer until the answer fits.
 * SockCopyHostent then has to copy the parts out, because that buffer is gone when LookUp returns.
 */
#include "core/win32/net/host_lookup.h"

#include <netdb.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/win32/kernel/conventions.h"
#include "core/win32/net/socket_errors.h"

namespace vantral {
namespace {

constexpr size_t kMostAddresses = 16;
// An IPv6 address takes 16 bytes, an IPv4 address 4.
constexpr int kLongestAddress = 16;
constexpr size_t kFirstScratchSize = 1024;

// Holds everything that the entry points to, so the pointers last as long as the block. The extra
// place in addressList keeps a null after 16 addresses, and the single alias stays null, which
// makes an empty list.
struct HostAnswer {
    HostEntry entry;
    char name[256];
    char* aliases[1];
    char addresses[kMostAddresses][kLongestAddress];
    char* addressList[kMostAddresses + 1];
};

HostEntry* SockCopyHostent(const hostent& host) {
    thread_local HostAnswer answer;
    // Clearing supplies the nulls that end both lists, and removes what a longer earlier answer
    // left behind.
    answer = {};
    CopyTextCut(host.h_name != nullptr ? host.h_name : "", answer.name, sizeof answer.name);
    for (size_t index = 0; index < kMostAddresses && host.h_addr_list[index] != nullptr; ++index) {
        std::copy_n(host.h_addr_list[index], std::min(host.h_length, kLongestAddress),
                    answer.addresses[index]);
        answer.addressList[index] = answer.addresses[index];
    }
    answer.entry = {answer.name, answer.aliases, static_cast<int16_t>(host.h_addrtype),
                    static_cast<int16_t>(host.h_length), answer.addressList};
    return &answer.entry;
}

// Calls one of the host's reentrant functions with the question, and with as much room as it asks for.
template <typename Function, typename... Question>
HostEntry* LookUp(Function function, const void* subject, Question... question) {
    hostent host{};
    hostent* found = nullptr;
    int reason = 0;
    std::vector<char> scratch(kFirstScratchSize);
    // A null subject skips the call, leaves found null and so ends as host not found. ERANGE means
    // too little room, so the scratch grows from 1024 bytes to 2048, then 4096, and so on. Another
    // result ends the loop, and found alone then decides.
    while (subject != nullptr && function(static_cast<const char*>(subject), question..., &host,
                                          scratch.data(), scratch.size(), &found, &reason) == ERANGE) {
        scratch.resize(scratch.size() * 2);
    }
    if (found == nullptr) {
        SockFail(WinsockError::kHostNotFound);
        return nullptr;
    }
    return SockCopyHostent(*found);
}

}  // namespace

HostEntry* SockHostByName(const char* name) { return LookUp(gethostbyname_r, name); }

HostEntry* SockHostByAddr(const void* address, int length, int type) {
    return LookUp(gethostbyaddr_r, address, static_cast<socklen_t>(length), type);
}

}  // namespace vantral
