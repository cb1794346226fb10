/*
 * Turns explorations into text and back in two forms: the JSON of a file and the short items of an
 * address query. The readers build their result in a local object and hand it over only at the
 * end, so refused text leaves the caller's exploration as it was. For a file, a strict reader
 * first makes a tree of values, which is then checked field by field; for an address, speed and
 * frame are read before the events, and the events before the worldlines that name them. Both ways
 * share the limit checks, and both writers share one number format.
 */
#include "core/explorer/explorerfile.h"

#include "core/topic.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace orv {

namespace {

// ---------------------------------------------------------------------------
// A strict JSON reader (RFC 8259): objects, arrays, strings, numbers, true,
// false, null, and nothing else. What it refuses it says, with the line:
// text that breaks the grammar (a leading zero, a bad escape), a key given
// twice in one object, a number too large or too small to hold, nesting
// deeper than an exploration ever needs.

struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;

// One JSON value. Lists and objects sit behind shared_ptr because they contain Json themselves
// while the variant needs a fixed size; a copied Json therefore shares its list or object. The
// accessors return null for a value of another type, so callers test the type and fetch the value
// in one step.
struct Json {
    std::variant<std::nullptr_t, bool, long double, std::string, std::shared_ptr<JsonArray>,
                 std::shared_ptr<JsonObject>>
        value;
    const JsonObject* Object() const
    {
        const auto* p = std::get_if<std::shared_ptr<JsonObject>>(&value);
        return p ? p->get() : nullptr;
    }
    const JsonArray* Array() const
    {
        const auto* p = std::get_if<std::shared_ptr<JsonArray>>(&value);
        return p ? p->get() : nullptr;
    }
    const long double* Number() const { return std::get_if<long double>(&value); }
    const std::string* String() const { return std::get_if<std::string>(&value); }
    const bool* Bool() const { return std::get_if<bool>(&value); }
};

// A recursive descent parser in which at_ is the next byte to read. When a method that reads a
// value returns false, the reason is already set, so its caller just passes the false on. The text
// is only viewed and must outlive the reader.
class JsonReader {
public:
    // The outermost value has depth 1, so 16 nested lists or objects are read and the 17th is
    // refused. This also bounds the recursion of Value, whatever the text holds.
    static constexpr int kMaxDepth = 16;

    explicit JsonReader(std::string_view text) : text_(text) {}

    // False with Why() saying what is wrong and where.
    bool Read(Json& out)
    {
        if (!Value(out, 1))
            return false;
        Blanks();
        return at_ == text_.size() || Fail("more text after the end");
    }
    const std::string& Why() const { return why_; }

private:
    // Keeps only the first reason and takes its line from at_, so a caller that wants an earlier
    // place named sets at_ back before calling. Returning false lets a check fail and leave in one
    // statement.
    bool Fail(const std::string& what)
    {
        if (why_.empty())
            why_ = what + " (line " + std::to_string(Line()) + ")";
        return false;
    }
    int Line() const
    {
        int line = 1;
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i)
            line += text_[i] == '\n';
        return line;
    }
    bool Syntax(const std::string& what) { return Fail("not valid JSON: " + what); }
    bool Unexpected()
    {
        if (at_ >= text_.size())
            return Syntax("the text ends too early");
        const unsigned char c = static_cast<unsigned char>(text_[at_]);
        if (c >= 0x21 && c < 0x7F)
            return Syntax(std::string("unexpected '") + static_cast<char>(c) + "'");
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", c);
        return Syntax(std::string("unexpected byte ") + code);
    }

