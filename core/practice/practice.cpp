#include "core/practice/practice.h"

#include "core/diagrams/diagrams.h"
#include "core/explorer/explorerview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace orv {

namespace {

// A random generator of whole numbers (SplitMix64): the same sequence on
// every machine and in the browser, from nothing but integer arithmetic.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool OneIn(int n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

constexpr const char* kKindNames[kQuestionKindCount] = {"order", "interval", "cause", "read", "compare", "speed"};

// Which kinds a topic asks.
bool Applies(int topic, QuestionKind kind)
{
    const Topic t = TopicAt(topic);
    switch (kind) {
    case QuestionKind::Order: return t == Topic::Explorer || (t >= Topic::Simultaneity && t <= Topic::Contraction2);
    case QuestionKind::Compare: return t >= Topic::DilationK && t <= Topic::Contraction2;
    case QuestionKind::Interval:
    case QuestionKind::Cause:
    case QuestionKind::Read:
    case QuestionKind::Speed: return t == Topic::Explorer;
    }
    return false;
}

Real Hundredths(int h) { return Real(h) / 100; }
Event KFromHundredths(int x, int ct) { return {Hundredths(x), Hundredths(ct)}; }

// Two readings closer than this (in units of the explorer) could be taken
// for the same on the picture.
const Real kClearlyApart = Real(0.4L);

// How far from the area's border an event of a question keeps, in pixels:
// its square, name and readings stay on the picture.
constexpr int kMargin = 40;

bool WellInside(const ExplorerView& view, Event k)
{
    const Point p = view.PixelOf(k);
    const Rect a = view.Area();
    return p.x() >= a.left() + kMargin && p.x() <= a.right() - kMargin && p.y() >= a.top() + kMargin &&
           p.y() <= a.bottom() - kMargin;
}

bool FeetShown(const ExplorerView& view, Event k)
{
    const ExplorerView::Feet f = view.FeetOf(k);
    for (Point p : {f.x, f.ct, f.xPrime, f.ctPrime})
        if (!view.Area().contains(p))
            return false;
    return true;
}

// An event of the explorer somewhere well inside the picture, to a hundredth.
Event AnyEvent(Random& r, const ExplorerView& view)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Every draw in its own statement: the order of a call's arguments is
        // the compiler's, and the window, the render tool and the page must
        // draw the same numbers. ct is drawn first, as the sets always had it.
        const int ct = r.Between(-380, 380);
        const int x = r.Between(-380, 380);
        const Event k = KFromHundredths(x, ct);
        if (WellInside(view, k) && FeetShown(view, k))
            return k;
    }
    return {Real(0), Real(0)};
}

Real Abs(Real v) { return v < Real(0) ? -v : v; }

std::string NameOf(int i) { return std::string(1, static_cast<char>('A' + i)); }

