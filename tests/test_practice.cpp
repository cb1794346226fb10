// Practice: every answer against the Lorentz transformation worked out here
// from the question's events as the render tool prints them and its speed;
// what a compare question compares is a clock's time or a rod's length; a
// set asks no question twice and spreads over what it may ask; numbers are
// judged within their tolerance on both sides; every text in six languages.
#include "core/decimal.h"
#include "core/explorer/explorerview.h"
#include "core/lang/texts.h"
#include "core/practice/practice.h"
#include "core/utf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

using namespace orv;

using Long = long double;

// The transformation at percent / 100, as the test computes it.
struct Lorentz {
    Long beta, gamma;
    explicit Lorentz(int percent) : beta(percent / 100.0L), gamma(1 / std::sqrt(1 - beta * beta)) {}
    Long X(Long x, Long ct) const { return gamma * (x - beta * ct); }
    Long CT(Long x, Long ct) const { return gamma * (ct - beta * x); }
};

// An event as the render tool prints it: three decimals.
struct Printed {
    std::string name;
    Long x, ct;
};

std::vector<Printed> PrintedEvents(const PracticeQuestion& q)
{
    std::vector<Printed> out;
    for (const PracticeEvent& e : q.events)
        out.push_back({e.name, std::stold(ThreeDecimals(e.k.x)), std::stold(ThreeDecimals(e.k.ct))});
    return out;
}

std::string English(const std::u16string& s) { return Utf16To8(s); }

// Many questions of every kind, from many seeds.
const std::vector<PracticeQuestion>& ManyQuestions()
{
    static const std::vector<PracticeQuestion> all = [] {
        std::vector<PracticeQuestion> out;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            PracticeSet set;
            set.seed = seed * 7919;
            set.count = 12;
            for (PracticeQuestion& q : MakePractice(set))
                out.push_back(std::move(q));
        }
        return out;
    }();
    return all;
}

TEST(Practice, EveryAnswerIsTheLorentzTransformations)
{
    std::map<QuestionKind, int> asked;
    for (const PracticeQuestion& q : ManyQuestions()) {
        ++asked[q.kind];
        SCOPED_TRACE("question of kind " + std::string(QuestionKindName(q.kind)) + " on topic " +
                     std::to_string(IndexOf(q.topic)) + " at " + std::to_string(q.speed) + " %");
        const std::vector<Printed> ev = PrintedEvents(q);
        ASSERT_GE(ev.size(), 2u);
        const Printed& a = ev[static_cast<std::size_t>(q.first)];
        const Printed& b = ev[static_cast<std::size_t>(q.second)];
        const Lorentz l(q.speed);
        const bool topic = q.topic != Topic::Explorer;
        switch (q.kind) {
        case QuestionKind::Order: {
            const Long ta = q.orderInKPrime ? l.CT(a.x, a.ct) : a.ct;
            const Long tb = q.orderInKPrime ? l.CT(b.x, b.ct) : b.ct;
            // Printed to a thousandth: the same is the same within that.
            const std::string want = std::fabs(ta - tb) < 0.01L ? "same" : ta < tb ? a.name : b.name;
            EXPECT_EQ(q.answer, want);
            // Clear in the picture: apart by most of a unit (three pixels
            // of a topic's picture), or the same.
            if (want != "same") {
                EXPECT_GT(std::fabs(ta - tb), topic ? 2.99L : 0.39L);
            }
            break;
        }
        case QuestionKind::Interval:
        case QuestionKind::Cause: {
            const Long ds2 = (b.ct - a.ct) * (b.ct - a.ct) - (b.x - a.x) * (b.x - a.x);
            const std::string kind = std::fabs(ds2) < 1e-9L ? "lightlike" : ds2 > 0 ? "timelike" : "spacelike";
            if (q.kind == QuestionKind::Interval)
                EXPECT_EQ(q.answer, kind);
            else
                EXPECT_EQ(q.answer, kind == "spacelike" ? "no" : "yes");
            if (kind != "lightlike") {
                EXPECT_GT(std::fabs(ds2), 0.2L); // never a near miss of the light cone
            }
            break;
        }
        case QuestionKind::Read: {
            const Long want = q.primedTime ? l.CT(a.x, a.ct) : l.X(a.x, a.ct);
            ASSERT_TRUE(q.numeric);
            EXPECT_NEAR(static_cast<double>(Raw(q.value)), static_cast<double>(want), 1e-9);
            EXPECT_NEAR(static_cast<double>(Raw(q.tolerance)), static_cast<double>(std::max(0.2L, 0.05L * std::fabs(want))), 1e-9);
            break;
        }
        case QuestionKind::Speed: {
            const Long dx = b.x - a.x, dct = b.ct - a.ct;
            const Long v = q.samePlace ? dx / dct : dct / dx;
            EXPECT_NEAR(static_cast<double>(Raw(q.value)), static_cast<double>(100 * v), 1e-9);
            EXPECT_LT(std::fabs(v), 0.9L);
            // In that frame they are at one place, or simultaneous.
            const Lorentz at(static_cast<int>(std::lround(100 * v)));
            if (q.samePlace)
                EXPECT_NEAR(static_cast<double>(at.X(b.x, b.ct) - at.X(a.x, a.ct)), 0, 1e-9);
            else
                EXPECT_NEAR(static_cast<double>(at.CT(b.x, b.ct) - at.CT(a.x, a.ct)), 0, 1e-9);
            // The diagram starts well away from it.
            EXPECT_GE(std::abs(q.speed - static_cast<int>(std::lround(100 * v))), 20);
            break;
        }
        case QuestionKind::Compare:
            break; // CompareAsksAboutAClockOrARod
        }
    }
    for (int k = 0; k < kQuestionKindCount; ++k)
        EXPECT_GT(asked[static_cast<QuestionKind>(k)], 150) << QuestionKindName(static_cast<QuestionKind>(k));
}

