// Practice: every answer against the Lorentz transformation worked out here
// from the question's own events and speed; a set is the same wherever it is
// made; no answer is ambiguous in its picture; every text in six languages.
#include "core/explorer/explorerview.h"
#include "core/lang/texts.h"
#include "core/practice/practice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace {

using namespace orv;

double D(Real v) { return static_cast<double>(Raw(v)); }

struct Lorentz {
    double beta, gamma;
    explicit Lorentz(int percent) : beta(static_cast<float>(percent / 100.0)), gamma(1 / std::sqrt(1 - beta * beta)) {}
    double X(double x, double ct) const { return gamma * (x - beta * ct); }
    double CT(double x, double ct) const { return gamma * (ct - beta * x); }
};

// Many questions of every kind, from many seeds.
std::vector<PracticeQuestion> ManyQuestions()
{
    std::vector<PracticeQuestion> all;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        PracticeSet set;
        set.seed = seed * 7919;
        set.count = 20;
        for (PracticeQuestion& q : MakePractice(set))
            all.push_back(std::move(q));
    }
    return all;
}

TEST(Practice, EveryAnswerIsTheLorentzTransformations)
{
    std::map<QuestionKind, int> asked;
    for (const PracticeQuestion& q : ManyQuestions()) {
        ++asked[q.kind];
        SCOPED_TRACE("question of kind " + std::string(QuestionKindName(q.kind)) + " on topic " +
                     std::to_string(IndexOf(q.topic)) + " at " + std::to_string(q.speed) + " %");
        ASSERT_GE(q.events.size(), 2u);
        const auto& a = q.events[static_cast<std::size_t>(q.first)];
        const auto& b = q.events[static_cast<std::size_t>(q.second)];
        const double ax = D(a.k.x), act = D(a.k.ct), bx = D(b.k.x), bct = D(b.k.ct);
        const Lorentz l(q.speed);
        // Apart by less than this is "the same" in the picture: a hundredth
        // of the explorer's unit, half a pixel of a topic's.
        const double same = q.topic == Topic::Explorer ? 1e-6 : 0.5;
        switch (q.kind) {
        case QuestionKind::Order: {
            const double ta = l.CT(ax, act), tb = l.CT(bx, bct);
            const std::string want = std::fabs(ta - tb) < same ? "same" : ta < tb ? a.name : b.name;
            EXPECT_EQ(q.answer, want);
            // Clear in the picture: apart by most of a unit, or the same.
            if (want != "same") {
                EXPECT_GT(std::fabs(ta - tb), q.topic == Topic::Explorer ? 0.39 : 3.0);
            }
            break;
        }
        case QuestionKind::Interval:
        case QuestionKind::Cause: {
            const double ds2 = (bct - act) * (bct - act) - (bx - ax) * (bx - ax);
            const std::string kind = std::fabs(ds2) < 1e-6 ? "lightlike" : ds2 > 0 ? "timelike" : "spacelike";
            if (q.kind == QuestionKind::Interval)
                EXPECT_EQ(q.answer, kind);
            else
                EXPECT_EQ(q.answer, kind == "spacelike" ? "no" : "yes");
            if (kind != "lightlike") {
                EXPECT_GT(std::fabs(ds2), 0.2); // never a near miss of the light cone
            }
            break;
        }
        case QuestionKind::Read: {
            const double want = q.primedTime ? l.CT(ax, act) : l.X(ax, act);
            ASSERT_TRUE(q.numeric);
            EXPECT_NEAR(D(q.value), want, 1e-9);
            EXPECT_NEAR(D(q.tolerance), std::max(0.2, 0.05 * std::fabs(want)), 1e-9);
            EXPECT_TRUE(IsRight(q, Real(want + 0.19)));
            EXPECT_FALSE(IsRight(q, Real(want + D(q.tolerance) + 0.01)));
            break;
        }
        case QuestionKind::Speed: {
            const double dx = bx - ax, dct = bct - act;
            const double v = q.samePlace ? dx / dct : dct / dx;
            EXPECT_NEAR(D(q.value), 100 * v, 1e-9);
            EXPECT_LT(std::fabs(v), 0.9);
            // In that frame they are at one place, or simultaneous.
            const Lorentz at(static_cast<int>(std::lround(100 * v)));
            if (q.samePlace)
                EXPECT_NEAR(at.X(bx, bct), at.X(ax, act), 1e-5);
            else
                EXPECT_NEAR(at.CT(bx, bct), at.CT(ax, act), 1e-5);
            // The diagram starts well away from it.
            EXPECT_GE(std::abs(q.speed - static_cast<int>(std::lround(100 * v))), 20);
            break;
        }
        case QuestionKind::Compare: {
            const bool lengths = q.topic == Topic::Contraction1 || q.topic == Topic::Contraction2;
            EXPECT_EQ(q.lengths, lengths);
            const double inK = lengths ? std::fabs(ax - bx) : std::fabs(bct - act);
            const double inKPrime = lengths ? std::fabs(l.X(ax, act) - l.X(bx, bct)) : std::fabs(l.CT(bx, bct) - l.CT(ax, act));
            const std::string want = q.speed == 0 ? "same" : inK > inKPrime ? "K" : "K'";
            EXPECT_EQ(q.answer, want);
            if (q.speed != 0)
                EXPECT_GE(std::fabs(inK - inKPrime), 3.0); // pixels apart in the picture
            else
                EXPECT_NEAR(inK, inKPrime, 1e-9);
            break;
        }
        }
    }
    for (int k = 0; k < kQuestionKindCount; ++k)
        EXPECT_GT(asked[static_cast<QuestionKind>(k)], 40) << QuestionKindName(static_cast<QuestionKind>(k));
}