// The explorer questions: A and B are the pair asked about, up to two more
// events stand by.
bool MakeExplorerQuestion(Random& r, PracticeQuestion& q)
{
    q.topic = Topic::Explorer;
    q.speed = r.Between(-16, 16) * 5;
    Motion motion = Motion::AtPercent(q.speed);
    ExplorerView view(kPracticeClient, DiagramType::Brehme, motion);
    // A speed question shows its diagram at the answer's speed too.
    std::optional<ExplorerView> answerView;
    const auto shown = [&](Event k) {
        return WellInside(view, k) && FeetShown(view, k) && (!answerView || WellInside(*answerView, k));
    };
    Event a = AnyEvent(r, view);
    Event b = a;
    // The second event as an offset from the first, in hundredths.
    const auto offset = [&](int dx, int dct) { return Event{a.x + Hundredths(dx), a.ct + Hundredths(dct)}; };
    bool found = false;
    for (int attempt = 0; attempt < 400 && !found; ++attempt) {
        switch (q.kind) {
        case QuestionKind::Order: {
            if (r.OneIn(6)) {
                // Simultaneous in K': on a line ct = beta x through A.
                const int size = r.Between(1, 3);
                const int units = size * (r.OneIn(2) ? 1 : -1);
                b = offset(100 * units, q.speed * units);
            } else {
                const int dct = r.Between(-300, 300); // drawn first, as for AnyEvent
                const int dx = r.Between(-300, 300);
                b = offset(dx, dct);
                if (Abs(motion.ToPrimed(b).ct - motion.ToPrimed(a).ct) < kClearlyApart)
                    continue;
            }
            break;
        }
        case QuestionKind::Interval:
        case QuestionKind::Cause: {
            const int kind = r.Below(3);
            const int size = r.Between(50, 300);
            const int dx = size * (r.OneIn(2) ? 1 : -1);
            const int sign = r.OneIn(2) ? 1 : -1;
            if (kind == 0)
                b = offset(dx, sign * (std::abs(dx) + r.Between(50, 200))); // timelike
            else if (kind == 1)
                b = offset(dx, sign * std::abs(dx)); // lightlike
            else
                b = offset(dx, sign * r.Between(0, std::max(0, std::abs(dx) - 50))); // spacelike
            break;
        }
        case QuestionKind::Read:
            b = AnyEvent(r, view);
            break;
        case QuestionKind::Speed: {
            q.samePlace = r.OneIn(2);
            // The frame speed v that answers, then the pair from it.
            const int v = r.Between(-17, 17) * 5;
            if (v == 0)
                continue;
            const int size = r.Between(100, 300);
            const int big = size * (r.OneIn(2) ? 1 : -1);
            const int small = v * big / 100;
            if (small * 100 != v * big)
                continue;
            // The diagram starts at a speed well away from the answer.
            q.speed = r.Between(-16, 16) * 5;
            if (std::abs(q.speed - v) < 20)
                continue;
            motion = Motion::AtPercent(q.speed);
            view = ExplorerView(kPracticeClient, DiagramType::Brehme, motion);
            answerView.emplace(kPracticeClient, DiagramType::Brehme, Motion::AtPercent(v));
            a = AnyEvent(r, view);
            b = q.samePlace ? offset(small, big) : offset(big, small);
            if (!shown(a))
                continue;
            break;
        }
        case QuestionKind::Compare: return false;
        }
        found = shown(b) && (b.x != a.x || b.ct != a.ct);
    }
    if (!found)
        return false;
    q.events = {{"A", a}, {"B", b}};
    // Events that stand by, and show nothing of the answer.
    const int others = r.Below(3);
    for (int i = 0; i < others; ++i) {
        Event k = AnyEvent(r, view);
        for (int attempt = 0; attempt < 50 && !shown(k); ++attempt)
            k = AnyEvent(r, view);
        if (shown(k))
            q.events.push_back({NameOf(2 + i), k});
    }
    q.first = 0;
    q.second = 1;

    const PairRelation rel = Relate(motion, a, b);
    switch (q.kind) {
    case QuestionKind::Order:
        q.answer = rel.orderKPrime == Order::Same ? "same" : rel.orderKPrime == Order::Before ? "A" : "B";
        q.facts = {motion.ToPrimed(a).ct, motion.ToPrimed(b).ct};
        break;
    case QuestionKind::Interval:
    case QuestionKind::Cause:
        if (q.kind == QuestionKind::Interval)
            q.answer = rel.kind == IntervalKind::Timelike    ? "timelike"
                       : rel.kind == IntervalKind::Lightlike ? "lightlike"
                                                             : "spacelike";
        else
            q.answer = rel.causal ? "yes" : "no";
        q.facts = {Abs(b.ct - a.ct), Abs(b.x - a.x), rel.ds2};
        break;
    case QuestionKind::Read: {
        q.primedTime = r.OneIn(2);
        const Event p = motion.ToPrimed(a);
        q.numeric = true;
        q.value = q.primedTime ? p.ct : p.x;
        q.tolerance = std::max(Real(0.2L), Abs(q.value) * Real(0.05L));
        q.answer = ThreeDecimals(q.value);
        q.facts = {Real(motion.Beta()), motion.Gamma(), p.x, p.ct};
        break;
    }
    case QuestionKind::Speed: {
        const Real dx = b.x - a.x, dct = b.ct - a.ct;
        q.numeric = true;
        q.value = (q.samePlace ? dx / dct : dct / dx) * 100;
        q.tolerance = 2;
        q.answer = ThreeDecimals(q.value);
        q.facts = q.samePlace ? std::vector<Real>{dx, dct} : std::vector<Real>{dct, dx};
        break;
    }
    case QuestionKind::Compare: break;
    }
    return true;
}

