/*
 * Turns script text into a list of commands and stops at the first line that does not hold. Load
 * reads a file and hands its text to Parse, which splits each line with Tokenize, looks the first
 * word up in the Signatures table and runs Check on the arguments, with Describe wording the
 * refusal. Values are checked but not kept: a command carries its arguments as words. Tokenize,
 * Parse and Load return false with the reason in their error string; Parse puts the line number
 * before it and Load the file name.
 */
#include "app/ScenarioScript.h"

#include <fmt/format.h>

#include <cctype>
#include <chrono>
#include <regex>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/object/MethodRegistry.h"

namespace app {

namespace {

// The kinds of argument a command can ask for. A new kind needs a case in both Check and Describe:
// without one, Check refuses every word and Describe returns an empty string.
enum class Arg { Word, Number, Seconds, Integer, Count, Bool, UpDown, OnOff, AudioState, Day, Banner, ShownHidden };

// The longest a script may wait or run frames for: a day of game time is far beyond any test,
// and keeps a typo like 1e30 from running for ever.
constexpr double kMaxSeconds = 86400;
// One day at 60 frames a second, 5184000 frames. Describe spells out this limit and kMaxSeconds as
// text, so they have to change together.
constexpr long kMaxFrames = 86400L * 60;

// Argument kinds by position: a command's words fill required first, then optional.
struct Signature {
    std::vector<Arg> required;
    std::vector<Arg> optional;
};

// The commands Parse accepts; a name absent here is refused as unknown. The table is built on the
// first call and shared by later ones, which lets Parse compare the iterators it gets from two
// separate calls.
const std::map<std::string, Signature, std::less<>>& Signatures() {
    using A = Arg;
    static const std::map<std::string, Signature, std::less<>> table = {
        {"scene", {{A::Word}, {}}},
        {"wait", {{A::Seconds}, {}}},
        {"wait-real", {{A::Seconds}, {}}},
        {"frames", {{A::Count}, {}}},
        {"press", {{A::Word}, {}}},
        {"call", {{A::Word, A::Word}, {A::Word}}},
        {"active", {{A::Word, A::Bool}, {}}},
        {"place", {{A::Word, A::Word}, {}}},
        {"pref-set", {{A::Word, A::Integer}, {}}},
        {"key", {{A::Word, A::UpDown}, {}}},
        {"back", {{}, {}}},
        {"pad", {{A::Word, A::UpDown}, {}}},
        {"pad-axis", {{A::Word, A::Number}, {}}},
        {"accelerometer", {{A::Number, A::Number, A::Number}, {}}},
        {"ad-complete", {{}, {}}},
        {"ad-close", {{}, {}}},
        {"drag", {{A::Word, A::Number, A::Number, A::Number, A::Number, A::Seconds}, {A::Seconds}}},
        {"expect-heading", {{A::Word, A::Number, A::Number}, {}}},
        {"expect-banner", {{A::Banner, A::ShownHidden}, {}}},
        {"ad-fill", {{A::OnOff}, {}}},
        {"today", {{A::Day}, {}}},
        {"raise", {{A::Word}, {A::Word}}},
        {"expect-audio", {{A::Word, A::AudioState}, {A::Word}}},
        {"mark", {{}, {}}},
        {"set", {{A::Word, A::Word, A::Word}, {}}},
        {"expect-field", {{A::Word, A::Word, A::Word}, {}}},
        {"expect-no-log", {{A::Word}, {}}},
        {"wait-for", {{A::Word, A::Seconds}, {}}},
        {"screenshot", {{A::Word}, {}}},
        {"background", {{}, {}}},
        {"foreground", {{}, {}}},
        {"lose-context", {{}, {}}},
        {"expect-pref", {{A::Word, A::Integer}, {}}},
        {"expect-active", {{A::Word, A::Bool}, {}}},
        {"expect-text", {{A::Word, A::Word}, {}}},
        {"expect-log", {{A::Word}, {}}},
        {"expect-event", {{A::Word}, {A::Word}}},
        {"expect-no-event", {{A::Word}, {}}},
        {"expect-analytics", {{A::Word}, {}}},
        {"expect-timescale", {{A::Number}, {}}},
        {"expect-scene", {{A::Word}, {}}},
    };
    return table;
}

// Splits one line into words. A carriage return counts as a blank, so files with CRLF line ends
// read the same as others.
bool Tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A # opens a comment only where a word could begin: a#b stays one word, and a quoted
            // # is kept.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // A backslash takes the next character as it stands, so \n gives a plain n. One
                // that ends the line is kept, and the string is then unterminated.
                if (d == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) return error = "unterminated string", false;
            // Pushed even when empty, so a pair of quotes passes an empty argument.
            words.push_back(std::move(word));
        } else {
            // A bare word runs to the next blank, and a quote inside it is an ordinary character:
            // a"b c" gives the two words a"b and c".
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// A finite number that a float holds without overflow or underflow to zero (1e999 and 1e-400
// are refused rather than read as infinity or zero).
bool ParseNumber(const std::string& word, double& out) {
    // strtod skips leading blanks, so without this test a quoted " 5" would pass.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word[0]))) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    out = std::strtod(word.c_str(), &end);
    // The end test refuses trailing text such as 12abc; the finite test refuses inf and nan, which
    // strtod reads as numbers.
    if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(out)) return false;
    double magnitude = std::fabs(out);
    // min() is the smallest normal float, about 1.18e-38, so 1e-40 is refused as well, while zero
    // passes.
    return magnitude == 0 || (magnitude >= std::numeric_limits<float>::min() && magnitude <= std::numeric_limits<float>::max());
}

// Tells whether a word suits its kind. Only the yes or no is used: the parsed values in i, d and b
// are dropped. Word takes anything, even an empty string.
bool Check(Arg kind, const std::string& word) {
    int i;
    double d;
    bool b;
    switch (kind) {
        case Arg::Word: return true;
        case Arg::Number: return ParseNumber(word, d);
        case Arg::Seconds: return ParseNumber(word, d) && d >= 0 && d <= kMaxSeconds;
        case Arg::Integer: return engine::MethodRegistry::ParseArg(word, i);
        case Arg::Count: return engine::MethodRegistry::ParseArg(word, i) && i >= 0 && i <= kMaxFrames;
        case Arg::Bool: return word == "true" || word == "false" || engine::MethodRegistry::ParseArg(word, b);
        case Arg::UpDown: return word == "up" || word == "down";
        case Arg::OnOff: return word == "on" || word == "off";
        case Arg::AudioState: return word == "playing" || word == "stopped";
        case Arg::Day: return ScenarioScript::ParseDay(word).has_value();
        case Arg::Banner: return word == "small" || word == "big";
        case Arg::ShownHidden: return word == "shown" || word == "hidden";
    }
    return false;
}

const char* Describe(Arg kind) {
    switch (kind) {
        case Arg::Word: return "a word";
        case Arg::Number: return "a finite number";
        case Arg::Seconds: return "seconds from 0 to 86400";
        case Arg::Integer: return "a 32-bit integer";
        case Arg::Count: return "a frame count from 0 to 5184000";
        case Arg::Bool: return "true or false";
        case Arg::UpDown: return "down or up";
        case Arg::OnOff: return "on or off";
        case Arg::AudioState: return "playing or stopped";
        case Arg::Day: return "a date YYYY-MM-DD";
        case Arg::Banner: return "small or big";
        case Arg::ShownHidden: return "shown or hidden";
    }
    return "";
}

}  // namespace