// A time compared is between two events on one clock: the pair is at one
// place in exactly one frame, and the other frame, in which that clock
// moves, measures the longer time. A length is between a rod's ends marked
// at one time: the pair is simultaneous in exactly one frame, the rod is at
// rest in the other, which measures the longer length. Never at speed 0.
TEST(Practice, CompareAsksAboutAClockOrARod)
{
    int compared = 0;
    std::set<int> speeds[2];
    for (std::uint32_t seed = 1; seed <= 1200; ++seed) {
        PracticeSet set;
        set.seed = seed;
        set.count = 4;
        set.kinds = {QuestionKind::Compare};
        for (const PracticeQuestion& q : MakePractice(set)) {
            ++compared;
            SCOPED_TRACE("seed " + std::to_string(seed) + " question " + std::to_string(q.number) + " on topic " +
                         std::to_string(IndexOf(q.topic)) + " at " + std::to_string(q.speed) + " %");
            const std::vector<Printed> ev = PrintedEvents(q);
            const Lorentz l(q.speed);
            const Printed &e1 = ev[0], &e2 = ev[1];
            const bool lengths = q.topic == Topic::Contraction1 || q.topic == Topic::Contraction2;
            ASSERT_EQ(q.lengths, lengths);
            // Apart in each frame: in place for a clock, in time for a rod's ends.
            const Long apartK = std::fabs(lengths ? e2.ct - e1.ct : e2.x - e1.x);
            const Long apartKPrime = std::fabs(lengths ? l.CT(e2.x, e2.ct) - l.CT(e1.x, e1.ct) : l.X(e2.x, e2.ct) - l.X(e1.x, e1.ct));
            const Long inK = std::fabs(lengths ? e2.x - e1.x : e2.ct - e1.ct);
            const Long inKPrime = std::fabs(lengths ? l.X(e2.x, e2.ct) - l.X(e1.x, e1.ct) : l.CT(e2.x, e2.ct) - l.CT(e1.x, e1.ct));
            EXPECT_NE(q.speed, 0);
            // Together (to the pixel the picture places events at) in
            // exactly one frame, clearly apart in the other.
            const bool togetherK = apartK <= 1.01L, togetherKPrime = apartKPrime <= 1.01L;
            ASSERT_NE(togetherK, togetherKPrime) << apartK << " " << apartKPrime;
            EXPECT_GE(togetherK ? apartKPrime : apartK, 2.99L);
            const std::string other = togetherK ? "K'" : "K";
            EXPECT_EQ(q.answer, other);
            // The other frame measures the longer.
            EXPECT_GT(togetherK ? inKPrime - inK : inK - inKPrime, 2.99L);
            speeds[lengths].insert(q.speed);
        }
    }
    EXPECT_GT(compared, 2000);
    EXPECT_GT(speeds[0].size(), 20u);
    EXPECT_GT(speeds[1].size(), 20u);
}