    void Blanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Skips blanks first, and they stay skipped even when another character follows; apart from
    // them a false return consumes nothing.
    bool Take(char c)
    {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Does not look at what follows the word: in "truex" the word is taken and the x is left,
    // where the caller finds neither a comma nor a closing bracket nor the end and refuses it.
    bool Word(std::string_view w)
    {
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    bool Value(Json& out, int depth)
    {
        Blanks();
        if (at_ >= text_.size())
            return Unexpected();
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            if (depth > kMaxDepth)
                return Fail("lists and objects nested more than " + std::to_string(kMaxDepth) + " deep");
            return c == '{' ? ObjectValue(out, depth) : ArrayValue(out, depth);
        }
        if (c == '"') {
            std::string s;
            if (!StringValue(s))
                return false;
            out.value = std::move(s);
            return true;
        }
        if (Word("true")) {
            out.value = true;
            return true;
        }
        if (Word("false")) {
            out.value = false;
            return true;
        }
        if (Word("null")) {
            out.value = nullptr;
            return true;
        }
        // A plus sign or a point cannot begin a JSON number, so "+1" and ".5" fall through to
        // Unexpected.
        if (c == '-' || (c >= '0' && c <= '9'))
            return NumberValue(out);
        return Unexpected();
    }

    bool ObjectValue(Json& out, int depth)
    {
        ++at_;
        auto object = std::make_shared<JsonObject>();
        // An empty object closes here. Otherwise each comma must be followed by another key, so
        // {"a": 1,} is refused at its closing brace; ArrayValue treats [] and [1,] in the same
        // way.
        if (!Take('}')) {
            do {
                Blanks();
                if (at_ >= text_.size() || text_[at_] != '"')
                    return Unexpected();
                // Remembered so that a key given twice is reported on the line where its second
                // copy starts, although its value has been read by then.
                const std::size_t keyAt = at_;
                std::string key;
                if (!StringValue(key))
                    return false;
                if (!Take(':'))
                    return Unexpected();
                Json v;
                if (!Value(v, depth + 1))
                    return false;
                // Has to come before emplace, which would keep the first value and silently drop
                // the second.
                if (object->count(key)) {
                    at_ = keyAt;
                    return Fail("the key \"" + Printable(key) + "\" is given twice");
                }
                object->emplace(std::move(key), std::move(v));
            } while (Take(','));
            if (!Take('}'))
                return Unexpected();
        }
        out.value = std::move(object);
        return true;
    }

    bool ArrayValue(Json& out, int depth)
    {
        ++at_;
        auto array = std::make_shared<JsonArray>();
        if (!Take(']')) {
            do {
                Json v;
                if (!Value(v, depth + 1))
                    return false;
                array->push_back(std::move(v));
            } while (Take(','));
            if (!Take(']'))
                return Unexpected();
        }
        out.value = std::move(array);
        return true;
    }

    // Four hex digits of a \u escape.
    bool Hex4(unsigned& code)
    {
        code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            if (at_ >= text_.size())
                return Syntax("the text ends too early");
            const char h = text_[at_];
            const int digit = h >= '0' && h <= '9' ? h - '0'
                            : h >= 'a' && h <= 'f' ? h - 'a' + 10
                            : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                   : -1;
            if (digit < 0)
                return Syntax("a \\u escape needs four hexadecimal digits");
            // Each digit moves the earlier ones up by four bits: 00E9 gives 14 * 16 + 9 = 233.
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return true;
    }

    // Writes a code point as one to four bytes: the first byte tells how many follow, and each of
    // those carries six bits. For 0xE9 the bytes are 0xC0 | 0x03 = 0xC3 and 0x80 | 0x29 = 0xA9.
    // Surrogates must be joined or refused beforehand, as StringValue does.
    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Reads from the opening quote, where at_ must stand, to just behind the closing one. Bytes
    // from 0x80 up are copied as they are, without a check that they form UTF-8.
    bool StringValue(std::string& out)
    {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return true;
            }
            // Line breaks and tabs must be written as escapes, so a string left open is noticed at
            // the end of its line at the latest, and the reason names that line.
            if (static_cast<unsigned char>(c) < 0x20)
                return Syntax("a control character inside a string");
            ++at_;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                break;
            const char e = text_[at_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned code = 0;
                if (!Hex4(code))
                    return false;
                if (code >= 0xDC00 && code < 0xE000)
                    return Syntax("a \\u escape of a lone low surrogate");
                if (code >= 0xD800 && code < 0xDC00) {
                    // A high surrogate needs the low one right after it.
                    unsigned low = 0;
                    if (text_.substr(at_, 2) != "\\u")
                        return Syntax("a \\u escape of a lone high surrogate");
                    at_ += 2;
                    if (!Hex4(low))
                        return false;
                    if (low < 0xDC00 || low >= 0xE000)
                        return Syntax("a \\u escape of a lone high surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, code);
                break;
            }
            default: return Syntax(std::string("the escape \\") + (e >= 0x21 && e < 0x7F ? std::string(1, e) : std::string("?")) + " is none of JSON's");
            }
        }
        return Syntax("the text ends inside a string");
    }