// A topic's events in K, named as the picture names them, at the speed.
std::vector<PracticeEvent> TopicPracticeEvents(Topic topic, const Motion& motion)
{
    // The exact picture: across x, up ct'.
    const ExplorerView brehme(kPracticeClient, DiagramType::Brehme, motion);
    std::vector<PracticeEvent> out;
    for (const TopicEvent& e : TopicEvents(topic, kPracticeClient))
        out.push_back({std::string("E") + e.label, brehme.FromPicture({Real(e.x), Real(e.y)})});
    std::sort(out.begin(), out.end(), [](const PracticeEvent& a, const PracticeEvent& b) { return a.name < b.name; });
    return out;
}

bool MakeTopicQuestion(Random& r, PracticeQuestion& q)
{
    if (q.kind == QuestionKind::Order) {
        q.speed = r.Between(1, 19) * 5;
        const Motion motion = Motion::AtPercent(q.speed);
        q.events = TopicPracticeEvents(q.topic, motion);
        if (q.events.size() < 2)
            return false;
        if (q.events.size() == 3) {
            static constexpr std::pair<int, int> kPairs[] = {{0, 1}, {0, 2}, {1, 2}};
            const auto pair = kPairs[r.Below(3)];
            q.first = pair.first;
            q.second = pair.second;
        }
        const Real a = motion.ToPrimed(q.events[static_cast<std::size_t>(q.first)].k).ct;
        const Real b = motion.ToPrimed(q.events[static_cast<std::size_t>(q.second)].k).ct;
        q.answer = Abs(a - b) < Real(0.5L) ? "same" : a < b ? q.events[static_cast<std::size_t>(q.first)].name
                                                            : q.events[static_cast<std::size_t>(q.second)].name;
        q.facts = {a, b};
        return true;
    }
    // Compare: times for dilation, lengths for contraction; a speed where the
    // two differ by a few pixels at least, or 0 where they are equal.
    q.lengths = q.topic == Topic::Contraction1 || q.topic == Topic::Contraction2;
    for (int attempt = 0; attempt < 100; ++attempt) {
        q.speed = r.OneIn(8) ? 0 : r.Between(1, 99);
        const Motion motion = Motion::AtPercent(q.speed);
        q.events = TopicPracticeEvents(q.topic, motion);
        const Event e1 = q.events[0].k, e2 = q.events[1].k;
        const Event p1 = motion.ToPrimed(e1), p2 = motion.ToPrimed(e2);
        const Real inK = q.lengths ? Abs(e1.x - e2.x) : Abs(e2.ct - e1.ct);
        const Real inKPrime = q.lengths ? Abs(p1.x - p2.x) : Abs(p2.ct - p1.ct);
        const Real gap = Abs(inK - inKPrime);
        if (q.speed != 0 && gap < Real(3))
            continue;
        q.answer = q.speed == 0 ? "same" : inK > inKPrime ? "K" : "K'";
        q.facts = {inK, inKPrime};
        return true;
    }
    return false;
}

std::u16string U16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string Num(Real v, WordLanguage l) { return ExplorerNumber(v, l); }

} // namespace

const char* QuestionKindName(QuestionKind kind) { return kKindNames[static_cast<int>(kind)]; }

bool QuestionKindFromName(std::string_view name, QuestionKind& kind)
{
    for (int i = 0; i < kQuestionKindCount; ++i)
        if (name == kKindNames[i]) {
            kind = static_cast<QuestionKind>(i);
            return true;
        }
    return false;
}

bool ParseTopicList(std::string_view text, std::vector<int>& topics)
{
    std::vector<int> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view item = text.substr(from, comma - from);
        if (item.empty() || item.size() > 2 || !std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const int t = item.size() == 1 ? item[0] - '0' : (item[0] - '0') * 10 + (item[1] - '0');
        if (t >= kListedTopicCount)
            return false;
        if (std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(t);
        from = comma + 1;
    }
    topics = std::move(out);
    return true;
}

bool ParseKindList(std::string_view text, std::vector<QuestionKind>& kinds)
{
    std::vector<QuestionKind> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        QuestionKind k;
        if (!QuestionKindFromName(text.substr(from, comma - from), k))
            return false;
        if (std::find(out.begin(), out.end(), k) == out.end())
            out.push_back(k);
        from = comma + 1;
    }
    kinds = std::move(out);
    return true;
}

Exploration PracticeQuestion::ToExploration() const
{
    Exploration e;
    for (const PracticeEvent& ev : events)
        e.events.push_back({ev.name.empty() ? 'A' : ev.name[0], ev.k, std::nullopt});
    e.selected = second;
    e.other = first;
    return e;
}

