// Fuzz target of the practice sets: any seed, count, topics and kinds.
//
// The bytes make a set: four the seed, one the count (1..50), two the topics
// asked about (one bit each, 0..11) and one the kinds (one bit each); none
// set: all of them. Besides crashes, leaks and sanitizer reports it checks
// every question of the set and aborts when a promise is broken:
//  - a question with choices has its answer among them, and exactly one
//    choice is right;
//  - the question's own answer is accepted: the choice it names, or the
//    number it gives.
#include "core/practice/practice.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool ok, const char* what, const orv::PracticeSet& set, const orv::PracticeQuestion& q)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_practice: broken promise: %s (seed %u, count %d, question %d, kind %s, answer %s)\n",
                     what, set.seed, set.count, q.number, orv::QuestionKindName(q.kind), q.answer.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return -1;
    orv::PracticeSet set;
    set.seed = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
               static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    set.count = 1 + data[4] % orv::kMaxPracticeCount;
    const unsigned topics = data[5] | static_cast<unsigned>(data[6]) << 8;
    for (int t = 0; t < 12; ++t)
        if (topics & (1u << t))
            set.topics.push_back(t);
    for (int k = 0; k < orv::kQuestionKindCount; ++k)
        if (data[7] & (1u << k))
            set.kinds.push_back(static_cast<orv::QuestionKind>(k));

    for (const orv::PracticeQuestion& q : orv::MakePractice(set)) {
        const std::vector<std::string> choices = orv::Choices(q);
        if (choices.empty()) {
            Require(q.numeric, "a question with neither choices nor a number", set, q);
            Require(orv::IsRight(q, q.value), "the question's own number is not accepted", set, q);
            continue;
        }
        Require(std::find(choices.begin(), choices.end(), q.answer) != choices.end(), "the answer is not among the choices",
                set, q);
        const auto right = std::count_if(choices.begin(), choices.end(), [&q](const std::string& c) { return orv::IsRight(q, c); });
        Require(right == 1, "not exactly one choice is right", set, q);
        Require(orv::IsRight(q, q.answer), "the question's own answer is not accepted", set, q);
    }
    return 0;
}
