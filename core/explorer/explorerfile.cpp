#include "core/explorer/explorerfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace orv {

namespace {

// Coordinates beyond this are refused: no screen shows them.
constexpr long double kMaxCoordinate = 1000.0L;

// ---------------------------------------------------------------------------
// A small JSON reader: objects, arrays, strings, numbers, true, false, null.

struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;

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

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    bool Read(Json& out)
    {
        if (!Value(out, 0))
            return false;
        Blanks();
        return at_ == text_.size();
    }

private:
    static constexpr int kMaxDepth = 16;

    void Blanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Take(char c)
    {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view w)
    {
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    bool Value(Json& out, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        Blanks();
        if (at_ >= text_.size())
            return false;
        const char c = text_[at_];
        if (c == '{')
            return ObjectValue(out, depth);
        if (c == '[')
            return ArrayValue(out, depth);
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
        return NumberValue(out);
    }

    bool ObjectValue(Json& out, int depth)
    {
        ++at_;
        auto object = std::make_shared<JsonObject>();
        if (!Take('}')) {
            do {
                Blanks();
                std::string key;
                if (!StringValue(key) || !Take(':'))
                    return false;
                Json v;
                if (!Value(v, depth + 1) || object->count(key))
                    return false;
                object->emplace(std::move(key), std::move(v));
            } while (Take(','));
            if (!Take('}'))
                return false;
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
                return false;
        }
        out.value = std::move(array);
        return true;
    }

    bool StringValue(std::string& out)
    {
        if (at_ >= text_.size() || text_[at_] != '"')
            return false;
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size())
                return false;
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
                // Only what this file's own strings can hold: a code below 0x80.
                if (at_ + 4 > text_.size())
                    return false;
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) {
                    const char h = text_[at_++];
                    code = code * 16 + static_cast<unsigned>(h >= '0' && h <= '9'   ? h - '0'
                                                             : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                                             : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                                                    : 99);
                }
                if (code >= 0x80)
                    out += '?';
                else
                    out += static_cast<char>(code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }

    bool NumberValue(Json& out)
    {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-')
            ++at_;
        const std::size_t digits = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        if (at_ == digits)
            return false;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            const std::size_t fraction = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            if (at_ == fraction)
                return false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            const std::size_t exponent = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            if (at_ == exponent)
                return false;
        }
        const std::string number(text_.substr(start, at_ - start));
        const long double v = std::strtold(number.c_str(), nullptr);
        if (!std::isfinite(v))
            return false;
        out.value = v;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

ExplorationRead Refused(ExplorationError error, std::string detail)
{
    return {error, std::move(detail)};
}

bool IsName(char c) { return c >= 'A' && c <= 'Z'; }

// A decimal number as the short forms write it: an optional minus, digits,
// an optional point with digits. Nothing else, no blanks.
bool DecimalIn(std::string_view text, long double& out)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits || i - digits > 6)
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fraction = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == fraction || i - fraction > 12)
            return false;
    }
    if (i != text.size())
        return false;
    out = std::strtold(std::string(text).c_str(), nullptr);
    return std::isfinite(out);
}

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

} // namespace

std::string NumberText(Real value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10Lg", Raw(value));
    std::string out = text;
    if (out == "-0")
        out = "0";
    return out;
}

// ---------------------------------------------------------------------------

ExplorationRead ParseEvents(std::string_view text, bool inKPrime, const Motion& motion, Exploration& e)
{
    Exploration result = e;
    result.events.clear();
    result.selected = result.other = -1;
    if (text.empty()) {
        e = std::move(result);
        return {};
    }
    for (std::string_view item : Split(text, ';')) {
        const std::string where = "event '" + std::string(item) + "'";
        if (item.size() < 2 || !IsName(item[0]) || item[1] != '=')
            return Refused(ExplorationError::BadContent, where + ": write NAME=x,ct with a capital letter as the name");
        const std::vector<std::string_view> xy = Split(item.substr(2), ',');
        long double x = 0, ct = 0;
        if (xy.size() != 2 || !DecimalIn(xy[0], x) || !DecimalIn(xy[1], ct))
            return Refused(ExplorationError::BadContent, where + ": x and ct must be two numbers such as 1.5,-2");
        if (std::fabs(x) > kMaxCoordinate || std::fabs(ct) > kMaxCoordinate)
            return Refused(ExplorationError::BadContent, where + ": too far from O");
        if (result.IndexOf(item[0]) >= 0)
            return Refused(ExplorationError::BadContent, where + ": the name " + std::string(1, item[0]) + " is given twice");
        if (static_cast<int>(result.events.size()) >= kMaxEvents)
            return Refused(ExplorationError::BadContent, "more than " + std::to_string(kMaxEvents) + " events");
        Event k{Real(x), Real(ct)};
        if (inKPrime)
            k = motion.FromPrimed(k);
        result.events.push_back({item[0], k, std::nullopt});
    }
    result.selected = static_cast<int>(result.events.size()) - 1;
    result.other = result.selected - 1;
    e = std::move(result);
    return {};
}