int QuestionSpeed(const PracticeQuestion& q, bool answered)
{
    if (answered && q.kind == QuestionKind::Speed)
        return static_cast<int>(std::lround(static_cast<double>(Raw(q.value))));
    return q.speed;
}

void ShowQuestion(Diagram& diagram, const PracticeQuestion& q, bool answered, const Texts& texts)
{
    ShowQuestion(diagram, q, answered, texts, QuestionSpeed(q, answered));
}

void ShowQuestion(Diagram& diagram, const PracticeQuestion& q, bool answered, const Texts& texts, int speed)
{
    diagram.SetExactAngle(true);
    if (q.topic == Topic::Explorer) {
        Exploration e = q.ToExploration();
        e.lightCone = answered && (q.kind == QuestionKind::Interval || q.kind == QuestionKind::Cause);
        diagram.SetExploration(e);
        diagram.SetExplorerValues(answered);
    }
    diagram.Show(q.topic, speed, texts);
}

std::vector<PracticeQuestion> MakePractice(const PracticeSet& set)
{
    std::vector<std::pair<int, QuestionKind>> combos;
    for (int t = 0; t < kListedTopicCount; ++t) {
        if (!set.topics.empty() && std::find(set.topics.begin(), set.topics.end(), t) == set.topics.end())
            continue;
        for (int k = 0; k < kQuestionKindCount; ++k) {
            const QuestionKind kind = static_cast<QuestionKind>(k);
            if (!set.kinds.empty() && std::find(set.kinds.begin(), set.kinds.end(), kind) == set.kinds.end())
                continue;
            if (Applies(t, kind))
                combos.emplace_back(t, kind);
        }
    }
    std::vector<PracticeQuestion> out;
    if (combos.empty())
        return out;
    // The kinds in play, each as likely as the others; then a topic that asks it.
    std::vector<QuestionKind> kinds;
    for (const auto& [topic, kind] : combos)
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    std::sort(kinds.begin(), kinds.end());
    const int count = std::clamp(set.count, 1, kMaxPracticeCount);
    for (int n = 1; n <= count; ++n) {
        // Question n depends on the seed and n alone.
        Random r(static_cast<std::uint64_t>(set.seed) * 0x100000001B3ull + static_cast<std::uint64_t>(n));
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QuestionKind kind = kinds[static_cast<std::size_t>(r.Below(static_cast<int>(kinds.size())))];
            std::vector<int> topics;
            for (const auto& [t, k] : combos)
                if (k == kind)
                    topics.push_back(t);
            PracticeQuestion q;
            q.number = n;
            q.kind = kind;
            q.topic = TopicAt(topics[static_cast<std::size_t>(r.Below(static_cast<int>(topics.size())))]);
            const bool made = q.topic == Topic::Explorer ? MakeExplorerQuestion(r, q) : MakeTopicQuestion(r, q);
            if (made) {
                out.push_back(std::move(q));
                break;
            }
        }
    }
    return out;
}

std::string ThreeDecimals(Real value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(Raw(value)));
    std::string out = text;
    if (out == "-0.000")
        out = "0.000";
    return out;
}

std::vector<std::string> Choices(const PracticeQuestion& q)
{
    switch (q.kind) {
    case QuestionKind::Order:
        return {q.events[static_cast<std::size_t>(q.first)].name, q.events[static_cast<std::size_t>(q.second)].name, "same"};
    case QuestionKind::Interval: return {"timelike", "lightlike", "spacelike"};
    case QuestionKind::Cause: return {"yes", "no"};
    case QuestionKind::Compare: return {"K", "K'", "same"};
    case QuestionKind::Read:
    case QuestionKind::Speed: return {};
    }
    return {};
}

std::u16string ChoiceText(const PracticeQuestion& q, const std::string& choice, WordLanguage l)
{
    if (choice == "same")
        return std::u16string(WordText(q.kind == QuestionKind::Order ? Word::ChoiceSameTime : Word::ChoiceEqual, l));
    if (choice == "timelike")
        return std::u16string(WordText(Word::Timelike, l));
    if (choice == "lightlike")
        return std::u16string(WordText(Word::Lightlike, l));
    if (choice == "spacelike")
        return std::u16string(WordText(Word::Spacelike, l));
    if (choice == "yes")
        return std::u16string(WordText(Word::Yes, l));
    if (choice == "no")
        return std::u16string(WordText(Word::No, l));
    if (q.kind == QuestionKind::Compare)
        return FillIn(WordText(Word::InFrame, l), {U16(choice)});
    return U16(choice);
}

