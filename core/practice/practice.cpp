#include "core/practice/practice.h"

#include "core/decimal.h"
#include "core/diagrams/diagrams.h"
#include "core/explorer/explorerview.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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
    template <typename T>
    const T& Pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(Below(static_cast<int>(from.size())))]; }

private:
    std::uint64_t state_;
};

// Each kind's name, its word in the set dialog and how it is answered, in
// the order of QuestionKind.
constexpr const char* kKindNames[] = {"order", "interval", "cause", "read", "compare", "speed"};
constexpr Word kKindWords[] = {Word::KindOrder, Word::KindInterval, Word::KindCause,
                               Word::KindRead,  Word::KindCompare,  Word::KindSpeed};
constexpr AnswerForm kKindForms[] = {AnswerForm::Choice, AnswerForm::Choice, AnswerForm::Choice,
                                     AnswerForm::Number, AnswerForm::Choice, AnswerForm::Speed};
static_assert(std::size(kKindNames) == kQuestionKindCount, "a name for every kind");
static_assert(std::size(kKindWords) == kQuestionKindCount, "a word for every kind");
static_assert(std::size(kKindForms) == kQuestionKindCount, "a form of answer for every kind");

// Which kinds a topic asks. Order is asked where its answer changes with
// the speed or the frame: the pairs of the dilation topics are timelike and
// keep their order in every frame, so they are asked to compare instead.
bool Applies(int topic, QuestionKind kind)
{
    if (topic < 0 || topic >= kListedTopicCount)
        return false;
    const Topic t = TopicAt(topic);
    switch (kind) {
    case QuestionKind::Order:
        return t == Topic::Explorer || t == Topic::Simultaneity || t == Topic::Contraction1 || t == Topic::Contraction2;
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
Real Abs(Real v) { return v < Real(0) ? -v : v; }

// Two readings closer than this (in units of the explorer) could be taken
// for the same on the picture.
const Real kClearlyApart = Real(0.4L);
// On a topic's picture, in pixels: readings at least this far apart are
// told apart, and a pair this close in one frame is at one place (or at one
// time) there, to the pixel the picture places its events at.
const Real kTopicApart = Real(3);
const Real kTopicTogether = Real(1);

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
        // draw the same numbers.
        const int ct = r.Between(-380, 380);
        const int x = r.Between(-380, 380);
        const Event k = KFromHundredths(x, ct);
        if (WellInside(view, k) && FeetShown(view, k))
            return k;
    }
    return {Real(0), Real(0)};
}

std::string NameOf(int i) { return std::string(1, static_cast<char>('A' + i)); }

const PracticeEvent& First(const PracticeQuestion& q) { return q.events[static_cast<std::size_t>(q.first)]; }
const PracticeEvent& Second(const PracticeQuestion& q) { return q.events[static_cast<std::size_t>(q.second)]; }

// The time of an event in K or in K'.
Real TimeIn(const Motion& motion, Event k, bool primed) { return primed ? motion.ToPrimed(k).ct : k.ct; }

// The second event of an explorer order question, in the frame asked: at
// the same time as A (answer 0), clearly after it (1) or clearly before (2).
bool OrderPartner(Random& r, int speed, Event a, bool primed, int answer, Event& b)
{
    const Motion motion = Motion::ExactPercent(speed);
    const auto offset = [&](int dx, int dct) { return Event{a.x + Hundredths(dx), a.ct + Hundredths(dct)}; };
    if (answer == 0) {
        // At one time in the frame asked: along x in K, along ct = beta x in K'.
        const int units = r.Between(1, 3) * (r.OneIn(2) ? 1 : -1);
        b = offset(100 * units, primed ? speed * units : 0);
        return true;
    }
    const int dct = r.Between(-300, 300); // drawn first, as for AnyEvent
    const int dx = r.Between(-300, 300);
    b = offset(dx, dct);
    const Real gap = TimeIn(motion, b, primed) - TimeIn(motion, a, primed);
    return Abs(gap) >= kClearlyApart && (gap > Real(0)) == (answer == 1);
}