    // Checks the grammar by hand before calling strtold, which would also take forms that JSON
    // does not have, such as hexadecimal numbers, "inf" or a leading plus.
    bool NumberValue(Json& out)
    {
        const std::size_t start = at_;
        if (text_[at_] == '-')
            ++at_;
        const std::size_t digits = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        if (at_ == digits)
            return Unexpected();
        // The numbers 0, -0 and 0.5 pass because their whole part is a single digit; 007 and -01
        // do not.
        if (text_[digits] == '0' && at_ - digits > 1) {
            at_ = start;
            return Syntax("a number with a leading zero");
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            const std::size_t fraction = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            if (at_ == fraction)
                return Syntax("a number without digits after its point");
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            const std::size_t exponent = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            if (at_ == exponent)
                return Syntax("a number without digits in its exponent");
        }
        const std::string number(text_.substr(start, at_ - start));
        // strtold sets errno on a range error but does not clear it on success, so a value left by
        // an earlier call would be taken for this number's.
        errno = 0;
        const long double v = std::strtold(number.c_str(), nullptr);
        // Too large, or too small to tell from zero (and not zero).
        if (!std::isfinite(v) || (errno == ERANGE && (v == 0 || std::fabs(v) < LDBL_MIN))) {
            at_ = start;
            return Fail("the number " + (number.size() > 24 ? number.substr(0, 24) + "..." : number) + " is out of range");
        }
        out.value = v;
        return true;
    }

    // A key as a message may show it: printable ASCII, the rest as '?'.
    static std::string Printable(const std::string& key)
    {
        std::string out;
        for (char c : key.substr(0, 40))
            out += c >= 0x20 && c < 0x7F ? c : '?';
        return key.size() > 40 ? out + "..." : out;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string why_;
};

ExplorationRead Refused(ExplorationError error, std::string detail)
{
    return {error, std::move(detail)};
}

bool IsName(char c) { return c >= 'A' && c <= 'Z'; }

// A number as the short forms take it: an optional minus, digits, an
// optional point with digits and an optional exponent ("3.04e-09"). Nothing
// else, no blanks.
bool DecimalIn(std::string_view text, long double& out)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    // Counts the digits before and after the point together for the bound of 40 below: "1.50"
    // counts as 3.
    std::size_t mantissa = digits();
    if (mantissa == 0)
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fraction = digits();
        if (fraction == 0)
            return false;
        mantissa += fraction;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponent = digits();
        // Four exponent digits still allow a value too large to hold: 1e9999 becomes infinite in
        // strtold and is refused by the finite test at the end.
        if (exponent == 0 || exponent > 4)
            return false;
    }
    if (i != text.size() || mantissa > 40)
        return false;
    out = std::strtold(std::string(text).c_str(), nullptr);
    return std::isfinite(out);
}

// A character of a text as a message names it: 'x', U+0000, or a byte that
// starts no UTF-8 character.
std::string CharacterName(std::string_view text, std::size_t at)
{
    const unsigned char c = static_cast<unsigned char>(text[at]);
    char name[16];
    if (c >= 0x21 && c < 0x7F)
        return std::string("'") + static_cast<char>(c) + "'";
    unsigned code = c;
    // The leading one bits of the first byte give the number of bytes still to come. A
    // continuation byte (0x80 to 0xBF) or a byte from 0xF8 up starts no character and gets -1.
    int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (more > 0 && at + static_cast<std::size_t>(more) < text.size()) {
        // The mask keeps the payload of the first byte: 0x1F, 0x0F or 0x07 for one, two or three
        // bytes to follow. For 0xC3 0xA9 that leaves 3, and the loop makes 3 * 64 + 0x29 = 0xE9,
        // named U+00E9.
        code = c & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) {
                more = -1;
                break;
            }
            code = (code << 6) | (d & 0x3F);
        }
    } else if (more > 0) {
        more = -1;
    }
    if (more < 0)
        std::snprintf(name, sizeof name, "byte 0x%02X", c);
    else
        std::snprintf(name, sizeof name, "U+%04X", code);
    return name;
}

