#pragma once
// Practice: questions the program asks about its diagrams, with answers
// worked out from the Lorentz transformation (never read from pixels) and an
// explanation in the language of the words.
//
// A set is a seed, a count and a choice of topics and kinds. Its questions
// come from a random generator of whole numbers that gives the same sequence
// everywhere, so the window, the page and the render tool ask the same
// questions with the same answers. Question n depends on the seed, n and the
// questions before it: the set asks no question twice and spreads its
// questions evenly over the pairs of topic and kind it may ask. Events and
// speeds are chosen so that the answer is clear in the picture: two readings
// the question compares lie well apart unless they are meant to be the same.
//
// What a question compares is physics a teacher would sign: a time compared
// is the time between two events on one clock (the pair at one place in
// exactly one frame), a length is the distance between a rod's ends marked
// at one time (the pair simultaneous in exactly one frame).
//
// The diagrams of the questions are drawn at one client size whatever shows
// them, with the exact angle, so that what the student reads off the picture
// is the transformation. The explorer's questions compute with the exact
// speed (percent / 100); a topic's events are the pixels its picture puts
// them at, and its numbers are in pixels of that picture (px).

#include "core/diagram.h"
#include "core/explorer/exploration.h"
#include "core/geometry.h"
#include "core/lang/words.h"
#include "core/topic.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

enum class QuestionKind : unsigned char { Order, Interval, Cause, Read, Compare, Speed };
inline constexpr int kQuestionKindCount = 6;

// "order", "interval", "cause", "read", "compare", "speed".
const char* QuestionKindName(QuestionKind kind);
bool QuestionKindFromName(std::string_view name, QuestionKind& kind);
// A kind's name in the set dialog, as a word.
Word QuestionKindWord(QuestionKind kind);

// How a question is answered: by one of its choices, by a number typed
// (with its tolerance), or by the speed of K' set on the diagram (on paper:
// a number in percent of c). The shells lay out their controls by this,
// never by the kind.
enum class AnswerForm : unsigned char { Choice, Number, Speed };

// The client size the questions' diagrams are laid out for.
inline constexpr Size kPracticeClient{1024, 709};
inline constexpr int kMaxPracticeCount = 50;

// Whether practice asks anything about a topic (its index in the list):
// relativity of simultaneity, the dilation and contraction topics and the
// explorer. The others draw one event and nothing to compare.
bool PracticeAsks(int topic);
// Those topics as a list the command lines take ("4,5,6,7,8,11").
std::string PracticeTopicList();

struct PracticeSet {
    std::uint32_t seed = 1;
    int count = 10;
    std::vector<int> topics; // topic indexes that practice asks about; empty: all of them
    std::vector<QuestionKind> kinds; // empty: every kind
};

// The set's choices as the page's address and the command lines write them
// ("4,5,11", "order,read"); false for a text that names nothing known or a
// topic practice asks nothing about.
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
    bool orderInKPrime = true; // order: the frame asked about
    bool primedTime = true;    // read: ct' (true) or x' (false)
    bool lengths = false;      // compare: a rod's length (contraction) rather than a clock's time
    bool pairInKPrime = false; // compare: the frame where the pair is at one place (time) or simultaneous (length)
    bool samePlace = false;    // speed: at one place (timelike) rather than simultaneous

    // The answer: a word (an event's name, "same", "timelike", "lightlike",
    // "spacelike", "yes", "no", "K", "K'") or a number (read: the
    // coordinate in light-seconds; speed: percent of c) with the tolerance
    // accepted on either side.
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

// Where a question is asked: on the screen, where a speed question is
// answered by setting the speed, or on paper, where it is worked out.
enum class Medium : unsigned char { Screen, Paper };

// What the student is asked, in the language of the words.
std::u16string QuestionText(const PracticeQuestion& q, WordLanguage language, Medium medium = Medium::Screen);
// Two to four sentences that explain the answer, true for the diagram the
// question is drawn on.
std::u16string Explanation(const PracticeQuestion& q, WordLanguage language);
// The answer as the student would say it (a name, a word, a number with its
// unit).
std::u16string AnswerText(const PracticeQuestion& q, WordLanguage language);
AnswerForm FormOf(const PracticeQuestion& q);
// The choices a question offers, as answers (empty for a number).
std::vector<std::string> Choices(const PracticeQuestion& q);
std::u16string ChoiceText(const PracticeQuestion& q, const std::string& choice, WordLanguage language);

// Whether a given answer is right: a choice as Choices() names it, or a
// number within the tolerance on either side.
bool IsRight(const PracticeQuestion& q, const std::string& choice);
bool IsRight(const PracticeQuestion& q, Real number);

// A number as a student types it: a point or a comma, a hyphen or a minus
// sign, blanks around it, an exponent; none for anything else.
std::optional<Real> ReadAnswerNumber(std::u16string_view text);

// An answer given as text, judged as the window and the page judge it: a
// choice's name for a question with choices, a typed number (or, for a
// speed question, the speed set in percent) for a number question.
enum class Judgement : unsigned char { Right, Wrong, Unreadable };
Judgement Judge(const PracticeQuestion& q, std::u16string_view given);

// Shows a question on a diagram (started at kPracticeClient): before the
// answer without what would give it away (the readings' numbers of the
// explorer, but for a speed question, which is worked out from them; the
// side panel is the caller's to hide), after it with the construction that
// gives it (the numbers, the light cone, the frame at the answer's speed).
// Topics are drawn with the exact angle.
void ShowQuestion(Diagram& diagram, const PracticeQuestion& q, bool answered, const Texts& texts);
// The same at a speed of the student's choosing (percent of c, -99..99 for
// the explorer): a speed question before its answer, while the student
// looks for the frame that answers it.
void ShowQuestion(Diagram& diagram, const PracticeQuestion& q, bool answered, const Texts& texts, int speed);
// The speed a question's diagram shows.
int QuestionSpeed(const PracticeQuestion& q, bool answered);

// A number for a program to read: three decimals and a point, rounded half
// away from zero.
std::string ThreeDecimals(Real value);

} // namespace orv
