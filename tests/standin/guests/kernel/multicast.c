// Joins and leaves a multicast group on loopback. The options have Winsock 2's numbers.
#include <ws2tcpip.h>

#include "tests/standin/lib/guest.h"

#define SET_OPTION(which, name, value) \
    setsockopt(which, IPPROTO_IP, name, (const char*)&(value), sizeof(value))

// The three options that take a number are told apart by what they accept.
static void CheckNumbers(SOCKET udp) {
    const int none = 0;
    const int tooMany = 256;
    const char oneByte = 1;
    CHECK(SET_OPTION(udp, IP_TTL, none) == SOCKET_ERROR && WSAGetLastError() == WSAEINVAL);
    CHECK_EQ(SET_OPTION(udp, IP_TTL, oneByte), 0);
    CHECK_EQ(SET_OPTION(udp, IP_MULTICAST_TTL, tooMany), SOCKET_ERROR);
    CHECK_EQ(SET_OPTION(udp, IP_MULTICAST_TTL, none), 0);
    CHECK_EQ(SET_OPTION(udp, IP_MULTICAST_LOOP, tooMany), 0);
}

static void Send(SOCKET udp, const char* letter, const char* host, struct sockaddr_in address) {
    address.sin_addr.s_addr = inet_addr(host);
    CHECK_EQ(sendto(udp, letter, 1, 0, (struct sockaddr*)&address, sizeof address), 1);
}

static char Receive(SOCKET udp) {
    char letter = 0;
    recv(udp, &letter, 1, 0);
    return letter;
}

int GuestMain(void) {
    const char* const group = "239.1.2.3";
    const char* const loopback = "127.0.0.1";
    const SOCKET sender = socket(AF_INET, SOCK_DGRAM, 0);
    const SOCKET member = socket(AF_INET, SOCK_DGRAM, 0);
    struct sockaddr_in address = {.sin_family = AF_INET};
    int length = sizeof address;
    CHECK_EQ(bind(member, (struct sockaddr*)&address, length), 0);
    CHECK_EQ(getsockname(member, (struct sockaddr*)&address, &length), 0);

    const struct ip_mreq membership = {.imr_multiaddr.s_addr = inet_addr(group),
                                       .imr_interface.s_addr = inet_addr(loopback)};
    CheckNumbers(sender);
    CHECK_EQ(SET_OPTION(sender, IP_MULTICAST_IF, membership.imr_interface), 0);

    // A datagram to the member's own address follows each one to the group, so that no read waits for ever.
    // The kernel may deliver the two in either order.
    CHECK_EQ(SET_OPTION(member, IP_ADD_MEMBERSHIP, membership), 0);
    Send(sender, "g", group, address);
    Send(sender, "m", loopback, address);
    const char first = Receive(member);
    const char second = Receive(member);
    CHECK((first == 'g' && second == 'm') || (first == 'm' && second == 'g'));

    CHECK_EQ(SET_OPTION(member, IP_DROP_MEMBERSHIP, membership), 0);
    Send(sender, "g", group, address);
    Send(sender, "m", loopback, address);
    CHECK_EQ(Receive(member), 'm');
    return 0;
}
