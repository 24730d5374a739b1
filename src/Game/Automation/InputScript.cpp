/*
 * Turns script text into steps, and a step back into a line of text. Parse takes the text line by
 * line: Words cuts a line into words, the first word and the exact number of words after it choose
 * the kind, and Number with a range check decides whether the step is kept. A bad line costs only
 * itself, since it is logged and the loop goes on. Nothing is remembered between calls, so the
 * same text gives the same steps.
 */
#include "Game/Automation/InputScript.h"

#include <cmath>
#include <sstream>

#include "Game/Utils/InvariantNumber.h"
#include "engine/Core/Debug.h"

namespace Game::Automation {

namespace {

// A run of blanks makes no empty word, so "wait   2" still gives two. '\r' counts as a blank
// because getline cuts only at '\n', and a script with Windows line ends would otherwise carry it
// in its last word.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            // A moved-from string has no promised content, so it is cleared before the next word
            // is gathered.
            if (!current.empty()) words.push_back(std::move(current)), current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

// Writes out only on success. Infinity is refused here because a lower bound alone, as "wait" has,
// would let it through.
bool Number(const std::string& word, float& out) {
    auto value = Utils::InvariantNumber::ParseDouble(word);
    if (!value || !std::isfinite(*value)) return false;
    out = static_cast<float>(*value);
    return true;
}

// The words are ones Parse accepts, so a logged step can be pasted back into a script. A new kind
// needs its word both here and there.
const char* Name(StepKind kind) {
    switch (kind) {
        case StepKind::Tap:
            return "tap";
        case StepKind::Pull:
            return "pull";
        case StepKind::Release:
            return "release";
        case StepKind::Steer:
            return "steer";
        case StepKind::Rocket:
            return "rocket";
        case StepKind::GoldenWings:
            return "goldenwings";
        case StepKind::Collect:
            return "collect";
        case StepKind::Double:
            return "double";
        case StepKind::Multiply:
            return "multiply";
        case StepKind::Continue:
            return "continue";
        case StepKind::End:
            return "end";
        case StepKind::Wait:
            return "wait";
        case StepKind::Upgrade:
            return "upgrade";
        case StepKind::PowerLaunch:
            return "powerlaunch";
        case StepKind::Fly:
            return "fly";
    }
    return "wait";
}

}  // namespace

// Adds the numbers in the order Parse reads them; a kind with arguments but no line here would
// print a step that no longer parses.
std::string InputStep::ToString() const {
    std::string text = Name(kind);
    auto add = [&text](float v) {
        text.push_back(' ');
        text.append(Utils::InvariantNumber::Format(v));
    };
    if (kind == StepKind::Pull) add(a);
    if (kind == StepKind::Steer) add(a), add(b), add(seconds);
    if (kind == StepKind::Wait || kind == StepKind::Fly) add(seconds);
    return text;
}

std::vector<InputStep> InputScript::Parse(std::string_view text) {
    std::vector<InputStep> steps;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::vector<std::string> w = Words(raw);
        // The empty test must come first; after it w[0][0] exists, since Words returns no empty
        // word.
        if (w.empty() || w[0][0] == '#') continue;
        InputStep step;
        step.line = number;
        const std::string& verb = w[0];
        bool ok = true;
        // The count is exact: "tap 3" and a bare "pull" match no branch and end up as bad lines.
        auto args = [&w](size_t n) { return w.size() == n + 1; };
        if (verb == "tap" && args(0))
            step.kind = StepKind::Tap;
        else if (verb == "release" && args(0))
            step.kind = StepKind::Release;
        else if (verb == "rocket" && args(0))
            step.kind = StepKind::Rocket;
        else if ((verb == "goldenwings" || verb == "golden-wings") && args(0))
            step.kind = StepKind::GoldenWings;
        else if (verb == "collect" && args(0))
            step.kind = StepKind::Collect;
        else if (verb == "double" && args(0))
            step.kind = StepKind::Double;
        else if (verb == "multiply" && args(0))
            step.kind = StepKind::Multiply;
        else if (verb == "continue" && args(0))
            step.kind = StepKind::Continue;
        else if (verb == "upgrade" && args(0))
            step.kind = StepKind::Upgrade;
        else if (verb == "powerlaunch" && args(0))
            step.kind = StepKind::PowerLaunch;
        else if (verb == "end" && args(0))
            step.kind = StepKind::End;
        else if (verb == "pull" && args(1)) {
            step.kind = StepKind::Pull;
            // Number goes first: a word that does not read leaves a at 0, which would pass the
            // range test by itself.
            ok = Number(w[1], step.a) && step.a >= 0.0f && step.a <= 1.0f;
        } else if (verb == "wait" && args(1)) {
            step.kind = StepKind::Wait;
            ok = Number(w[1], step.seconds) && step.seconds >= 0.0f;
        } else if (verb == "fly" && args(1)) {
            step.kind = StepKind::Fly;
            ok = Number(w[1], step.seconds) && step.seconds >= 0.0f;
        } else if (verb == "steer" && args(3)) {
            step.kind = StepKind::Steer;
            ok = Number(w[1], step.a) && Number(w[2], step.b) && Number(w[3], step.seconds) &&
                 std::abs(step.a) <= 1.0f && std::abs(step.b) <= 1.0f && step.seconds >= 0.0f;
        } else {
            ok = false;
        }
        if (!ok) {
            Engine::Debug::LogWarning("[InputScript] line " + std::to_string(number) +
                                      " is not a step, skipped: \"" + raw + "\"");
            continue;
        }
        steps.push_back(step);
    }
    return steps;
}

// The view points at a string literal, so it stays valid for the whole run. "fly 120" is an upper
// limit, as the step ends with the flight.
std::string_view InputScript::DefaultScript() {
    // A decent player's flight: the rocket off the deck, then the stick worked by what the plane
    // is doing (the autopilot), with golden wings once it is on its way.
    return "upgrade\n"
           "tap\n"
           "powerlaunch\n"
           "pull 1\n"
           "release\n"
           "wait 1\n"
           "rocket\n"
           "fly 3\n"
           "goldenwings\n"
           "fly 120\n"
           "end\n";
}

}  // namespace Game::Automation
