// Winsock's error codes. Each thread has its last one, which success leaves alone.
#pragma once

#include <cstdint>

namespace vantral {

constexpr int kSocketError = -1;

enum class WinsockError : int32_t {
    kNone = 0,
    kInterrupted = 10004,
    kAccessDenied = 10013,
    kBadAddress = 10014,
    kInvalidArgument = 10022,
    kTooManySockets = 10024,
    kWouldBlock = 10035,
    kAlreadyInProgress = 10037,
    kNotASocket = 10038,
    kDestinationRequired = 10039,
    kMessageTooLong = 10040,
    kWrongProtocolType = 10041,
    kUnknownOption = 10042,
    kProtocolNotSupported = 10043,
    kOperationNotSupported = 10045,
    kFamilyNotSupported = 10047,
    kAddressInUse = 10048,
    kAddressNotAvailable = 10049,
    kNetworkDown = 10050,
    kNetworkUnreachable = 10051,
    kConnectionAborted = 10053,
    kConnectionReset = 10054,
    kNoBufferSpace = 10055,
    kAlreadyConnected = 10056,
    kNotConnected = 10057,
    kTimedOut = 10060,
    kConnectionRefused = 10061,
    kHostUnreachable = 10065,
    kHostNotFound = 11001,
};

WinsockError SockLastError();

// Sets the error and gives kSocketError.
int SockFail(WinsockError error);

// Passes on the result of a host call. A failure sets the error from errno.
int SockResult(int hostResult);

}  // namespace vantral
