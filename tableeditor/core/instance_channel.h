#pragma once
// One editor per user: the first instance holds an flock on a file in a
// per-user folder (mode 0700, named after the program's id and the user
// id) and listens on a Unix-domain socket there. A later start connects,
// hands over "path TAB table TAB extra" and ends; the first instance then
// opens the file with that table.
#include <functional>
#include <string>

#include "platform/status.h"

namespace tabulo {

inline constexpr const char* kInstanceId = "{37A4C011-5FA3-4ff3-8C38-97E9BDC97873}";

struct HandOver {
    std::string path;
    std::string table;
    std::string extra;
};

// "path\ttable\textra".
std::string FormatHandOver(const HandOver& h);
// The receiver's rule: only a text with a first TAB after position 0 and a
// second TAB after it names a file; false otherwise (nothing is opened).
bool ParseHandOver(const std::string& text, HandOver& h);

class InstanceChannel {
public:
    // The folder: $XDG_RUNTIME_DIR (else the temporary folder) /
    // "Tabulo-<id>-<uid>". `base` replaces that parent folder in tests.
    explicit InstanceChannel(std::string base = {});
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    const std::string& Folder() const { return folder_; }

    // Takes the instance lock; true when this is the first instance. Every
    // instance also holds a shared lock on "alive" for its lifetime. A
    // folder that is not ours or open to others is refused (false, and
    // Problem() says why).
    bool BecomeFirst();
    bool IsFirst() const { return lockFd_ >= 0; }
    const std::string& Problem() const { return problem_; }

    // First instance: starts listening; the descriptor to watch for
    // readability (-1 on failure).
    int Listen();
    // Takes one waiting connection of the same user, reads its text and
    // answers; the handler gets the text. False when none was waiting.
    bool AcceptOne(const std::function<void(const std::string&)>& handler);

    // A later start: hands the text over, retrying for `retrySeconds` while
    // nobody answers. True when the first instance confirmed it.
    bool Send(const std::string& text, double retrySeconds = 3.0) const;

    // Exit: drops this instance's lock and tells whether another instance
    // still holds one.
    bool ReleaseAndCheckOthers();

private:
    std::string SocketPath() const;
    bool PrepareFolder();

    std::string folder_;
    std::string problem_;
    int lockFd_ = -1;
    int aliveFd_ = -1;
    int listenFd_ = -1;
};

}  // namespace tabulo