// Appends to out without clearing it; on failure the commands of the lines before the bad one stay
// there.
bool ScenarioScript::Parse(const std::string& text, std::vector<ScenarioCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the line in the file.
        ++number;
        std::vector<std::string> words;
        std::string why;
        if (!Tokenize(line, words, why)) return error = fmt::format("line {}: {}", number, why), false;
        if (words.empty()) continue;
        auto sig = Signatures().find(words[0]);
        if (sig == Signatures().end())
            return error = fmt::format("line {}: unknown command \"{}\"", number, words[0]), false;
        const Signature& s = sig->second;
        size_t given = words.size() - 1;
        if (given < s.required.size() || given > s.required.size() + s.optional.size())
            return error = fmt::format("line {}: {} takes {} argument(s), got {}", number, words[0],
                                       s.required.size() + s.optional.size(), given),
                   false;
        for (size_t k = 0; k < given; ++k) {
            // Past the required kinds, the index starts again in optional: for drag with seven
            // arguments, k = 0 to 5 use required and k = 6 uses optional[0].
            Arg kind = k < s.required.size() ? s.required[k] : s.optional[k - s.required.size()];
            if (!Check(kind, words[k + 1]))
                return error = fmt::format("line {}: {} argument {} must be {}, got \"{}\"", number, words[0], k + 1,
                                           Describe(kind), words[k + 1]),
                       false;
        }
        out.push_back({number, words[0], {words.begin() + 1, words.end()}});
    }
    return true;
}

// The pattern fixes the spelling and ok() the calendar: 2023-02-29 matches the pattern but is
// refused, while 2024-02-29 passes. Earlier days come out negative, 1969-12-31 as -1.
std::optional<int> ScenarioScript::ParseDay(std::string_view text) {
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(text.begin(), text.end(), m, shape)) return std::nullopt;
    // The pattern lets through only two or four digits, so stoi can neither fail nor overflow
    // here.
    const std::chrono::year_month_day date{std::chrono::year(std::stoi(m[1].str())),
                                           std::chrono::month(static_cast<unsigned>(std::stoi(m[2].str()))),
                                           std::chrono::day(static_cast<unsigned>(std::stoi(m[3].str())))};
    if (!date.ok()) return std::nullopt;
    return static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count());
}

bool ScenarioScript::Load(const std::filesystem::path& file, std::vector<ScenarioCommand>& out, std::string& error) {
    std::ifstream in(file);
    if (!in) return error = "cannot read script " + file.string(), false;
    std::stringstream text;
    // An empty file sets the fail bit of text, but str() still returns an empty string, which
    // Parse accepts as a script with no commands.
    text << in.rdbuf();
    if (!Parse(text.str(), out, error)) return error = file.string() + ": " + error, false;
    return true;
}

}  // namespace app