TEST(Practice, ExplorerQuestionsShowTheirEventsAndReadingsOnThePicture)
{
    for (const PracticeQuestion& q : ManyQuestions()) {
        if (q.topic != Topic::Explorer)
            continue;
        for (bool answered : {false, true}) {
            const ExplorerView view(kPracticeClient, DiagramType::Brehme, Motion::AtPercent(QuestionSpeed(q, answered)));
            for (const PracticeEvent& e : q.events)
                EXPECT_TRUE(view.Area().contains(view.PixelOf(e.k))) << q.number << " " << e.name;
        }
        if (q.kind == QuestionKind::Read) {
            const ExplorerView view(kPracticeClient, DiagramType::Brehme, Motion::AtPercent(q.speed));
            const ExplorerView::Feet f = view.FeetOf(q.events[0].k);
            EXPECT_TRUE(view.Area().contains(q.primedTime ? f.ctPrime : f.xPrime));
        }
    }
}

TEST(Practice, ASetIsTheSameWhereverItIsMade)
{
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
    // Question n depends on the seed and n alone: a shorter set is the start of a longer one.
    set.count = 5;
    const std::vector<PracticeQuestion> shorter = MakePractice(set);
    for (std::size_t i = 0; i < shorter.size(); ++i) {
        EXPECT_EQ(shorter[i].answer, a[i].answer);
        EXPECT_EQ(QuestionText(shorter[i], WordLanguage::English), QuestionText(a[i], WordLanguage::English));
    }
    // Kinds no chosen topic asks give no question.
    set.topics = {2};
    set.kinds = {QuestionKind::Compare};
    EXPECT_TRUE(MakePractice(set).empty());
}

TEST(Practice, EveryTextInEveryLanguageIsFilledIn)
{
    for (const PracticeQuestion& q : ManyQuestions())
        for (int l = 0; l < kWordLanguageCount; ++l) {
            const WordLanguage language = static_cast<WordLanguage>(l);
            for (const std::u16string& text : {QuestionText(q, language), Explanation(q, language), AnswerText(q, language)}) {
                EXPECT_FALSE(text.empty());
                // No placeholder left unfilled ("%" itself is a word: "% of c").
                for (std::size_t at = text.find(u'%'); at != std::u16string::npos; at = text.find(u'%', at + 1))
                    EXPECT_FALSE(at + 1 < text.size() && text[at + 1] >= u'1' && text[at + 1] <= u'9')
                        << QuestionKindName(q.kind) << " in language " << l;
            }
            for (const std::string& c : Choices(q))
                EXPECT_FALSE(ChoiceText(q, c, language).empty());
        }
}

TEST(Practice, ListsOfTopicsAndKinds)
{
    std::vector<int> topics;
    EXPECT_TRUE(ParseTopicList("4,5,11", topics));
    EXPECT_EQ(topics, (std::vector<int>{4, 5, 11}));
    for (const char* bad : {"", "12", "4,", ",4", "4;5", "x", "-1", "004"})
        EXPECT_FALSE(ParseTopicList(bad, topics)) << bad;
    std::vector<QuestionKind> kinds;
    EXPECT_TRUE(ParseKindList("order,speed", kinds));
    EXPECT_EQ(kinds, (std::vector<QuestionKind>{QuestionKind::Order, QuestionKind::Speed}));
    EXPECT_FALSE(ParseKindList("order,guess", kinds));
}

} // namespace