TEST(Practice, ExplorerQuestionsShowTheirEventsAndReadingsOnThePicture)
{
    for (const PracticeQuestion& q : ManyQuestions()) {
        if (q.topic != Topic::Explorer)
            continue;
        for (bool answered : {false, true}) {
            const ExplorerView view(kPracticeClient, DiagramType::Brehme, Motion::ExactPercent(QuestionSpeed(q, answered)));
            for (const PracticeEvent& e : q.events)
                EXPECT_TRUE(view.Area().contains(view.PixelOf(e.k))) << q.number << " " << e.name;
        }
        if (q.kind == QuestionKind::Read) {
            const ExplorerView view(kPracticeClient, DiagramType::Brehme, Motion::ExactPercent(q.speed));
            const ExplorerView::Feet f = view.FeetOf(q.events[0].k);
            EXPECT_TRUE(view.Area().contains(q.primedTime ? f.ctPrime : f.xPrime));
        }
    }
}

// A set asks no question twice, asks every topic it offers, spreads its
// questions evenly over the pairs of topic and kind, and gives answers that
// vary; it is the same wherever it is made.
TEST(Practice, ASetIsVariedAndTheSameWhereverItIsMade)
{
    std::map<std::pair<int, QuestionKind>, int> perCombo;
    std::map<int, std::set<std::string>> orderAnswers;
    std::set<std::string> orderFrames;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        PracticeSet set;
        set.seed = seed;
        set.count = 12;
        const std::vector<PracticeQuestion> qs = MakePractice(set);
        ASSERT_EQ(qs.size(), 12u);
        std::set<std::string> texts;
        for (const PracticeQuestion& q : qs) {
            ++perCombo[{IndexOf(q.topic), q.kind}];
            // The same words and the same events: the same question.
            std::string id = English(QuestionText(q, WordLanguage::English)) + std::to_string(q.speed);
            for (const PracticeEvent& e : q.events)
                id += ThreeDecimals(e.k.x) + ThreeDecimals(e.k.ct);
            EXPECT_TRUE(texts.insert(id).second) << "seed " << seed << " asks twice: " << id;
            if (q.kind == QuestionKind::Order) {
                orderAnswers[IndexOf(q.topic)].insert(q.answer);
                orderFrames.insert(q.orderInKPrime ? "K'" : "K");
            }
        }
    }
    // Every topic the set offers is asked, and every pair of topic and
    // kind about as often as another.
    std::set<int> topics;
    int least = 1 << 30, most = 0;
    for (const auto& [combo, n] : perCombo) {
        topics.insert(combo.first);
        least = std::min(least, n);
        most = std::max(most, n);
    }
    for (int t = 0; t < kListedTopicCount; ++t)
        EXPECT_EQ(topics.count(t) == 1, PracticeAsks(t)) << "topic " << t;
    EXPECT_LT(most, least * 13 / 10);
    for (const auto& [topic, answers] : orderAnswers)
        EXPECT_GE(answers.size(), 2u) << "order on topic " << topic;
    EXPECT_EQ(orderFrames.size(), 2u);

    PracticeSet set;
    set.seed = 123456789;
    set.count = 12;
    set.topics = {4, 5, 11};
    const std::vector<PracticeQuestion> a = MakePractice(set), b = MakePractice(set);
    ASSERT_EQ(a.size(), 12u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].answer, b[i].answer);
        EXPECT_EQ(a[i].speed, b[i].speed);
        EXPECT_TRUE(a[i].topic == Topic::Simultaneity || a[i].topic == Topic::DilationK || a[i].topic == Topic::Explorer);
    }
    // A shorter set is the start of a longer one.
    set.count = 5;
    const std::vector<PracticeQuestion> shorter = MakePractice(set);
    for (std::size_t i = 0; i < shorter.size(); ++i)
        EXPECT_EQ(QuestionText(shorter[i], WordLanguage::English), QuestionText(a[i], WordLanguage::English));
    // Kinds no chosen topic asks give no question.
    set.topics = {4};
    set.kinds = {QuestionKind::Compare};
    EXPECT_TRUE(MakePractice(set).empty());
}