// The first character of a short form that none of its items can hold, as
// a reason; empty when there is none. Anything cut or changed on its way
// (a NUL, a blank, a letter of another alphabet) is refused, never dropped.
std::string StrayCharacter(std::string_view text, std::string_view what)
{
    std::size_t position = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u & 0xC0) == 0x80)
            continue; // inside a character counted already
        ++position;
        // The small e is listed for exponents, while a capital E already passes as a name. Only
        // the characters are tested here, not their order, which is left to the parsers of the
        // items.
        if (IsName(c) || (c >= '0' && c <= '9') || c == '=' || c == ',' || c == ';' || c == '.' || c == '-' ||
            c == '+' || c == 'e')
            continue;
        return std::string(what) + ": a stray character " + CharacterName(text, i) + " at position " +
               std::to_string(position);
    }
    return {};
}

// The parts are views into text and live only as long as it does. Empty parts are kept: "A=1,2;"
// splits into "A=1,2" and an empty part, which ParseEvents then refuses, and an empty text gives
// one empty part.
std::vector<std::string_view> Split(std::string_view text, char by)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(by, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

bool SpeedInRange(long double percent) { return percent >= -kMaxWorldlinePercent && percent <= kMaxWorldlinePercent; }

std::string LimitText() { return std::to_string(kMaxCoordinate); }

// A whole number of a message, or a short form of any other.
std::string Shown(long double v)
{
    char text[48];
    if (v == std::floor(v) && std::fabs(v) < 1e15L)
        std::snprintf(text, sizeof text, "%.0Lf", v);
    else
        std::snprintf(text, sizeof text, "%.6Lg", v);
    return text;
}

} // namespace

// Writes a number for files and addresses, within the limit always in plain decimal form without
// an exponent. Kept values have no more than kKeptPlaces decimal places, so reading the text and
// rounding again gives the same value.
std::string NumberText(Real value)
{
    const long double v = Raw(value);
    // The bound keeps the fixed form inside its buffer: a sign, 15 digits, a point and ten places
    // take 27 of the 64 bytes.
    if (!std::isfinite(v) || std::fabs(v) >= 1e15L)
        return Shown(v);
    char text[64];
    // All ten places are printed, so the text has a point and the zeros removed below are those
    // behind it: 100 goes from "100.0000000000" to "100." to "100".
    std::snprintf(text, sizeof text, "%.*Lf", kKeptPlaces, v);
    std::string out = text;
    // Trailing zeros and a point left alone go; "-0" is 0.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    if (out == "-0")
        out = "0";
    return out;
}

// ---------------------------------------------------------------------------

ExplorationRead ParseEvents(std::string_view text, bool inKPrime, const Motion& motion, Exploration& e)
{
    // Starts from a copy of e, so the diagram type, light cone and readings stay while the events
    // and the pair are replaced.
    Exploration result = e;
    result.events.clear();
    result.selected = result.other = -1;
    // An empty text means no events and is accepted; without this case Split would hand over one
    // empty item, which would be refused.
    if (text.empty()) {
        e = std::move(result);
        return {};
    }
    if (const std::string stray = StrayCharacter(text, "events"); !stray.empty())
        return Refused(ExplorationError::BadContent, stray);
    for (std::string_view item : Split(text, ';')) {
        const std::string where = "event '" + std::string(item) + "'";
        if (item.size() < 2 || !IsName(item[0]) || item[1] != '=')
            return Refused(ExplorationError::BadContent, where + ": write NAME=x,ct with a capital letter as the name");
        const std::vector<std::string_view> xy = Split(item.substr(2), ',');
        long double x = 0, ct = 0;
        if (xy.size() != 2 || !DecimalIn(xy[0], x) || !DecimalIn(xy[1], ct))
            return Refused(ExplorationError::BadContent, where + ": x and ct must be two numbers such as 1.5,-2");
        const std::optional<Event> k = Entered({Real(x), Real(ct)}, inKPrime, motion);
        if (!k)
            return Refused(ExplorationError::BadContent,
                           where + ": farther from O than " + LimitText() + " along x or ct" + (inKPrime ? " in K" : ""));
        if (result.IndexOf(item[0]) >= 0)
            return Refused(ExplorationError::BadContent, where + ": the name " + std::string(1, item[0]) + " is given twice");
        if (static_cast<int>(result.events.size()) >= kMaxEvents)
            return Refused(ExplorationError::BadContent, "more than " + std::to_string(kMaxEvents) + " events");
        // Pushed directly rather than with Add, which would choose the first free letter instead
        // of the one written in the item.
        result.events.push_back({item[0], *k, std::nullopt});
    }
    // The last event becomes the selected one and the one before it the other: three events give 2
    // and 1, a single one gives 0 and -1.
    result.selected = static_cast<int>(result.events.size()) - 1;
    result.other = result.selected - 1;
    e = std::move(result);
    return {};
}

