#pragma once
// A CAD link for tests: answers from a script, in order, and records every
// prompt and command it was given.
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "dialogs/core/cad_link.h"

namespace orvia::dialogs {

class RecordingCadLink : public CadLink {
public:
    using Answer = std::variant<std::monostate, model::CVector, double, std::vector<model::CVector>>;

    bool available = true;
    std::deque<Answer> answers;       // the next pick takes the front; monostate = cancelled
    std::vector<std::string> calls;   // "point:<prompt>", "distance:<prompt>", "polyline:<prompt>", "command:<text>"
    // The drawing the program has open; empty: a program that does not tell
    // it (the LT command window).
    std::string drawingName;

    bool Available() const override { return available; }
    std::optional<model::CVector> PickPoint(const std::string& prompt) override {
        calls.push_back("point:" + prompt);
        return Take<model::CVector>();
    }
    std::optional<double> PickDistance(const std::string& prompt) override {
        calls.push_back("distance:" + prompt);
        return Take<double>();
    }
    std::optional<std::vector<model::CVector>> PickPolyline(const std::string& prompt) override {
        calls.push_back("polyline:" + prompt);
        return Take<std::vector<model::CVector>>();
    }
    Status SendCommand(const std::string& text) override {
        calls.push_back("command:" + text);
        return available ? Status::Ok() : Status::Error(std::string("no CAD program"));
    }
    std::string DrawingName() const override { return picked_ ? drawingName : std::string(); }

private:
    template <typename T>
    std::optional<T> Take() {
        picked_ = false;
        if (!available || answers.empty()) return std::nullopt;
        Answer answer = answers.front();
        answers.pop_front();
        const T* value = std::get_if<T>(&answer);
        if (value == nullptr) return std::nullopt;
        picked_ = true;
        return *value;
    }

    bool picked_ = false;  // the last pick gave an answer
};

}  // namespace orvia::dialogs