ExplorationRead ParseWorldlines(std::string_view text, Exploration& e)
{
    Exploration result = e;
    for (ExplorerEvent& ev : result.events)
        ev.worldline.reset();
    if (!text.empty()) {
        for (std::string_view item : Split(text, ';')) {
            const std::string where = "worldline '" + std::string(item) + "'";
            long double u = 0;
            if (item.size() < 3 || !IsName(item[0]) || item[1] != '=' || !DecimalIn(item.substr(2), u))
                return Refused(ExplorationError::BadContent, where + ": write NAME=u with u in percent of c");
            if (!SpeedInRange(u))
                return Refused(ExplorationError::BadContent, where + ": u must lie between -99 and 99 percent of c");
            const int i = result.IndexOf(item[0]);
            if (i < 0)
                return Refused(ExplorationError::BadContent, where + ": there is no event " + std::string(1, item[0]));
            if (result.events[static_cast<std::size_t>(i)].worldline)
                return Refused(ExplorationError::BadContent, where + ": the event has a worldline already");
            result.events[static_cast<std::size_t>(i)].worldline = Real(u);
        }
    }
    e = std::move(result);
    return {};
}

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
    const auto name = [&e](int i) {
        return i >= 0 && i < static_cast<int>(e.events.size()) ? "\"" + std::string(1, e.events[static_cast<std::size_t>(i)].name) + "\""
                                                               : std::string("null");
    };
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

ExplorationRead ReadExploration(std::string_view text, Exploration& e, int& speedPercent)
{
    if (text.size() > kMaxExplorationBytes)
        return Refused(ExplorationError::TooLarge, "larger than " + std::to_string(kMaxExplorationBytes / 1024) + " kB");
    // A byte-order mark is allowed before the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    Json root;
    if (!JsonReader(text).Read(root) || !root.Object())
        return Refused(ExplorationError::NotAnExploration, "not a JSON object");
    const JsonObject& o = *root.Object();
    const auto field = [&o](const char* key) -> const Json* {
        const auto it = o.find(key);
        return it == o.end() ? nullptr : &it->second;
    };
    const Json* format = field("format");
    if (!format || !format->String() || *format->String() != kExplorationFormat)
        return Refused(ExplorationError::NotAnExploration, "no \"format\": \"orvanta-exploration\"");
    const Json* version = field("version");
    if (!version || !version->Number() || *version->Number() != std::floor(*version->Number()) || *version->Number() < 1)
        return Refused(ExplorationError::BadContent, "\"version\" must be a whole number");
    if (*version->Number() > kExplorationVersion)
        return Refused(ExplorationError::NewerVersion, "format version " + NumberText(Real(*version->Number())));

    Exploration result;
    int speed = 30;
    if (const Json* s = field("speed")) {
        if (!s->Number() || *s->Number() != std::floor(*s->Number()) || !SpeedInRange(*s->Number()))
            return Refused(ExplorationError::BadContent, "\"speed\" must be a whole number from -99 to 99");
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
        if (std::fabs(*x->Number()) > kMaxCoordinate || std::fabs(*ct->Number()) > kMaxCoordinate)
            return Refused(ExplorationError::BadContent, where + ": too far from O");
        ExplorerEvent event{n, {Real(*x->Number()), Real(*ct->Number())}, std::nullopt};
        if (const Json* w = get("worldline"); w && !std::holds_alternative<std::nullptr_t>(w->value)) {
            if (!w->Number() || !SpeedInRange(*w->Number()))
                return Refused(ExplorationError::BadContent, where + ": \"worldline\" must be a speed from -99 to 99");
            event.worldline = Real(*w->Number());
        }
        result.events.push_back(event);
    }
    for (const auto& [key, index] : {std::pair{"selected", &result.selected}, std::pair{"other", &result.other}}) {
        const Json* s = field(key);
        if (!s || std::holds_alternative<std::nullptr_t>(s->value))
            continue;
        if (!s->String() || s->String()->size() != 1 || result.IndexOf((*s->String())[0]) < 0)
            return Refused(ExplorationError::BadContent, "\"" + std::string(key) + "\" must name one of the events");
        *index = result.IndexOf((*s->String())[0]);
    }
    if (result.selected == result.other)
        result.other = -1;
    e = std::move(result);
    speedPercent = speed;
    return {};
}

} // namespace orv