// Sets the worldlines of the events already in e, so it has to run after ParseEvents. Events that
// the text does not mention end up without one, and an empty text removes them all.
ExplorationRead ParseWorldlines(std::string_view text, Exploration& e)
{
    Exploration result = e;
    for (ExplorerEvent& ev : result.events)
        ev.worldline.reset();
    if (!text.empty()) {
        if (const std::string stray = StrayCharacter(text, "worldlines"); !stray.empty())
            return Refused(ExplorationError::BadContent, stray);
        for (std::string_view item : Split(text, ';')) {
            const std::string where = "worldline '" + std::string(item) + "'";
            long double u = 0;
            if (item.size() < 3 || !IsName(item[0]) || item[1] != '=' || !DecimalIn(item.substr(2), u))
                return Refused(ExplorationError::BadContent, where + ": write NAME=u with u in percent of c");
            const std::optional<Real> kept = EnteredWorldline(Real(u));
            if (!kept)
                return Refused(ExplorationError::BadContent, where + ": u must lie between -99 and 99 percent of c");
            const int i = result.IndexOf(item[0]);
            if (i < 0)
                return Refused(ExplorationError::BadContent, where + ": there is no event " + std::string(1, item[0]));
            // The worldlines were all reset above, so one that is set here came from an earlier
            // item of this same text.
            if (result.events[static_cast<std::size_t>(i)].worldline)
                return Refused(ExplorationError::BadContent, where + ": the event has a worldline already");
            result.events[static_cast<std::size_t>(i)].worldline = *kept;
        }
    }
    e = std::move(result);
    return {};
}

// Writes what ParseEvents reads back with inKPrime false, such as "A=1.5,-2;B=0,3". The order of
// the events is kept, which matters because ParseEvents selects the last two.
std::string EventsText(const Exploration& e)
{
    std::string out;
    for (const ExplorerEvent& ev : e.events) {
        if (!out.empty())
            out += ';';
        out += ev.name;
        out += '=' + NumberText(ev.k.x) + ',' + NumberText(ev.k.ct);
    }
    return out;
}

// Events without a worldline are left out, so the text can be empty although there are events;
// AddressText then drops the whole wl= part.
std::string WorldlinesText(const Exploration& e)
{
    std::string out;
    for (const ExplorerEvent& ev : e.events) {
        if (!ev.worldline)
            continue;
        if (!out.empty())
            out += ';';
        out += ev.name;
        out += '=' + NumberText(*ev.worldline);
    }
    return out;
}

// ---------------------------------------------------------------------------

