/*
 * Cuts the bytes into lines and pairs them into groups without copying, while a failure, once set,
 * stays and makes each later Next() return false.
 */
#include "cad/dxf_groups.h"

#include <charconv>
#include <cmath>

#include "cad/cad_string_ids.h"
#include "platform/format.h"
#include "platform/text.h"

namespace orvia::cad {

Status DxfGroupReader::Unreadable(int line) const {
    return Status::Error(kIdsDxfUnreadable, Format(LoadString(kIdsDxfUnreadable).c_str(), name_.c_str(), line));
}

bool DxfGroupReader::Line(std::string_view& out) {
    if (at_ >= bytes_.size()) return false;
    // The last line may lack its line end; `at_` then passes the size, which the check above takes
    // as the end.
    std::size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos) end = bytes_.size();
    out = bytes_.substr(at_, end - at_);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    at_ = end + 1;
    ++line_;
    if (out.size() > kMaxDxfLine) {
        failure_ = Unreadable(line_);
        return false;
    }
    return true;
}

bool DxfGroupReader::Next() {
    if (!failure_) return false;
    std::string_view code;
    if (!Line(code)) return false;
    const int codeLine = line_;
    code = Trim(code);
    const auto r = std::from_chars(code.data(), code.data() + code.size(), code_);
    // The whole line must be the number: "10" passes, "10x" and a blank line do not.
    if (code.empty() || r.ec != std::errc() || r.ptr != code.data() + code.size()) {
        failure_ = Unreadable(codeLine);
        return false;
    }
    std::string_view value;
    if (!Line(value)) return false;
    value_ = Trim(value);
    return true;
}

bool DxfGroupReader::Number(double& out) {
    if (ParseDouble(value_, out) && std::isfinite(out)) return true;
    // After a group is read, `line_` is its value line, the one at fault.
    failure_ = Unreadable(line_);
    return false;
}

}  // namespace orvia::cad
