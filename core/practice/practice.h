#pragma once
// Practice: questions the program asks about its diagrams, with answers
// worked out from the Lorentz transformation (never read from pixels) and an
// explanation in the language of the words.
//
// A set is a seed, a count and a choice of topics and kinds. Question n of a
// set depends on the seed and n alone, through a random generator of whole
// numbers that gives the same sequence everywhere, so the window, the page
// and the render tool ask the same questions with the same answers. Events
// and speeds are chosen so that the answer is clear in the picture: two
// readings the question compares lie well apart unless they are meant to be
// the same.
//
// The diagrams of the questions are drawn at one client size whatever shows
// them, with the exact angle, so that what the student reads off the picture
// is the transformation.

#include "core/diagram.h"
#include "core/explorer/exploration.h"
#include "core/geometry.h"
#include "core/lang/words.h"
#include "core/topic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

enum class QuestionKind : unsigned char { Order, Interval, Cause, Read, Compare, Speed };
inline constexpr int kQuestionKindCount = 6;

// "order", "interval", "cause", "read", "compare", "speed".
const char* QuestionKindName(QuestionKind kind);
bool QuestionKindFromName(std::string_view name, QuestionKind& kind);

// The client size the questions' diagrams are laid out for.
inline constexpr Size kPracticeClient{1024, 709};
inline constexpr int kMaxPracticeCount = 50;

struct PracticeSet {
    std::uint32_t seed = 1;
    int count = 10;
    std::vector<int> topics; // topic indexes 0..11; empty: every topic a kind applies to
    std::vector<QuestionKind> kinds; // empty: every kind
};

// The set's choices as the page's address and the command lines write them
// ("4,5,11", "order,read"); false for a text that names nothing known.
bool ParseTopicList(std::string_view text, std::vector<int>& topics);
bool ParseKindList(std::string_view text, std::vector<QuestionKind>& kinds);

struct PracticeEvent {
    std::string name; // "A".. for the explorer, "E1".. for a topic's events
    Event k;          // in K
};

struct PracticeQuestion {
    int number = 1;
    QuestionKind kind = QuestionKind::Order;
    Topic topic = Topic::Explorer;
    int speed = 0; // percent of c: the diagram's (for a speed question, where it starts)
    std::vector<PracticeEvent> events;
    int first = 0, second = 1; // the events the question is about
    bool primedTime = true;    // read: ct' (true) or x' (false)
    bool lengths = false;      // compare: lengths (contraction) rather than times
    bool samePlace = false;    // speed: at one place (timelike) rather than simultaneous

    // The answer: a word (an event's name, "same", "timelike", "lightlike",
    // "spacelike", "yes", "no", "K", "K'") or a number (read: the
    // coordinate; speed: percent of c) with the tolerance accepted.
    std::string answer;
    bool numeric = false;
    Real value = 0;
    Real tolerance = 0;
    // The numbers the explanation gives, worked out with the answer.
    std::vector<Real> facts;

    // The exploration the question's diagram shows (explorer questions).
    Exploration ToExploration() const;
};

// The questions of a set. A set whose topics and kinds allow no question at
// all gives none.
std::vector<PracticeQuestion> MakePractice(const PracticeSet& set);

// What the student is asked, in the language of the words.
std::u16string QuestionText(const PracticeQuestion& q, WordLanguage language);
// Two or three sentences that explain the answer.
std::u16string Explanation(const PracticeQuestion& q, WordLanguage language);
// The answer as the student would say it (a name, a word, a number).
std::u16string AnswerText(const PracticeQuestion& q, WordLanguage language);
// The choices a question offers, as answers (empty for a number).
std::vector<std::string> Choices(const PracticeQuestion& q);
std::u16string ChoiceText(const PracticeQuestion& q, const std::string& choice, WordLanguage language);

// Whether a given answer is right: a choice as Choices() names it, or a
// number within the tolerance.
bool IsRight(const PracticeQuestion& q, const std::string& choice);
bool IsRight(const PracticeQuestion& q, Real number);

// Shows a question on a diagram (started at kPracticeClient): before the
// answer without what would give it away (the readings' numbers of the
// explorer; the side panel is the caller's to hide), after it with the
// construction that gives it (the numbers, the light cone, the frame at the
// answer's speed). Topics are drawn with the exact angle.
void ShowQuestion(Diagram& diagram, const PracticeQuestion& q, bool answered, const Texts& texts);
// The same at a speed of the student's choosing (percent of c, -99..99 for
// the explorer): a speed question before its answer, while the student
// looks for the frame that answers it.
void ShowQuestion(Diagram& diagram, const PracticeQuestion& q, bool answered, const Texts& texts, int speed);
// The speed a question's diagram shows.
int QuestionSpeed(const PracticeQuestion& q, bool answered);

// A number for a program to read: three decimals and a point.
std::string ThreeDecimals(Real value);

} // namespace orv