std::string WriteExploration(const Exploration& e, int speedPercent)
{
    // Gives the pair by name instead of by index, as the reader looks it up, and null when the
    // index points at no event.
    const auto name = [&e](int i) {
        return i >= 0 && i < static_cast<int>(e.events.size()) ? "\"" + std::string(1, e.events[static_cast<std::size_t>(i)].name) + "\""
                                                               : std::string("null");
    };
    // No string below is escaped. That holds as long as the words are fixed and the names are
    // capital letters, as Add and the readers make them.
    std::string out = "{\n";
    out += "  \"format\": \"" + std::string(kExplorationFormat) + "\",\n";
    out += "  \"version\": " + std::to_string(kExplorationVersion) + ",\n";
    out += "  \"speed\": " + std::to_string(speedPercent) + ",\n";
    out += std::string("  \"type\": \"") + (e.type == DiagramType::Minkowski ? "minkowski" : "brehme") + "\",\n";
    out += std::string("  \"lightCone\": ") + (e.lightCone ? "true" : "false") + ",\n";
    out += "  \"selected\": " + name(e.selected) + ",\n";
    out += "  \"other\": " + name(e.other) + ",\n";
    out += "  \"events\": [";
    for (std::size_t i = 0; i < e.events.size(); ++i) {
        const ExplorerEvent& ev = e.events[i];
        // The comma goes in front of each object but the first, because the strict reader refuses
        // one after the last.
        out += i ? ",\n    " : "\n    ";
        out += "{\"name\": \"" + std::string(1, ev.name) + "\", \"x\": " + NumberText(ev.k.x) + ", \"ct\": " +
               NumberText(ev.k.ct);
        if (ev.worldline)
            out += ", \"worldline\": " + NumberText(*ev.worldline);
        out += "}";
    }
    out += e.events.empty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

// Goes from coarse to fine: size, kind of file, JSON grammar, format and version, then the fields.
// The order decides which error is reported, so a file of a newer version is named as such before
// its fields can be called damaged. Unknown keys are ignored, and speedPercent, like e, is written
// only after the last check.
ExplorationRead ReadExploration(std::string_view text, Exploration& e, int& speedPercent)
{
    if (text.size() > kMaxExplorationBytes)
        return Refused(ExplorationError::TooLarge, "larger than " + std::to_string(kMaxExplorationBytes / 1024) + " kB");
    // A byte-order mark is allowed before the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Anything but an object is another kind of file; an object that breaks
    // JSON's rules is a damaged one, and the reader says where.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{')
        return Refused(ExplorationError::NotAnExploration, "not a JSON object");
    Json root;
    JsonReader reader(text);
    if (!reader.Read(root))
        return Refused(ExplorationError::BadContent, reader.Why());
    // Object() cannot be null here: the first byte after the blanks was '{', so a successful read
    // has made an object.
    const JsonObject& o = *root.Object();
    // Returns null for a missing key, but a Json holding nullptr for a key whose value is null.
    // That is why a missing speed is accepted while "speed": null is refused as no number.
    const auto field = [&o](const char* key) -> const Json* {
        const auto it = o.find(key);
        return it == o.end() ? nullptr : &it->second;
    };
    const Json* format = field("format");
    if (!format || !format->String() || *format->String() != kExplorationFormat)
        return Refused(ExplorationError::NotAnExploration, "no \"format\": \"orvanta-exploration\"");
    const Json* version = field("version");
    // Fractions and values below 1 count as damage, so the test for a newer version sees only
    // whole numbers from 1 up.
    if (!version || !version->Number() || *version->Number() != std::floor(*version->Number()) || *version->Number() < 1)
        return Refused(ExplorationError::BadContent, "\"version\" must be a whole number");
    if (*version->Number() > kExplorationVersion)
        return Refused(ExplorationError::NewerVersion, "format version " + Shown(*version->Number()));

    // Starts from the defaults, so a file without speed, type, lightCone or the pair still gives a
    // full exploration. The readings are in no file and come back as Readings::All.
    Exploration result;
    int speed = 30;
    if (const Json* s = field("speed")) {
        if (!s->Number() || *s->Number() != std::floor(*s->Number()) || !SpeedInRange(*s->Number()))
            return Refused(ExplorationError::BadContent, "\"speed\" must be a whole number from -99 to 99");
        // The range was tested above, so the cast cannot overflow. The value counts and not its
        // spelling: 3e1 is read as 30.
        speed = static_cast<int>(*s->Number());
    }
    if (const Json* t = field("type")) {
        if (!t->String() || (*t->String() != "brehme" && *t->String() != "minkowski"))
            return Refused(ExplorationError::BadContent, "\"type\" must be \"brehme\" or \"minkowski\"");
        result.type = *t->String() == "minkowski" ? DiagramType::Minkowski : DiagramType::Brehme;
    }
    if (const Json* l = field("lightCone")) {
        if (!l->Bool())
            return Refused(ExplorationError::BadContent, "\"lightCone\" must be true or false");
        result.lightCone = *l->Bool();
    }
    const Json* events = field("events");
    if (!events || !events->Array())
        return Refused(ExplorationError::BadContent, "\"events\" must be a list");
    if (static_cast<int>(events->Array()->size()) > kMaxEvents)
        return Refused(ExplorationError::BadContent, "more than " + std::to_string(kMaxEvents) + " events");
    for (std::size_t i = 0; i < events->Array()->size(); ++i) {
        const std::string where = "event " + std::to_string(i + 1);
        const JsonObject* ev = (*events->Array())[i].Object();
        if (!ev)
            return Refused(ExplorationError::BadContent, where + " is not an object");
        const auto get = [ev](const char* key) -> const Json* {
            const auto it = ev->find(key);
            return it == ev->end() ? nullptr : &it->second;
        };
        const Json* name = get("name");
        if (!name || !name->String() || name->String()->size() != 1 || !IsName((*name->String())[0]))
            return Refused(ExplorationError::BadContent, where + ": \"name\" must be one capital letter");
        const char n = (*name->String())[0];
        if (result.IndexOf(n) >= 0)
            return Refused(ExplorationError::BadContent, where + ": the name " + std::string(1, n) + " is given twice");
        const Json* x = get("x");
        const Json* ct = get("ct");
        if (!x || !x->Number() || !ct || !ct->Number())
            return Refused(ExplorationError::BadContent, where + ": \"x\" and \"ct\" must be numbers");
        const std::optional<Event> k = Entered({Real(*x->Number()), Real(*ct->Number())});
        if (!k)
            return Refused(ExplorationError::BadContent, where + ": farther from O than " + LimitText() + " along x or ct");
        ExplorerEvent event{n, *k, std::nullopt};
        // A null is taken like a missing worldline. Any other value must be a number in range; a
        // string yields none here and is refused below.
        if (const Json* w = get("worldline"); w && !std::holds_alternative<std::nullptr_t>(w->value)) {
            const std::optional<Real> u = w->Number() ? EnteredWorldline(Real(*w->Number())) : std::nullopt;
            if (!u)
                return Refused(ExplorationError::BadContent, where + ": \"worldline\" must be a speed from -99 to 99");
            event.worldline = *u;
        }
        result.events.push_back(event);
    }
    // Runs after the events are read, because the names are looked up in result. The pointers let
    // one loop fill both indexes, and each stays -1 when its key is missing or null.
    for (const auto& [key, index] : {std::pair{"selected", &result.selected}, std::pair{"other", &result.other}}) {
        const Json* s = field(key);
        if (!s || std::holds_alternative<std::nullptr_t>(s->value))
            continue;
        if (!s->String() || s->String()->size() != 1 || result.IndexOf((*s->String())[0]) < 0)
            return Refused(ExplorationError::BadContent, "\"" + std::string(key) + "\" must name one of the events");
        *index = result.IndexOf((*s->String())[0]);
    }
    // The same name given twice would pair an event with itself, so the other is dropped; when
    // both are -1 nothing changes.
    if (result.selected == result.other)
        result.other = -1;
    e = std::move(result);
    speedPercent = speed;
    return {};
}

// ---------------------------------------------------------------------------

namespace {

// ReadAddress also takes this as the highest topic it accepts, so a topic numbered after the
// explorer would be refused there.
constexpr int kExplorerTopic = IndexOf(Topic::Explorer);

// A value of an address's query with its %-escapes undone ('+' is a blank,
// as a browser reads it); false for an escape that is no escape.
bool Unescaped(std::string_view text, std::string& out)
{
    // Each escape gives one byte, so a character of several bytes takes several escapes: %C3%A9
    // becomes the bytes 0xC3 and 0xA9.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else {
            const auto hex = [](char h) {
                return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            };
            // The length is tested before the digits are read, so an escape cut off at the end,
            // such as "%4", is refused without reading past the text.
            if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0)
                return false;
            // For %2C this is 2 * 16 + 12 = 44, a comma.
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        }
    }
    return true;
}

