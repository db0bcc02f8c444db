/*
 * Translates Winsock's socket options and ioctl commands into the host's. SockSetOption finds the
 * row for the level and name, and SetHostOption reshapes the value where the two sides store it
 * differently. SockIoctl knows two commands, one for blocking mode and one for the number of bytes
 * waiting. An unknown option or command sets a Winsock error and leaves the socket alone.
 */
#include "core/win32/net/socket_options.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include "core/platform/windows_abi.h"
#include "core/win32/net/socket_errors.h"

namespace vantral {
namespace {

// The protocols' own levels have the same numbers on both sides.
constexpr int kWinsockSocketLevel = 0xFFFF;

constexpr uint32_t kSetNonBlocking = 0x8004667E;
constexpr uint32_t kBytesToRead = 0x4004667F;

struct OptionRow {
    int hostLevel;
    int winsockName;
    int hostName;
};

// A number means something only together with its level: 4 is address reuse for a socket but the
// time to live for IP. The search therefore compares both.
constexpr OptionRow optionTable[] = {
    {SOL_SOCKET, 0x4, SO_REUSEADDR},      {SOL_SOCKET, 0x8, SO_KEEPALIVE},
    {SOL_SOCKET, 0x10, SO_DONTROUTE},     {SOL_SOCKET, 0x20, SO_BROADCAST},
    {SOL_SOCKET, 0x80, SO_LINGER},        {SOL_SOCKET, 0x100, SO_OOBINLINE},
    {SOL_SOCKET, 0x1001, SO_SNDBUF},      {SOL_SOCKET, 0x1002, SO_RCVBUF},
    {IPPROTO_TCP, 1, TCP_NODELAY},        {IPPROTO_IP, 4, IP_TTL},
    {IPPROTO_IP, 9, IP_MULTICAST_IF},     {IPPROTO_IP, 10, IP_MULTICAST_TTL},
    {IPPROTO_IP, 11, IP_MULTICAST_LOOP},  {IPPROTO_IP, 12, IP_ADD_MEMBERSHIP},
    {IPPROTO_IP, 13, IP_DROP_MEMBERSHIP},
};

int SetHostOption(int descriptor, const OptionRow& option, ByteSpan value) {
    const auto set = [&](const void* data, socklen_t size) {
        return SockResult(setsockopt(descriptor, option.hostLevel, option.hostName, data, size));
    };
    // IP options go over as raw bytes with the length the game gave, since some hold addresses or
    // membership records and not a number.
    if (option.hostLevel == IPPROTO_IP) {
        return set(value.data(), value.size());
    }
    ByteReader reader(value);
    const bool whole = value.size() >= sizeof(int32_t);
    if (whole && option.hostLevel == SOL_SOCKET && option.hostName == SO_LINGER) {
        // Winsock's linger has two 16-bit fields and the host's has two ints, so 1 and 5 are read
        // as halves and stored as full ints. Braces evaluate from left to right, which keeps the
        // switch before the time.
        const linger widened{reader.U16(), reader.U16()};
        return set(&widened, sizeof widened);
    }
    // Windows accepts a switch in a single byte.
    const int32_t number = whole ? reader.I32() : reader.U8();
    // The host gets four bytes even when the game gave one.
    return set(&number, sizeof number);
}

}  // namespace

int SockSetOption(int descriptor, int level, int name, ByteSpan value) {
    for (const OptionRow& option : optionTable) {
        // Only the socket level needs translating, so 0xFFFF with 0x1002 finds SO_RCVBUF.
        const int winsockLevel = option.hostLevel == SOL_SOCKET ? kWinsockSocketLevel : option.hostLevel;
        if (level == winsockLevel && name == option.winsockName) {
            return SetHostOption(descriptor, option, value);
        }
    }
    return SockFail(WinsockError::kUnknownOption);
}

int SockIoctl(int descriptor, uint32_t command, uint32_t* argument) {
    if (command == kSetNonBlocking) {
        // A null argument counts as zero and makes the socket blocking.
        const int nonBlocking = argument != nullptr && *argument != 0;
        return SockResult(ioctl(descriptor, FIONBIO, &nonBlocking));
    }
    if (command != kBytesToRead) {
        return SockFail(WinsockError::kOperationNotSupported);
    }
    int count = 0;
    const int result = SockResult(ioctl(descriptor, FIONREAD, &count));
    // The count is stored only after success, so a failure leaves the game's variable as it was.
    if (result == 0) {
        StoreIfAsked(argument, count);
    }
    return result;
}

}  // namespace vantral