// Every sentence true for the exact picture the question is drawn on.
TEST(Practice, SentencesAreTrueForTheirPicture)
{
    int same = 0, speeds = 0;
    for (const PracticeQuestion& q : ManyQuestions()) {
        const std::string why = English(Explanation(q, WordLanguage::English));
        SCOPED_TRACE(why);
        // On the exact picture a time is read by a perpendicular onto its
        // axis: events at one time lie on a line perpendicular to it.
        EXPECT_EQ(why.find("parallel"), std::string::npos);
        if (q.kind == QuestionKind::Order && q.answer == "same") {
            ++same;
            EXPECT_NE(why.find(q.orderInKPrime ? "perpendicular to the ct' axis" : "perpendicular to the ct axis"),
                      std::string::npos);
        }
        // A frame where the pair is simultaneous exists for a spacelike
        // pair only, one where it is at one place for a timelike pair only.
        if (q.kind == QuestionKind::Speed) {
            ++speeds;
            EXPECT_NE(why.find(q.samePlace ? "only for a timelike pair" : "only for a spacelike pair"), std::string::npos);
            EXPECT_NE(English(AnswerText(q, WordLanguage::English)).find("% of c"), std::string::npos);
            EXPECT_NE(English(QuestionText(q, WordLanguage::English, Medium::Paper)).find("Work it out"), std::string::npos);
            EXPECT_EQ(English(QuestionText(q, WordLanguage::English, Medium::Screen)).find("Work it out"), std::string::npos);
        }
        // No bare numbers: every number of an explanation has its unit.
        for (const char* unit : {" px", " ls", "% of c"})
            if (why.find(unit) != std::string::npos)
                goto has_unit;
        if (q.kind != QuestionKind::Compare) {
            ADD_FAILURE() << "no unit";
        }
    has_unit:;
        if (q.topic != Topic::Explorer) {
            EXPECT_EQ(why.find(" ls"), std::string::npos);
        }
    }
    EXPECT_GT(same, 20);
    EXPECT_GT(speeds, 20);
}

TEST(Practice, EveryTextInEveryLanguageIsFilledIn)
{
    for (const PracticeQuestion& q : ManyQuestions())
        for (int l = 0; l < kWordLanguageCount; ++l) {
            const WordLanguage language = static_cast<WordLanguage>(l);
            for (const std::u16string& text : {QuestionText(q, language), QuestionText(q, language, Medium::Paper),
                                               Explanation(q, language), AnswerText(q, language)}) {
                EXPECT_FALSE(text.empty());
                // No placeholder left unfilled ("%" itself is a word: "% of c").
                for (std::size_t at = text.find(u'%'); at != std::u16string::npos; at = text.find(u'%', at + 1))
                    EXPECT_FALSE(at + 1 < text.size() && text[at + 1] >= u'1' && text[at + 1] <= u'9')
                        << QuestionKindName(q.kind) << " in language " << l;
                // Decimal commas but in English.
                if (language != WordLanguage::English && q.kind == QuestionKind::Read && text == AnswerText(q, language)) {
                    EXPECT_NE(text.find(u','), std::u16string::npos);
                }
                if (language == WordLanguage::Italian) {
                    EXPECT_EQ(text.find(u" e E"), std::u16string::npos) << "Italian wants \"ed\" before E";
                }
            }
            for (const std::string& c : Choices(q))
                EXPECT_FALSE(ChoiceText(q, c, language).empty());
        }
}

