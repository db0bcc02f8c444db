/*
 * Turns failures of host socket calls into Winsock errors, one per thread. SockResult passes a
 * success on, or looks errno up in the table and ends in SockFail, which stores the error for
 * SockLastError to read. SockResult has to follow the host call directly, before anything else can
 * change errno.
 */
#include "core/win32/net/socket_errors.h"

#include <cerrno>

namespace vantral {
namespace {

struct ErrorRow {
    int host;
    WinsockError winsock;
};

// Searched from the top by the host's number. Several host errors may share one Winsock error, as
// EBADF and ENOTSOCK do. On Linux EWOULDBLOCK equals EAGAIN and needs no row.
constexpr ErrorRow errorTable[] = {
    {EINTR, WinsockError::kInterrupted},
    {EBADF, WinsockError::kNotASocket},
    {EAGAIN, WinsockError::kWouldBlock},
    {EACCES, WinsockError::kAccessDenied},
    {EFAULT, WinsockError::kBadAddress},
    {EMFILE, WinsockError::kTooManySockets},
    {ENOTSOCK, WinsockError::kNotASocket},
    {EDESTADDRREQ, WinsockError::kDestinationRequired},
    {EMSGSIZE, WinsockError::kMessageTooLong},
    {EPROTOTYPE, WinsockError::kWrongProtocolType},
    {ENOPROTOOPT, WinsockError::kUnknownOption},
    {EPROTONOSUPPORT, WinsockError::kProtocolNotSupported},
    {EOPNOTSUPP, WinsockError::kOperationNotSupported},
    {EAFNOSUPPORT, WinsockError::kFamilyNotSupported},
    {EADDRINUSE, WinsockError::kAddressInUse},
    {EADDRNOTAVAIL, WinsockError::kAddressNotAvailable},
    {ENETDOWN, WinsockError::kNetworkDown},
    {ENETUNREACH, WinsockError::kNetworkUnreachable},
    {ECONNABORTED, WinsockError::kConnectionAborted},
    {ECONNRESET, WinsockError::kConnectionReset},
    {ENOBUFS, WinsockError::kNoBufferSpace},
    {EISCONN, WinsockError::kAlreadyConnected},
    {ENOTCONN, WinsockError::kNotConnected},
    {ETIMEDOUT, WinsockError::kTimedOut},
    {ECONNREFUSED, WinsockError::kConnectionRefused},
    {EHOSTUNREACH, WinsockError::kHostUnreachable},
    {EALREADY, WinsockError::kAlreadyInProgress},
    // This is how Windows reports a non-blocking connect that has begun.
    {EINPROGRESS, WinsockError::kWouldBlock},
};

thread_local WinsockError wsaError = WinsockError::kNone;

}  // namespace

// Reading does not clear the error, so asking twice gives the same answer.
WinsockError SockLastError() { return wsaError; }

int SockFail(WinsockError error) {
    wsaError = error;
    return kSocketError;
}

int SockResult(int hostResult) {
    // Zero is not the only success, as a host call may give a byte count or a descriptor. So 512
    // passes through, while -1 with ECONNREFUSED stores 10061 and gives -1.
    if (hostResult >= 0) {
        return hostResult;
    }
    for (const ErrorRow& row : errorTable) {
        if (row.host == errno) {
            return SockFail(row.winsock);
        }
    }
    // An errno without a row ends here, EINVAL among them.
    return SockFail(WinsockError::kInvalidArgument);
}

}  // namespace vantral
