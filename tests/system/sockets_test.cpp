// A guest's Winsock calls against a peer that uses the host's sockets.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

// Bounds each wait for the guest at 120 seconds; poll then returns 0, and AwaitInput gives false.
constexpr int kPatienceMillis = 120'000;

sockaddr Loopback(int port) {
    return std::bit_cast<sockaddr>(sockaddr_in{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}});
}

Descriptor NewSocket(int type) { return Descriptor(socket(AF_INET, type | SOCK_CLOEXEC, 0)); }

// Also true for a connection waiting at a listener and for a reset, so it does not promise that
// there are bytes to read.
bool AwaitInput(const Descriptor& socket) {
    pollfd request{socket.Number(), POLLIN};
    return poll(&request, 1, kPatienceMillis) == 1;
}

// Gives the message that it answered.
std::string Answer(const Descriptor& socket) {
    char buffer[64];
    // A timeout gives 0 and a failed recv -1; both end as an empty message, which fails the
    // caller's comparison. The answer is sent all the same.
    const ssize_t length = AwaitInput(socket) ? recv(socket.Number(), buffer, sizeof buffer, 0) : 0;
    std::string message(buffer, std::max<ssize_t>(length, 0));
    const std::string answer = "re: " + message;
    // MSG_NOSIGNAL turns a closed connection into an error, where SIGPIPE would end the whole test
    // program.
    send(socket.Number(), answer.data(), answer.size(), MSG_NOSIGNAL);
    return message;
}

// A datagram socket and a listener that have the same port.
struct Peer {
    Peer() {
        sockaddr address{};
        socklen_t length = sizeof address;
        // The kernel picks the listener's port, and the datagram socket then asks for the same
        // number. If that is taken, a new listener brings another port.
        do {
            listener = NewSocket(SOCK_STREAM);
            // Back to port 0, as getsockname put the refused port here in the round before.
            address = Loopback(0);
            EXPECT_EQ(bind(listener.Number(), &address, length), 0);
            getsockname(listener.Number(), &address, &length);
        } while (bind(datagrams.Number(), &address, length) != 0 && errno == EADDRINUSE);
        listen(listener.Number(), 1);
    }

    Descriptor datagrams = NewSocket(SOCK_DGRAM);
    Descriptor listener;
};

TEST(Sockets, AGuestExchangesDatagramsJoinsAndHosts) {
    const Installation game("sockets");
    const Peer peer;
    RunningGame running = game.Start();
    const auto connectToGuest = [&](const Descriptor& socket, const std::string& label) {
        if (!running.WaitForReport(label)) {
            return false;
        }
        const std::string report = game.Report();
        const sockaddr address = Loopback(std::stoi(report.substr(report.find(label) + label.size())));
        return connect(socket.Number(), &address, sizeof address) == 0;
    };

    // Connecting a datagram socket only fixes its partner: later sends go to the guest's port, and
    // only datagrams from there come in.
    ASSERT_TRUE(connectToGuest(peer.datagrams, "udp port "));
    ASSERT_TRUE(peer.datagrams.Write(AsBytes("hello")));
    ASSERT_EQ(Answer(peer.datagrams), "datagram");

    ASSERT_TRUE(AwaitInput(peer.listener));
    ASSERT_EQ(Answer(Descriptor(accept(peer.listener.Number(), nullptr, nullptr))), "joining");

    const Descriptor client = NewSocket(SOCK_STREAM);
    ASSERT_TRUE(connectToGuest(client, "tcp port "));
    ASSERT_EQ(Answer(client), "hosting");
    ASSERT_TRUE(AwaitInput(client));
    char byte = 0;
    // The guest must end this connection with a reset: an orderly close would make recv return 0.
    EXPECT_TRUE(recv(client.Number(), &byte, 1, 0) == -1 && errno == ECONNRESET);

    EXPECT_EQ(running.Wait(), 0);
    EXPECT_THAT(game.Report(), HasSubstr("done"));
    EXPECT_THAT(game.Log(), HasSubstr("game: networking started (Winsock 2.2)"));
    EXPECT_THAT(game.Log(), HasSubstr("Windows functions the game used this session"));
}

// The emulator refuses IP_MULTICAST_IF, and the virtual machine has no network but loopback.
TEST(Sockets, AGuestJoinsAndLeavesAMulticastGroupOnARealKernel) {
    EXPECT_EQ(Installation("multicast").Run({.realKernel = true}), 0);
}

}  // namespace
}  // namespace vantral
