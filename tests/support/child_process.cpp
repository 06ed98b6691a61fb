/*
 * Forks a child that runs the given function and writes its string into a pipe, while the parent
 * collects the text and then reaps the child. Failures come back as text too, so a test sees them
 * in the string it compares.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace lf::test {

std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "cannot make a pipe for the child";
    pid_t pid = ::fork();
    if (pid < 0) return "cannot fork a child";
    if (pid == 0) {
        ::close(fds[0]);
        std::string text = body();
        size_t done = 0;
        while (done < text.size()) {
            ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // Read to the end before waiting: a child with more text than the pipe holds would block in
    // write, and waitpid would then never return.
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        text += "[the child ended abnormally, status " + std::to_string(status) + "]";
    }
    return text;
}

}  // namespace lf::test