// The explorer questions: A and B are the pair asked about, up to two more
// events stand by.
bool MakeExplorerQuestion(Random& r, PracticeQuestion& q)
{
    q.topic = Topic::Explorer;
    q.speed = r.Between(-16, 16) * 5;
    Motion motion = Motion::ExactPercent(q.speed);
    ExplorerView view(kPracticeClient, DiagramType::Brehme, motion);
    // A speed question shows its diagram at the answer's speed too.
    std::optional<ExplorerView> answerView;
    const auto shown = [&](Event k) {
        return WellInside(view, k) && FeetShown(view, k) && (!answerView || WellInside(*answerView, k));
    };
    Event a = AnyEvent(r, view);
    Event b = a;
    const auto offset = [&](int dx, int dct) { return Event{a.x + Hundredths(dx), a.ct + Hundredths(dct)}; };
    // An order question: the frame, then its answer (A first, B first, or
    // the same time), each as likely as the other.
    int orderAnswer = 0;
    if (q.kind == QuestionKind::Order) {
        q.orderInKPrime = r.OneIn(2);
        orderAnswer = r.Below(3);
    }
    // An interval question: each kind as likely; a cause question: yes
    // (timelike or lightlike) as likely as no (spacelike).
    int intervalKind = 0;
    if (q.kind == QuestionKind::Interval)
        intervalKind = r.Below(3);
    else if (q.kind == QuestionKind::Cause)
        intervalKind = r.OneIn(2) ? 2 : r.Below(2);
    bool found = false;
    for (int attempt = 0; attempt < 400 && !found; ++attempt) {
        switch (q.kind) {
        case QuestionKind::Order:
            if (!OrderPartner(r, q.speed, a, q.orderInKPrime, orderAnswer, b))
                continue;
            break;
        case QuestionKind::Interval:
        case QuestionKind::Cause: {
            const int kind = intervalKind;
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
            motion = Motion::ExactPercent(q.speed);
            view = ExplorerView(kPracticeClient, DiagramType::Brehme, motion);
            answerView.emplace(kPracticeClient, DiagramType::Brehme, Motion::ExactPercent(v));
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
    case QuestionKind::Order: {
        const Order order = q.orderInKPrime ? rel.orderKPrime : rel.orderK;
        q.answer = order == Order::Same ? "same" : order == Order::Before ? "A" : "B";
        q.facts = {TimeIn(motion, a, q.orderInKPrime), TimeIn(motion, b, q.orderInKPrime)};
        break;
    }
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
        q.facts = {motion.Speed(), motion.Gamma(), p.x, p.ct};
        break;
    }
    case QuestionKind::Speed: {
        const Real dx = b.x - a.x, dct = b.ct - a.ct;
        q.numeric = true;
        // The frame speed that makes the pair simultaneous or co-local.
        q.value = *rel.frameSpeed * 100;
        q.tolerance = 2; // percent of c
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

// A topic's order question: a frame, a speed and a pair, chosen so that the
// answers vary: first one of the answers the topic can give (an event's name
// or the same time), then a frame, a speed and a pair that give it.
bool MakeTopicOrder(Random& r, PracticeQuestion& q)
{
    struct Candidate {
        bool primed;
        int speed, first, second;
        Real a, b;
    };
    std::vector<std::string> answers;
    std::vector<std::vector<Candidate>> byAnswer;
    for (int speed = 1; speed <= 99; ++speed) {
        const Motion motion = Motion::ExactPercent(speed);
        const std::vector<PracticeEvent> events = TopicPracticeEvents(q.topic, motion);
        for (bool primed : {false, true})
            for (int i = 0; i < static_cast<int>(events.size()); ++i)
                for (int j = i + 1; j < static_cast<int>(events.size()); ++j) {
                    const Real a = TimeIn(motion, events[static_cast<std::size_t>(i)].k, primed);
                    const Real b = TimeIn(motion, events[static_cast<std::size_t>(j)].k, primed);
                    // The same only where the picture puts them at one height
                    // of that frame; otherwise clearly apart.
                    std::string answer;
                    if (Abs(a - b) < kSameWithin * (Abs(a) + Real(1)))
                        answer = "same";
                    else if (b - a >= kTopicApart)
                        answer = events[static_cast<std::size_t>(i)].name;
                    else if (a - b >= kTopicApart)
                        answer = events[static_cast<std::size_t>(j)].name;
                    else
                        continue;
                    const auto at = std::find(answers.begin(), answers.end(), answer);
                    if (at == answers.end()) {
                        answers.push_back(answer);
                        byAnswer.emplace_back();
                    }
                    byAnswer[static_cast<std::size_t>(std::find(answers.begin(), answers.end(), answer) - answers.begin())]
                        .push_back({primed, speed, i, j, a, b});
                }
    }
    if (answers.empty())
        return false;
    // In a fixed order, whatever order they were found in.
    std::vector<std::size_t> sorted(answers.size());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = i;
    std::sort(sorted.begin(), sorted.end(), [&](std::size_t x, std::size_t y) { return answers[x] < answers[y]; });
    const std::size_t answer = r.Pick(sorted);
    const Candidate& c = r.Pick(byAnswer[answer]);
    q.speed = c.speed;
    q.orderInKPrime = c.primed;
    q.events = TopicPracticeEvents(q.topic, Motion::ExactPercent(c.speed));
    q.first = c.first;
    q.second = c.second;
    q.answer = answers[answer];
    q.facts = {c.a, c.b};
    return true;
}

// A topic's compare question. Dilation: the pair is at one place in
// exactly one frame, whose clock shows the proper time; the other frame
// measures the longer time. Contraction: the pair is simultaneous in
// exactly one frame, which marks the ends of a rod moving in it; the rod is
// at rest in the other frame, which measures the longer length. Only the
// speeds where the picture's events hold to that are asked, never 0.
bool MakeTopicCompare(Random& r, PracticeQuestion& q)
{
    q.lengths = q.topic == Topic::Contraction1 || q.topic == Topic::Contraction2;
    struct Candidate {
        int speed;
        bool pairInKPrime;
        Real inK, inKPrime; // the times or lengths measured in each frame
    };
    std::vector<Candidate> candidates;
    for (int speed = 1; speed <= 99; ++speed) {
        const Motion motion = Motion::ExactPercent(speed);
        const std::vector<PracticeEvent> events = TopicPracticeEvents(q.topic, motion);
        const Event e1 = events[0].k, e2 = events[1].k;
        const Event p1 = motion.ToPrimed(e1), p2 = motion.ToPrimed(e2);
        // What holds the pair together in a frame (one place for a clock,
        // one time for a rod's ends), and what is measured there.
        const Real togetherK = Abs(q.lengths ? e2.ct - e1.ct : e2.x - e1.x);
        const Real togetherKPrime = Abs(q.lengths ? p2.ct - p1.ct : p2.x - p1.x);
        const Real inK = Abs(q.lengths ? e2.x - e1.x : e2.ct - e1.ct);
        const Real inKPrime = Abs(q.lengths ? p2.x - p1.x : p2.ct - p1.ct);
        const bool inKOnly = togetherK <= kTopicTogether && togetherKPrime >= kTopicApart;
        const bool inKPrimeOnly = togetherKPrime <= kTopicTogether && togetherK >= kTopicApart;
        if (inKOnly == inKPrimeOnly)
            continue;
        // The other frame measures the longer, by enough to see.
        const Real proper = inKOnly ? inK : inKPrime, other = inKOnly ? inKPrime : inK;
        if (other - proper < kTopicApart)
            continue;
        candidates.push_back({speed, inKPrimeOnly, inK, inKPrime});
    }
    if (candidates.empty())
        return false;
    const Candidate& c = r.Pick(candidates);
    q.speed = c.speed;
    q.events = TopicPracticeEvents(q.topic, Motion::ExactPercent(c.speed));
    q.first = 0;
    q.second = 1;
    q.pairInKPrime = c.pairInKPrime;
    q.answer = c.pairInKPrime ? "K" : "K'";
    q.facts = {c.inK, c.inKPrime};
    return true;
}

bool MakeTopicQuestion(Random& r, PracticeQuestion& q)
{
    return q.kind == QuestionKind::Order ? MakeTopicOrder(r, q) : MakeTopicCompare(r, q);
}

// What makes two questions the same question: the same words about the same
// picture.
std::string Identity(const PracticeQuestion& q)
{
    std::string id = std::string(QuestionKindName(q.kind)) + '|' + std::to_string(IndexOf(q.topic)) + '|' +
                     std::to_string(q.speed) + '|' + std::to_string(q.first) + '|' + std::to_string(q.second) + '|' +
                     (q.orderInKPrime ? '1' : '0') + (q.primedTime ? '1' : '0') + (q.samePlace ? '1' : '0');
    for (const PracticeEvent& e : q.events)
        id += '|' + e.name + '=' + ThreeDecimals(e.k.x) + ',' + ThreeDecimals(e.k.ct);
    return id;
}

std::u16string U16(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string Fill(Word w, WordLanguage l, std::initializer_list<std::u16string_view> args) { return FillWord(w, l, args); }

bool OnTopic(const PracticeQuestion& q) { return q.topic != Topic::Explorer; }

// A coordinate or a time with its unit: pixels of a topic's picture, to a
// tenth; light-seconds of the explorer, to a hundredth.
std::u16string Value(const PracticeQuestion& q, Real v, WordLanguage l)
{
    if (OnTopic(q))
        return Fill(Word::ValuePixels, l, {LanguageDecimal(FixedDecimal(v, 1), l)});
    return Fill(Word::ValueLightSeconds, l, {ExplorerNumber(v, l)});
}

std::u16string Percent(Real percent, WordLanguage l)
{
    return Fill(Word::PercentOfC, l, {LanguageDecimal(FixedDecimal(percent, 1), l)});
}

std::u16string FrameName(bool primed) { return primed ? u"K'" : u"K"; }

} // namespace

const char* QuestionKindName(QuestionKind kind) { return kKindNames[static_cast<int>(kind)]; }

Word QuestionKindWord(QuestionKind kind) { return kKindWords[static_cast<int>(kind)]; }

AnswerForm FormOf(const PracticeQuestion& q) { return kKindForms[static_cast<int>(q.kind)]; }

bool QuestionKindFromName(std::string_view name, QuestionKind& kind)
{
    for (int i = 0; i < kQuestionKindCount; ++i)
        if (name == kKindNames[i]) {
            kind = static_cast<QuestionKind>(i);
            return true;
        }
    return false;
}

bool PracticeAsks(int topic)
{
    for (int k = 0; k < kQuestionKindCount; ++k)
        if (Applies(topic, static_cast<QuestionKind>(k)))
            return true;
    return false;
}

std::string PracticeTopicList()
{
    std::string out;
    for (int t = 0; t < kListedTopicCount; ++t)
        if (PracticeAsks(t))
            out += (out.empty() ? "" : ",") + std::to_string(t);
    return out;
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
        if (t >= kListedTopicCount || !PracticeAsks(t))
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
        return Round(q.value);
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
        diagram.SetExplorerValues(answered || q.kind == QuestionKind::Speed);
    }
    diagram.Show(q.topic, speed, texts);
}

std::vector<PracticeQuestion> MakePractice(const PracticeSet& set)
{
    // Every pair of topic and kind the set may ask, each asked as often as
    // the others: a question takes one of those asked least so far.
    struct Combo {
        int topic;
        QuestionKind kind;
        int asked = 0;
    };
    std::vector<Combo> combos;
    for (int t = 0; t < kListedTopicCount; ++t) {
        if (!set.topics.empty() && std::find(set.topics.begin(), set.topics.end(), t) == set.topics.end())
            continue;
        for (int k = 0; k < kQuestionKindCount; ++k) {
            const QuestionKind kind = static_cast<QuestionKind>(k);
            if (!set.kinds.empty() && std::find(set.kinds.begin(), set.kinds.end(), kind) == set.kinds.end())
                continue;
            if (Applies(t, kind))
                combos.push_back({t, kind});
        }
    }
    std::vector<PracticeQuestion> out;
    if (combos.empty())
        return out;
    std::vector<std::string> asked;
    const int count = std::clamp(set.count, 1, kMaxPracticeCount);
    for (int n = 1; n <= count; ++n) {
        Random r(static_cast<std::uint64_t>(set.seed) * 0x100000001B3ull + static_cast<std::uint64_t>(n));
        std::vector<bool> tried(combos.size(), false);
        for (int attempt = 0; attempt < 60; ++attempt) {
            int least = -1;
            for (std::size_t i = 0; i < combos.size(); ++i)
                if (!tried[i] && (least < 0 || combos[i].asked < least))
                    least = combos[i].asked;
            if (least < 0)
                break; // nothing left to ask for this number
            std::vector<std::size_t> open;
            for (std::size_t i = 0; i < combos.size(); ++i)
                if (!tried[i] && combos[i].asked == least)
                    open.push_back(i);
            const std::size_t c = r.Pick(open);
            PracticeQuestion q;
            q.number = static_cast<int>(out.size()) + 1;
            q.kind = combos[c].kind;
            q.topic = TopicAt(combos[c].topic);
            // A combination that makes no new question after a few tries
            // is left for this number.
            bool made = false;
            for (int again = 0; again < 4 && !made; ++again) {
                made = OnTopic(q) ? MakeTopicQuestion(r, q) : MakeExplorerQuestion(r, q);
                made = made && std::find(asked.begin(), asked.end(), Identity(q)) == asked.end();
            }
            if (!made) {
                tried[c] = true;
                continue;
            }
            ++combos[c].asked;
            asked.push_back(Identity(q));
            out.push_back(std::move(q));
            break;
        }
    }
    return out;
}

std::string ThreeDecimals(Real value) { return FixedDecimal(value, 3); }

std::vector<std::string> Choices(const PracticeQuestion& q)
{
    switch (q.kind) {
    case QuestionKind::Order: return {First(q).name, Second(q).name, "same"};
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
        return Fill(Word::InFrame, l, {U16(choice)});
    return U16(choice);
}

bool IsRight(const PracticeQuestion& q, const std::string& choice) { return !q.numeric && choice == q.answer; }

bool IsRight(const PracticeQuestion& q, Real number)
{
    // The tolerance on either side; a hair more, so that the bound itself,
    // typed to its last decimal, counts.
    return q.numeric && Abs(number - q.value) <= q.tolerance + Real(1e-9L);
}

std::optional<Real> ReadAnswerNumber(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text) {
        if (c == u',')
            c = u'.';
        else if (c == u'\u2212')
            c = u'-';
        if (c > 0x7f)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    const std::size_t from = ascii.find_first_not_of(" \t");
    const std::size_t to = ascii.find_last_not_of(" \t");
    if (from == std::string::npos)
        return std::nullopt;
    ascii = ascii.substr(from, to - from + 1);
    // A sign, digits with at most one point, an exponent: nothing else.
    std::size_t i = 0;
    if (i < ascii.size() && (ascii[i] == '-' || ascii[i] == '+'))
        ++i;
    bool digits = false, point = false;
    for (; i < ascii.size(); ++i) {
        const char c = ascii[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    if (i < ascii.size() && (ascii[i] == 'e' || ascii[i] == 'E')) {
        ++i;
        if (i < ascii.size() && (ascii[i] == '-' || ascii[i] == '+'))
            ++i;
        const std::size_t start = i;
        while (i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9' && i - start < 4)
            ++i;
        if (i == start)
            return std::nullopt;
    }
    if (i != ascii.size())
        return std::nullopt;
    const long double v = std::strtold(ascii.c_str(), nullptr);
    if (!std::isfinite(v))
        return std::nullopt;
    return Real(v);
}

Judgement Judge(const PracticeQuestion& q, std::u16string_view given)
{
    if (q.numeric) {
        const std::optional<Real> v = ReadAnswerNumber(given);
        if (!v)
            return Judgement::Unreadable;
        return IsRight(q, *v) ? Judgement::Right : Judgement::Wrong;
    }
    const std::vector<std::string> choices = Choices(q);
    for (const std::string& c : choices)
        if (given == U16(c))
            return IsRight(q, c) ? Judgement::Right : Judgement::Wrong;
    return Judgement::Unreadable;
}

std::u16string QuestionText(const PracticeQuestion& q, WordLanguage l, Medium medium)
{
    const std::u16string a = U16(First(q).name);
    const std::u16string b = U16(Second(q).name);
    switch (q.kind) {
    case QuestionKind::Order: return Fill(q.orderInKPrime ? Word::QOrderKPrime : Word::QOrderK, l, {a, b});
    case QuestionKind::Interval: return Fill(Word::QInterval, l, {a, b});
    case QuestionKind::Cause: return Fill(Word::QCause, l, {a, b});
    case QuestionKind::Read:
        return Fill(q.primedTime ? Word::QReadCtPrime : Word::QReadXPrime, l, {a, Value(q, q.tolerance, l)});
    case QuestionKind::Compare: return Fill(q.lengths ? Word::QCompareLength : Word::QCompareTime, l, {a, b});
    case QuestionKind::Speed: {
        std::u16string text = Fill(q.samePlace ? Word::QSpeedSamePlace : Word::QSpeedSimultaneous, l, {a, b});
        if (medium == Medium::Paper)
            text += u' ' + std::u16string(WordText(Word::QSpeedOnPaper, l));
        return text;
    }
    }
    return {};
}

std::u16string AnswerText(const PracticeQuestion& q, WordLanguage l)
{
    if (q.kind == QuestionKind::Speed)
        return Percent(q.value, l);
    if (q.numeric)
        return Value(q, q.value, l);
    return ChoiceText(q, q.answer, l);
}

std::u16string Explanation(const PracticeQuestion& q, WordLanguage l)
{
    const std::u16string a = U16(First(q).name);
    const std::u16string b = U16(Second(q).name);
    const auto word = [l](Word w) { return std::u16string(WordText(w, l)); };
    const auto fact = [&](std::size_t i) { return i < q.facts.size() ? Value(q, q.facts[i], l) : std::u16string(); };
    std::u16string out;
    const auto add = [&out](const std::u16string& sentence) {
        if (!out.empty())
            out += u' ';
        out += sentence;
    };
    switch (q.kind) {
    case QuestionKind::Order: {
        const std::u16string frame = FrameName(q.orderInKPrime);
        add(Fill(q.orderInKPrime ? Word::EOrderKPrime : Word::EOrderK, l, {a, fact(0), b, fact(1)}));
        // Every practice diagram is drawn with the exact angle: a time is
        // read by a perpendicular onto its axis.
        add(q.answer == "same" ? Fill(Word::EOrderSameBrehme, l, {frame, q.orderInKPrime ? u"ct'" : u"ct"})
                               : Fill(Word::EOrderFirst, l, {U16(q.answer), frame}));
        break;
    }
    case QuestionKind::Interval:
    case QuestionKind::Cause: {
        const std::u16string squared =
            Fill(Word::ValueSquareLightSeconds, l, {ExplorerNumber(q.facts[2], l)});
        add(Fill(Word::EIntervalValue, l, {fact(0), fact(1), squared}));
        const PairRelation rel = Relate(Motion(), First(q).k, Second(q).k);
        add(word(rel.kind == IntervalKind::Lightlike  ? Word::ELightlike
                 : rel.kind == IntervalKind::Timelike ? Word::ETimelike
                                                      : Word::ESpacelike));
        add(word(q.kind == QuestionKind::Interval ? Word::EInvariant : Word::ECauseRule));
        break;
    }
    case QuestionKind::Read:
        add(Fill(Word::ERead, l,
                   {ExplorerNumber(q.facts[0], l), ExplorerNumber(q.facts[1], l, 3), fact(2), fact(3)}));
        add(Fill(Word::EReadAxis, l, {a, q.primedTime ? u"ct'" : u"x'"}));
        break;
    case QuestionKind::Compare: {
        // Facts: what K measures, what K' measures.
        const bool together = q.pairInKPrime;
        const std::u16string here = FrameName(together), there = FrameName(!together);
        const std::u16string prime = together ? u"'" : u"";
        const std::u16string otherPrime = together ? u"" : u"'";
        const Real proper = together ? q.facts[1] : q.facts[0];
        const Real other = together ? q.facts[0] : q.facts[1];
        if (!q.lengths) {
            add(Fill(Word::EClockAtRest, l,
                       {a, b, here, u"cΔt" + prime + u" = " + Value(q, proper, l)}));
            add(Fill(Word::EClockMoves, l, {there, u"cΔt" + otherPrime + u" = " + Value(q, other, l)}));
            add(Fill(Word::ELongerTime, l, {there}));
        } else {
            add(Fill(Word::ERodEnds, l, {a, b, here, u"Δx" + prime + u" = " + Value(q, proper, l)}));
            add(Fill(Word::ERodAtRest, l, {there, u"Δx" + otherPrime + u" = " + Value(q, other, l)}));
            add(Fill(Word::ELongerLength, l, {there}));
        }
        break;
    }
    case QuestionKind::Speed:
        add(Fill(q.samePlace ? Word::ESpeedSamePlace : Word::ESpeedSimultaneous, l,
                   {fact(0), fact(1), Percent(q.value, l)}));
        add(word(q.samePlace ? Word::ESpeedTimelikeOnly : Word::ESpeedSpacelikeOnly));
        break;
    }
    return out;
}

} // namespace orv
