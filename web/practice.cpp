// Practice in the page: the set an address asks for (the same questions,
// speeds, events and answers as the window and the render tool make from the
// same seed), each question's diagram before and after the answer, and the
// answer checked. Nothing here leaves the page.

#include "core/practice/practice.h"
#include "core/topic.h"
#include "core/utf.h"
#include "web/webstate.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using web::Hand;
using web::Quote;
using web::State;
using web::Web;

const orv::PracticeQuestion* Question(int number)
{
    const Web& w = State();
    if (number < 1 || number > static_cast<int>(w.practice.size()))
        return nullptr;
    return &w.practice[static_cast<std::size_t>(number - 1)];
}

void Field(std::string& out, const char* name, std::u16string_view text)
{
    out += ",\"";
    out += name;
    out += "\":";
    Quote(out, text);
}

std::u16string Ascii(const std::string& s) { return {s.begin(), s.end()}; }

} // namespace

extern "C" {

// Makes the set of a seed (0..999999999), a count (1..50), topics ("4,5,11",
// "" for all) and kinds ("order,read", "" for all): the number of questions,
// or 0 with ov_reason saying why there are none.
EMSCRIPTEN_KEEPALIVE int ov_pr_make(double seed, int count, const char* topics, const char* kinds)
{
    Web& w = State();
    orv::PracticeSet set;
    if (!(seed >= 0 && seed <= 999999999) || seed != std::floor(seed)) {
        w.text = "bad seed";
        return 0;
    }
    if (count < 1 || count > orv::kMaxPracticeCount) {
        w.text = "bad count";
        return 0;
    }
    set.seed = static_cast<std::uint32_t>(seed);
    set.count = count;
    if (*topics && !orv::ParseTopicList(topics, set.topics)) {
        w.text = std::string("bad topics '") + topics + "': practice asks about topics " + orv::PracticeTopicList();
        return 0;
    }
    if (*kinds && !orv::ParseKindList(kinds, set.kinds)) {
        w.text = std::string("bad kinds '") + kinds + "'";
        return 0;
    }
    std::vector<orv::PracticeQuestion> made = orv::MakePractice(set);
    if (made.empty()) {
        w.text = "no question of these kinds is asked about these topics";
        return 0;
    }
    w.practiceSet = set;
    w.practice = std::move(made);
    return static_cast<int>(w.practice.size());
}

// The set as JSON, in the language of the words: one object a question,
//   {"number":n,"kind":"order","topic":t,"speed":p,"events":"A=x,ct;...",
//    "text":s,"paperText":s,"answer":s,"tolerance":"0.050"|"","numeric":b,
//    "form":"choice"|"number"|"speed",
//    "choices":[{"id":s,"text":s}...],"answerText":s,"explanation":s}
// events and tolerance with three decimals, as the render tool prints them.
EMSCRIPTEN_KEEPALIVE const char* ov_pr_set()
{
    const Web& w = State();
    const orv::WordLanguage language = orv::WordLanguageOf(w.lang);
    std::string out = "[";
    for (const orv::PracticeQuestion& q : w.practice) {
        if (out.size() > 1)
            out += ',';
        out += "{\"number\":" + std::to_string(q.number) + ",\"kind\":\"" + orv::QuestionKindName(q.kind) +
               "\",\"topic\":" + std::to_string(orv::IndexOf(q.topic)) + ",\"speed\":" + std::to_string(q.speed);
        std::string events;
        for (const orv::PracticeEvent& e : q.events) {
            if (!events.empty())
                events += ';';
            events += e.name + "=" + orv::ThreeDecimals(e.k.x) + "," + orv::ThreeDecimals(e.k.ct);
        }
        Field(out, "events", Ascii(events));
        Field(out, "text", orv::QuestionText(q, language));
        Field(out, "paperText", orv::QuestionText(q, language, orv::Medium::Paper));
        Field(out, "answer", Ascii(q.answer));
        Field(out, "tolerance", Ascii(q.numeric ? orv::ThreeDecimals(q.tolerance) : std::string()));
        static constexpr const char* kForms[] = {"choice", "number", "speed"};
        out += std::string(",\"numeric\":") + (q.numeric ? "true" : "false") + ",\"form\":\"" +
               kForms[static_cast<int>(orv::FormOf(q))] + "\",\"choices\":[";
        bool first = true;
        for (const std::string& choice : orv::Choices(q)) {
            out += first ? "{\"id\":" : ",{\"id\":";
            first = false;
            Quote(out, Ascii(choice));
            Field(out, "text", orv::ChoiceText(q, choice, language));
            out += '}';
        }
        out += ']';
        Field(out, "answerText", orv::AnswerText(q, language));
        Field(out, "explanation", orv::Explanation(q, language));
        out += '}';
    }
    out += ']';
    return Hand(std::move(out));
}

// Draws question `number` on the diagram (started at the practice's client
// size): before the answer, a speed question at `speed` (the student's
// slider; another value for the question's own), after it with the
// construction. The speed drawn, or -1000 for no such question.
EMSCRIPTEN_KEEPALIVE int ov_pr_show(int number, int answered, int speed)
{
    Web& w = State();
    const orv::PracticeQuestion* q = Question(number);
    if (!q || !w.diagram.Started())
        return -1000;
    orv::PracticeQuestion shown = *q;
    if (!answered && q->kind == orv::QuestionKind::Speed && speed >= -99 && speed <= 99)
        shown.speed = q->topic == orv::Topic::Explorer ? speed : std::max(speed, 0);
    orv::ShowQuestion(w.diagram, shown, answered != 0, w.Texts());
    web::AfterRedraw();
    return orv::QuestionSpeed(shown, answered != 0);
}

// Whether a choice (as ov_pr_set names it) answers question `number`.
EMSCRIPTEN_KEEPALIVE int ov_pr_check_choice(int number, const char* choice)
{
    const orv::PracticeQuestion* q = Question(number);
    return q && orv::IsRight(*q, std::string(choice)) ? 1 : 0;
}

// An answer as typed (UTF-8), judged as the window judges it: 1 right, 0
// wrong, -1 neither a number nor a choice of the question.
EMSCRIPTEN_KEEPALIVE int ov_pr_judge(int number, const char* given)
{
    const orv::PracticeQuestion* q = Question(number);
    if (!q)
        return -1;
    switch (orv::Judge(*q, orv::Utf8To16(given))) {
    case orv::Judgement::Right: return 1;
    case orv::Judgement::Wrong: return 0;
    case orv::Judgement::Unreadable: return -1;
    }
    return -1;
}

// Whether a number answers question `number`, within its tolerance.
EMSCRIPTEN_KEEPALIVE int ov_pr_check_number(int number, double value)
{
    const orv::PracticeQuestion* q = Question(number);
    return q && std::isfinite(value) && orv::IsRight(*q, orv::Real(value)) ? 1 : 0;
}

} // extern "C"
