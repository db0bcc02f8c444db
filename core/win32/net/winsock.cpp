/*
 * Serves the game's WSOCK32.dll calls with the host's own sockets. Handlers that take a socket
 * first check that the game opened it, then call the host and let SockResult turn the outcome into
 * Winsock's. The set of the game's sockets, guarded by a mutex, is the state they share: creating
 * and accepting add to it, and closing takes away. Options, controls, name lookups and the last
 * error are passed on to helpers declared elsewhere.
 */
#include "core/win32/net/winsock.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <set>

#include "core/game/api_table.h"
#include "core/platform/log.h"
#include "core/platform/windows_abi.h"
#include "core/win32/net/host_lookup.h"
#include "core/win32/net/socket_errors.h"
#include "core/win32/net/socket_options.h"

namespace vantral {
namespace {

// The major version is in the low byte and the minor one in the high byte, so 0x0202 reads as 2.2.
constexpr uint16_t kWinsock11 = 0x0101;
constexpr uint16_t kWinsock22 = 0x0202;

// The two flags that mean the same on both sides. So do socket addresses, families and types.
constexpr int kSharedFlags = MSG_OOB | MSG_PEEK;

// Windows' WSADATA.
struct WinsockData {
    uint16_t version = 0;
    uint16_t highestVersion = kWinsock22;
    char description[257] = "Vantral sockets";
    char systemStatus[129] = "Running";
    uint16_t mostSockets = 0x7FFF;
    uint16_t longestDatagram = 0xFFBB;
    uint16_t padding = 0;
    char* vendorInformation = nullptr;
};
// The fields before mostSockets take 2 + 2 + 257 + 129 = 390 bytes. Three 16-bit fields then put
// the pointer at 396, and the total of 400 holds only where a pointer has four bytes.
static_assert(offsetof(WinsockData, mostSockets) == 390 && sizeof(WinsockData) == 400);

// Any other descriptor is Vantral's own, such as the log or the connection to the display.
std::mutex socketsMutex;
std::set<int> gameSockets;

// A failed call adds nothing to the set. The host's result goes back as it came, so success yields
// the descriptor itself.
int AdoptSocket(int hostResult) {
    if (SockResult(hostResult) != kSocketError) {
        const std::lock_guard lock(socketsMutex);
        gameSockets.insert(hostResult);
    }
    return hostResult;
}

// The descriptor, or for a value that is none of the game's sockets one that the host refuses in the same
// way.
int Checked(int socket) {
    // The lock covers the lookup alone. Held through the host's call, it would let one blocking
    // receive stop the other threads' sockets.
    const std::lock_guard lock(socketsMutex);
    return gameSockets.contains(socket) ? socket : -1;
}

// A negative length becomes 0. Converted directly, -1 would turn into the largest size there is.
size_t SizeOf(int length) { return std::max(length, 0); }

int GAME_API SockStartup(uint16_t version, WinsockData* data) {
    LogPrintf("game: networking started (Winsock %d.%d)", version & 0xFF, version >> 8);
    // A request for 2.2 (0x0202) is answered with 1.1 (0x0101), while highestVersion keeps its
    // 2.2.
    StoreIfAsked(data, WinsockData{.version = std::min(version, kWinsock11)});
    return 0;
}

// Startup reserves nothing, so nothing is given back. Sockets still open stay open and stay in the
// set.
int GAME_API SockCleanup() { return 0; }

WinsockError GAME_API SockGetLastError() { return SockLastError(); }

int GAME_API SockSocket(int family, int type, int protocol) {
    // The close-on-exec flag keeps the socket from being inherited by a program that this process
    // starts.
    return AdoptSocket(socket(family, type | SOCK_CLOEXEC, protocol));
}

int GAME_API SockClose(int socket) {
    std::unique_lock lock(socketsMutex);
    // The number leaves the set before the host closes it. In the other order the host could give
    // the same number to another thread's new socket, and this erase would then disown that one. A
    // second close of the same socket finds nothing and fails here.
    if (gameSockets.erase(socket) == 0) {
        return SockFail(WinsockError::kNotASocket);
    }
    lock.unlock();
    return SockResult(close(socket));
}

int GAME_API SockBind(int socket, const sockaddr* address, socklen_t length) {
    return SockResult(bind(Checked(socket), address, length));
}

int GAME_API SockListen(int socket, int backlog) { return SockResult(listen(Checked(socket), backlog)); }

// In Windows a connection inherits its listener's mode, and the game has no select to ask before it reads.
int GAME_API SockAccept(int socket, sockaddr* address, socklen_t* length) {
    const int listener = Checked(socket);
    // The host's accept does not pass on the non-blocking mode, so it is read from the listener
    // and requested for the new socket. For an unknown socket fcntl yields -1, which looks
    // non-blocking, but accept4 then refuses the descriptor anyway.
    const int mode = (fcntl(listener, F_GETFL) & O_NONBLOCK) != 0 ? SOCK_NONBLOCK : 0;
    return AdoptSocket(accept4(listener, length != nullptr ? address : nullptr, length, mode));
}

int GAME_API SockConnect(int socket, const sockaddr* address, socklen_t length) {
    return SockResult(connect(Checked(socket), address, length));
}

int GAME_API SockSendTo(int socket, const void* data, int size, int flags, const sockaddr* address,
                        socklen_t length) {
    // Without MSG_NOSIGNAL, sending on a stream whose other end is gone would raise SIGPIPE, which
    // by default ends the process. With it the call just fails. Flags other than the two shared
    // ones are dropped.
    const int hostFlags = (flags & kSharedFlags) | MSG_NOSIGNAL;
    return SockResult(sendto(Checked(socket), data, SizeOf(size), hostFlags, address, length));
}

int GAME_API SockRecvFrom(int socket, void* buffer, int size, int flags, sockaddr* address,
                          socklen_t* length) {
    // The address is passed only along with a length, because the host needs to know how much room
    // it has.
    return SockResult(recvfrom(Checked(socket), buffer, SizeOf(size), flags & kSharedFlags,
                               length != nullptr ? address : nullptr, length));
}

int GAME_API SockSend(int socket, const void* data, int size, int flags) {
    return SockSendTo(socket, data, size, flags, nullptr, 0);
}

int GAME_API SockRecv(int socket, void* buffer, int size, int flags) {
    return SockRecvFrom(socket, buffer, size, flags, nullptr, nullptr);
}

int GAME_API SockSetSockOpt(int socket, int level, int name, const uint8_t* value, int length) {
    // A null value becomes an empty span whatever length came with it, so no span claims bytes
    // behind a null pointer.
    return SockSetOption(Checked(socket), level, name, {value, value != nullptr ? SizeOf(length) : 0});
}

int GAME_API SockIoctlSocket(int socket, uint32_t command, uint32_t* argument) {
    return SockIoctl(Checked(socket), command, argument);
}

int GAME_API SockPeerName(int socket, sockaddr* address, socklen_t* length) {
    return SockResult(getpeername(Checked(socket), address, length));
}

int GAME_API SockName(int socket, sockaddr* address, socklen_t* length) {
    return SockResult(getsockname(Checked(socket), address, length));
}

int GAME_API SockHostName(char* buffer, int size) { return SockResult(gethostname(buffer, SizeOf(size))); }

HostEntry* GAME_API SockGetHostByName(const char* name) { return SockHostByName(name); }

HostEntry* GAME_API SockGetHostByAddr(const void* address, int length, int type) {
    return SockHostByAddr(address, length, type);
}

// Null gets the same answer as a text that inet_addr cannot read.
uint32_t GAME_API SockInetAddr(const char* text) { return text != nullptr ? inet_addr(text) : INADDR_NONE; }

// The text lies in a buffer of the C library. A later call overwrites it, and the caller must not
// free it.
char* GAME_API SockInetNtoa(uint32_t address) { return inet_ntoa(in_addr{address}); }

// Swapping two bytes is its own inverse, so one handler serves both directions, ordinals 9 and 15.
// Only the low half counts: on a little-endian host 0x12345678 gives 0x7856.
uint32_t GAME_API SockSwapBytes(uint32_t value) { return htons(static_cast<uint16_t>(value)); }

}  // namespace

void RegisterWsock32Apis() {
    const struct {
        // The number alone ties a call to its handler, so a wrong one would run a handler with
        // different parameters.
        uint16_t ordinal;
        ApiHandler handler;
    } functions[] = {
        {1, SockAccept},      {2, SockBind},           {3, SockClose},          {4, SockConnect},
        {5, SockPeerName},    {6, SockName},           {9, SockSwapBytes},      {10, SockInetAddr},
        {11, SockInetNtoa},   {12, SockIoctlSocket},   {13, SockListen},        {15, SockSwapBytes},
        {16, SockRecv},       {17, SockRecvFrom},      {19, SockSend},          {20, SockSendTo},
        {21, SockSetSockOpt}, {23, SockSocket},        {51, SockGetHostByAddr}, {52, SockGetHostByName},
        {57, SockHostName},   {111, SockGetLastError}, {115, SockStartup},      {116, SockCleanup},
    };
    for (const auto& function : functions) {
        RegisterApiOrdinal("WSOCK32.dll", function.ordinal, function.handler);
    }
}

}  // namespace vantral
