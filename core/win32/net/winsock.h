// Winsock 1.1 over the host's sockets, call for call. A SOCKET is the host's descriptor.
#pragma once

namespace vantral {

void RegisterWsock32Apis();

}  // namespace vantral