// A value of an address as a reason names it: its first 20 bytes, those
// that are no printable ASCII as \xNN.
std::string ValueText(std::string_view value)
{
    std::string out;
    for (char c : value.substr(0, 20)) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", u);
            out += code;
        }
    }
    return value.size() > 20 ? out + "..." : out;
}

// A whole number with an optional minus, at most six digits, as an address
// writes it.
std::optional<int> WholeIn(std::string_view text)
{
    std::size_t i = text.substr(0, 1) == "-" ? 1 : 0;
    // Refuses an empty text and a lone minus. Six digits keep v at 999999 or below, so the sum in
    // the loop cannot overflow.
    if (text.size() == i || text.size() - i > 6)
        return std::nullopt;
    int v = 0;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        v = v * 10 + (text[k] - '0');
    }
    return i ? -v : v;
}

} // namespace

// Reads the query of a page into a topic, a speed and an exploration. The order matters: the topic
// sets the range of the speed, the speed gives the motion that turns K' coordinates into K, and
// worldlines need their events. Unknown keys are ignored, and out is written only when everything
// has passed.
ExplorationRead ReadAddress(std::string_view query, PageAddress& out)
{
    if (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    // The first of a key given twice counts, as the page reads it.
    std::map<std::string, std::string> values;
    if (!query.empty())
        for (std::string_view pair : Split(query, '&')) {
            // Split at the first '=' while still escaped, so "ev=A=1,2" gives the key ev and the
            // value A=1,2, and an escaped & or = stays inside its value.
            const std::size_t eq = pair.find('=');
            std::string key, value;
            if (!Unescaped(pair.substr(0, eq), key) ||
                !Unescaped(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), value))
                return Refused(ExplorationError::BadContent, "a % in the address is no %-escape");
            // emplace leaves an existing entry alone, which is what makes the first of two equal
            // keys count.
            values.emplace(std::move(key), std::move(value));
        }
    const auto get = [&values](const char* key) -> const std::string* {
        const auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    };
    PageAddress read;
    if (const std::string* topic = get("topic")) {
        const std::optional<int> t = WholeIn(*topic);
        if (!t || *t < 0 || *t > kExplorerTopic)
            return Refused(ExplorationError::BadContent, "topic=" + ValueText(*topic) +
                                                             ": the topic is a whole number from 0 to " +
                                                             std::to_string(kExplorerTopic));
        read.topic = *t;
    }
    const bool explorer = read.topic == kExplorerTopic;
    if (const std::string* speed = get("speed")) {
        const std::optional<int> v = WholeIn(*speed);
        const int lowest = explorer ? -99 : 0;
        if (!v || *v < lowest || *v > 99)
            return Refused(ExplorationError::BadContent, "speed=" + ValueText(*speed) +
                                                             ": the speed of K' is a whole number from " +
                                                             std::to_string(lowest) + " to 99 percent of c");
        read.speed = *v;
    }
    const std::string* events = get("ev");
    const std::string* worldlines = get("wl");
    if (!explorer && ((events && !events->empty()) || (worldlines && !worldlines->empty())))
        return Refused(ExplorationError::BadContent, "ev= and wl= need topic=" + std::to_string(kExplorerTopic));
    bool inKPrime = false;
    if (const std::string* in = get("in")) {
        if (*in != "K" && *in != "K'" && *in != "k'" && *in != "kp")
            return Refused(ExplorationError::BadContent, "in=" + ValueText(*in) + ": the frame is K or K'");
        inKPrime = *in != "K";
    }
    if (const std::string* type = get("type")) {
        std::string lower;
        // Lowers only A to Z, without the locale, so "Minkowski" and "MINKOWSKI" are both read
        // here, while ReadExploration takes the small spelling alone.
        for (char c : *type)
            lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != "brehme" && lower != "minkowski")
            return Refused(ExplorationError::BadContent, "type=" + ValueText(*type) + ": the type is brehme or minkowski");
        read.exploration.type = lower == "minkowski" ? DiagramType::Minkowski : DiagramType::Brehme;
    }
    // Runs even without ev=, since an empty text is a valid list of no events. The speed must be
    // settled by now, because the motion is made from it.
    ExplorationRead r = ParseEvents(events ? *events : std::string(), inKPrime, Motion::AtPercent(read.speed), read.exploration);
    if (r.Ok())
        r = ParseWorldlines(worldlines ? *worldlines : std::string(), read.exploration);
    if (!r.Ok())
        return r;
    out = std::move(read);
    return {};
}

// Writes a query that ReadAddress reads back, without the question mark. Events go out in K, so no
// in= is needed, and the Brehme type is left out because an exploration starts with it. The
// selected pair and the light cone are not carried: reading selects the last two events.
std::string AddressText(const Exploration& e, int speedPercent)
{
    // Nothing here needs an escape: NumberText gives no exponent for values within the limit, so
    // there is no '+' that Unescaped would turn into a blank.
    std::string out = "topic=" + std::to_string(kExplorerTopic) + "&speed=" + std::to_string(speedPercent);
    if (!e.events.empty())
        out += "&ev=" + EventsText(e);
    if (const std::string w = WorldlinesText(e); !w.empty())
        out += "&wl=" + w;
    if (e.type == DiagramType::Minkowski)
        out += "&type=minkowski";
    return out;
}

} // namespace orv
