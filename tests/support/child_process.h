// Runs a piece of a test in a real second process (fork), for what one process cannot show of
// itself: locks held by another process, a holder that dies.
#pragma once
#include <functional>
#include <string>

namespace lf::test {

// Runs `body` in a forked child and returns the text it returned. The child ends with _exit,
// so nothing of the parent's test runs twice; a child that dies says so in the returned text.
std::string RunInChild(const std::function<std::string()>& body);

}  // namespace lf::test
