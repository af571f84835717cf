// The tests' client writes bodies the server is right to stop reading (a flood, a body past the
// limit). A write to a socket the server has closed must fail with EPIPE in the test, not end
// the whole test program with SIGPIPE.
#include <csignal>

namespace {
const bool kSigpipeIgnored = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}();
}  // namespace