bool IsRight(const PracticeQuestion& q, const std::string& choice) { return !q.numeric && choice == q.answer; }

bool IsRight(const PracticeQuestion& q, Real number)
{
    return q.numeric && Abs(number - q.value) <= q.tolerance + Real(1e-9L);
}

std::u16string QuestionText(const PracticeQuestion& q, WordLanguage l)
{
    const std::u16string a = U16(q.events[static_cast<std::size_t>(q.first)].name);
    const std::u16string b = U16(q.events[static_cast<std::size_t>(q.second)].name);
    switch (q.kind) {
    case QuestionKind::Order: return FillIn(WordText(Word::QOrder, l), {a, b});
    case QuestionKind::Interval: return FillIn(WordText(Word::QInterval, l), {a, b});
    case QuestionKind::Cause: return FillIn(WordText(Word::QCause, l), {a, b});
    case QuestionKind::Read:
        return FillIn(WordText(q.primedTime ? Word::QReadCtPrime : Word::QReadXPrime, l), {a, Num(q.tolerance, l)});
    case QuestionKind::Compare: return FillIn(WordText(q.lengths ? Word::QCompareLength : Word::QCompareTime, l), {a, b});
    case QuestionKind::Speed:
        return FillIn(WordText(q.samePlace ? Word::QSpeedSamePlace : Word::QSpeedSimultaneous, l), {a, b});
    }
    return {};
}

std::u16string AnswerText(const PracticeQuestion& q, WordLanguage l)
{
    if (q.numeric)
        return Num(q.value, l);
    return ChoiceText(q, q.answer, l);
}

std::u16string Explanation(const PracticeQuestion& q, WordLanguage l)
{
    const std::u16string a = U16(q.events[static_cast<std::size_t>(q.first)].name);
    const std::u16string b = U16(q.events[static_cast<std::size_t>(q.second)].name);
    const auto word = [l](Word w) { return std::u16string(WordText(w, l)); };
    const auto fact = [&](std::size_t i) { return i < q.facts.size() ? Num(q.facts[i], l) : std::u16string(); };
    std::u16string out;
    const auto add = [&out](const std::u16string& sentence) {
        if (!out.empty())
            out += u' ';
        out += sentence;
    };
    switch (q.kind) {
    case QuestionKind::Order:
        add(FillIn(WordText(Word::EOrder, l), {a, fact(0), b, fact(1)}));
        add(q.answer == "same" ? word(Word::EOrderSame) : FillIn(WordText(Word::EOrderFirst, l), {U16(q.answer)}));
        break;
    case QuestionKind::Interval:
    case QuestionKind::Cause: {
        add(FillIn(WordText(Word::EIntervalValue, l), {fact(0), fact(1), fact(2)}));
        const bool lightlike = Abs(q.facts[2]) <= kSameWithin * (q.facts[0] * q.facts[0] + q.facts[1] * q.facts[1] + 1);
        add(word(lightlike ? Word::ELightlike : q.facts[2] > Real(0) ? Word::ETimelike : Word::ESpacelike));
        add(word(q.kind == QuestionKind::Interval ? Word::EInvariant : Word::ECauseRule));
        break;
    }
    case QuestionKind::Read:
        add(FillIn(WordText(Word::ERead, l), {fact(0), Num(q.facts[1], l), fact(2), fact(3)}));
        add(FillIn(WordText(Word::EReadAxis, l), {a, q.primedTime ? u"ct'" : u"x'"}));
        break;
    case QuestionKind::Compare:
        add(FillIn(WordText(q.lengths ? Word::ECompareLength : Word::ECompareTime, l), {fact(0), fact(1)}));
        add(q.answer == "same" ? word(Word::EEqual) : FillIn(WordText(Word::ELongerIn, l), {U16(q.answer)}));
        add(word(Word::ECompareHow));
        break;
    case QuestionKind::Speed:
        add(FillIn(WordText(q.samePlace ? Word::ESpeedSamePlace : Word::ESpeedSimultaneous, l),
                   {fact(0), fact(1), ExplorerNumber(q.value, l, 1)}));
        add(word(Word::ESpeedOnly));
        break;
    }
    return out;
}

} // namespace orv
