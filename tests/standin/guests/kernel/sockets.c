// Talks to the test over loopback. The test answers each message with "re: " and the message.
#include "tests/standin/guests/kernel/checks.h"

// The error is read straight after the call, before anything else can replace it.
#define CHECK_REFUSED(call, error) (CHECK_EQ(call, SOCKET_ERROR), CHECK_EQ(WSAGetLastError(), error))

// Binds to port 0, which lets the system choose a free one, and then reads the chosen port back
// into address.
static SOCKET Bound(int type, struct sockaddr_in* address) {
    const SOCKET bound = socket(AF_INET, type, 0);
    *address = (struct sockaddr_in){.sin_family = AF_INET, .sin_addr.s_addr = inet_addr("127.0.0.1")};
    int length = sizeof *address;
    CHECK_EQ(bind(bound, (struct sockaddr*)address, length), 0);
    CHECK_EQ(getsockname(bound, (struct sockaddr*)address, &length), 0);
    return bound;
}

static void SetNonBlocking(SOCKET which, u_long nonBlocking) {
    CHECK_EQ(ioctlsocket(which, FIONBIO, &nonBlocking), 0);
}

// Tells whether a non-blocking call should be tried again, after a short pause. Success and any
// other error both return false, so a caller's loop ends in either case.
static bool MustWait(int result) {
    const bool wait = result == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK;
    if (wait) {
        Pause(5);
    }
    return wait;
}

// The test's first datagram tells where it is, and it listens for connections on the same port.
static struct sockaddr_in ExchangeDatagrams(void) {
    struct sockaddr_in own;
    struct sockaddr_in peer;
    const SOCKET udp = Bound(SOCK_DGRAM, &own);
    char text[32] = {0};
    SetNonBlocking(udp, TRUE);
    CHECK_REFUSED(recv(udp, text, sizeof text, 0), WSAEWOULDBLOCK);
    SetNonBlocking(udp, FALSE);
    // The test learns the port from this line, so no datagram can have arrived before the check
    // for an empty socket above.
    Report("udp port %d", ntohs(own.sin_port));

    int length = sizeof peer;
    u_long waiting = 0;
    // Peeking leaves the datagram in the queue, so the next two calls must still find its five
    // bytes.
    CHECK_EQ(recv(udp, text, sizeof text, MSG_PEEK), 5);
    CHECK(ioctlsocket(udp, FIONREAD, &waiting) == 0 && waiting == 5);
    CHECK_EQ(recvfrom(udp, text, sizeof text, 0, (struct sockaddr*)&peer, &length), 5);
    CHECK_TEXT(inet_ntoa(peer.sin_addr), "127.0.0.1");
    CHECK_EQ(sendto(udp, "datagram", 8, 0, (struct sockaddr*)&peer, length), 8);
    recvfrom(udp, text, sizeof text, 0, NULL, NULL);
    // The rest of the buffer is still zero, which ends the text although the datagram has no
    // terminator.
    CHECK_TEXT(text, "re: datagram");

    const BOOL on = TRUE;
    // One byte is enough for this option, though a BOOL has four.
    CHECK_EQ(setsockopt(udp, SOL_SOCKET, SO_BROADCAST, (const char*)&on, 1), 0);
    CHECK_REFUSED(setsockopt(udp, SOL_SOCKET, SO_DEBUG, (const char*)&on, sizeof on), WSAENOPROTOOPT);
    CHECK_REFUSED(ioctlsocket(udp, SIOCATMARK, &waiting), WSAEOPNOTSUPP);
    // The first socket still holds the port, so this must come before it is closed.
    CHECK_REFUSED(bind(socket(AF_INET, SOCK_DGRAM, 0), (struct sockaddr*)&own, length), WSAEADDRINUSE);
    CHECK_EQ(closesocket(udp), 0);
    CHECK_REFUSED(closesocket(udp), WSAENOTSOCK);
    return peer;
}

// Needs a non-blocking socket, or the first read would wait for ever: the test speaks only after
// it has received a message. A connection that is still being made is allowed, since sending is
// tried until it works.
static void Converse(SOCKET connection, const char* message) {
    char text[32] = {0};
    CHECK_REFUSED(recv(connection, text, sizeof text, 0), WSAEWOULDBLOCK);
    while (MustWait(send(connection, message, strlen(message), 0))) {
    }
    while (MustWait(recv(connection, text, sizeof text, 0))) {
    }
    CHECK_TEXT(text + strlen("re: "), message);
}

