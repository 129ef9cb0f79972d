#pragma once
// The one failure shape of the suite: a result is either ok, or a failure
// carrying the string-table id of its message and/or a ready text (a text
// that already has its file name or value filled in). Callers show
// Message(); tests compare MessageId() or Text().
#include <string>
#include <utility>

#include "platform/string_table.h"

namespace orvia {

class [[nodiscard]] Status {
public:
    Status() = default;  // ok

    static Status Ok() { return {}; }
    // A failure whose message is string `messageId` (0: none) and, when
    // given, the finished text (which wins over the string id in Message()).
    static Status Error(int messageId, std::string text = {}) {
        Status s;
        s.ok_ = false;
        s.messageId_ = messageId;
        s.text_ = std::move(text);
        return s;
    }
    static Status Error(std::string text) { return Error(0, std::move(text)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    int MessageId() const { return messageId_; }
    const std::string& Text() const { return text_; }

    // The text to show: the finished text, else the string of the id.
    std::string Message() const {
        if (ok_) return {};
        if (!text_.empty() || messageId_ == 0) return text_;
        return LoadString(messageId_);
    }

private:
    bool ok_ = true;
    int messageId_ = 0;
    std::string text_;
};

}  // namespace orvia