// A number is right within its tolerance on either side and wrong past it;
// a speed's tolerance is in percent of c, as its value.
TEST(Practice, NumbersAreJudgedWithinTheirToleranceOnBothSides)
{
    int judged[2] = {0, 0};
    for (const PracticeQuestion& q : ManyQuestions()) {
        if (!q.numeric)
            continue;
        const bool speed = q.kind == QuestionKind::Speed;
        ++judged[speed];
        const Long v = Raw(q.value), tol = Raw(q.tolerance);
        EXPECT_NEAR(static_cast<double>(tol), speed ? 2.0 : std::max(0.2, 0.05 * std::fabs(static_cast<double>(v))), 1e-12);
        for (int side : {-1, 1}) {
            EXPECT_TRUE(IsRight(q, Real(v + side * tol * 0.99L))) << side;
            EXPECT_TRUE(IsRight(q, Real(v + side * tol))) << side;
            EXPECT_FALSE(IsRight(q, Real(v + side * tol * 1.01L))) << side;
            EXPECT_FALSE(IsRight(q, Real(v + side * (tol + 0.01L)))) << side;
        }
        // The typed answer, judged as the window, the page and the tool judge it.
        const std::string typed = FixedDecimal(q.value, 2);
        std::u16string comma(typed.begin(), typed.end());
        std::replace(comma.begin(), comma.end(), u'.', u',');
        EXPECT_EQ(Judge(q, comma), Judgement::Right);
        EXPECT_EQ(Judge(q, u"12abc"), Judgement::Unreadable);
        if (speed) {
            const std::string whole = std::to_string(Round(q.value) + 3);
            EXPECT_EQ(Judge(q, std::u16string(whole.begin(), whole.end())), Judgement::Wrong);
        }
    }
    EXPECT_GT(judged[0], 50);
    EXPECT_GT(judged[1], 50);
}

TEST(Practice, ChoicesAreJudgedByName)
{
    for (const PracticeQuestion& q : ManyQuestions()) {
        if (q.numeric)
            continue;
        int right = 0;
        for (const std::string& c : Choices(q)) {
            const Judgement j = Judge(q, std::u16string(c.begin(), c.end()));
            EXPECT_NE(j, Judgement::Unreadable);
            right += j == Judgement::Right;
        }
        EXPECT_EQ(right, 1);
        EXPECT_EQ(Judge(q, u"maybe"), Judgement::Unreadable);
    }
}

TEST(Practice, TypedNumbers)
{
    struct Case {
        std::u16string text;
        std::optional<long double> value;
    } cases[] = {
        {u"1.5", 1.5L}, {u" -0,25 ", -0.25L}, {u"\u22123", -3.0L}, {u"+2", 2.0L}, {u"1e2", 100.0L}, {u".5", 0.5L},
        {u"", std::nullopt}, {u"-", std::nullopt}, {u"1.2.3", std::nullopt}, {u"1,5 cm", std::nullopt},
        {u"inf", std::nullopt}, {u"nan", std::nullopt}, {u"1e99999", std::nullopt}, {u"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Real> v = ReadAnswerNumber(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << Utf16To8(c.text);
        if (v) {
            EXPECT_EQ(Raw(*v), *c.value);
        }
    }
}

TEST(Practice, ListsOfTopicsAndKinds)
{
    std::vector<int> topics;
    EXPECT_TRUE(ParseTopicList("4,5,11", topics));
    EXPECT_EQ(topics, (std::vector<int>{4, 5, 11}));
    // Topics that practice asks nothing about are refused, not skipped.
    for (const char* bad : {"", "12", "4,", ",4", "4;5", "x", "-1", "004", "0", "4,2", "10"})
        EXPECT_FALSE(ParseTopicList(bad, topics)) << bad;
    std::vector<QuestionKind> kinds;
    EXPECT_TRUE(ParseKindList("order,speed", kinds));
    EXPECT_EQ(kinds, (std::vector<QuestionKind>{QuestionKind::Order, QuestionKind::Speed}));
    EXPECT_FALSE(ParseKindList("order,guess", kinds));
}

} // namespace