static void Join(const struct sockaddr_in* peer) {
    const SOCKET connection = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SetNonBlocking(connection, TRUE);
    // The connection is completed in the background, so this error means that it has begun.
    CHECK_REFUSED(connect(connection, (const struct sockaddr*)peer, sizeof *peer), WSAEWOULDBLOCK);
    Converse(connection, "joining");
    struct sockaddr_in other;
    int length = sizeof other;
    CHECK(getpeername(connection, (struct sockaddr*)&other, &length) == 0 &&
          other.sin_port == peer->sin_port);

    // The test has hung up. Writing on must fail, and not end the process.
    while (send(connection, "x", 1, 0) == 1) {
        // The first writes may still succeed, until word of the closed connection arrives.
        Pause(5);
    }
    CHECK_REFUSED(send(connection, "x", 1, 0), WSAEINVAL);
}

static void Host(void) {
    struct sockaddr_in own;
    const SOCKET listener = Bound(SOCK_STREAM, &own);
    // The port is bound but not yet listening, so connecting must be refused.
    CHECK_REFUSED(connect(socket(AF_INET, SOCK_STREAM, 0), (struct sockaddr*)&own, sizeof own),
                  WSAECONNREFUSED);
    CHECK_EQ(listen(listener, 1), 0);
    SetNonBlocking(listener, TRUE);
    CHECK_REFUSED(accept(listener, NULL, NULL), WSAEWOULDBLOCK);
    // Reported only after the empty accept has been checked, since the test may connect as soon as
    // it knows the port.
    Report("tcp port %d", ntohs(own.sin_port));
    SOCKET connection;
    while (MustWait(connection = accept(listener, NULL, NULL))) {
    }
    // The accepted socket inherits non-blocking mode from the listener, as Converse requires.
    Converse(connection, "hosting");

    // Lingering for no time resets the connection, which the test sees.
    const BOOL on = TRUE;
    const struct linger abrupt = {.l_onoff = 1, .l_linger = 0};
    CHECK_EQ(setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, (const char*)&on, sizeof on), 0);
    CHECK_EQ(setsockopt(connection, SOL_SOCKET, SO_LINGER, (const char*)&abrupt, sizeof abrupt), 0);
    CHECK_EQ(closesocket(connection), 0);
}

static void CheckHosts(void) {
    // Winsock owns the returned structure and may reuse it, so its fields are checked before the
    // next lookup.
    const struct hostent* host = gethostbyname("127.1.2.3");
    CHECK_TEXT(host->h_name, "127.1.2.3");
    CHECK(host->h_addrtype == AF_INET && host->h_length == 4 && host->h_aliases[0] == NULL);
    CHECK(memcmp(host->h_addr_list[0], "\x7F\1\2\3", 4) == 0 && host->h_addr_list[1] == NULL);
    // 999 is too large for a part of an address, so the text is taken for an unknown name.
    CHECK(gethostbyname("1.2.3.999") == NULL && WSAGetLastError() == WSAHOST_NOT_FOUND);
    host = gethostbyaddr("\x7F\0\0\1", 4, AF_INET);
    CHECK(host != NULL && strstr(host->h_name, "localhost"));
}

int GuestMain(void) {
    WSADATA data;
    CHECK_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    // Though 2.2 is requested, the version to use must be 1.1, with 2.2 given only as the highest.
    CHECK(data.wVersion == MAKEWORD(1, 1) && data.wHighVersion == MAKEWORD(2, 2) && data.iMaxUdpDg == 0xFFBB);
    CHECK_TEXT(data.szSystemStatus, "Running");

    // Among these are the log and this guest's report.
    for (SOCKET foreign = 0; foreign < 16; ++foreign) {
        // Small numbers that are not sockets must be refused and not closed, or the later reports
        // would be lost.
        CHECK_REFUSED(closesocket(foreign), WSAENOTSOCK);
    }
    // This comes first because it tells where the test listens, which Join needs.
    const struct sockaddr_in peer = ExchangeDatagrams();
    Join(&peer);
    Host();
    CheckHosts();
    Report("done");
    return WSACleanup();
}
