/*
 * Reads the practice options into a question set, or stops at the first mistake with a text that
 * says why. Arguments it does not know are passed over, and checks that involve several options
 * wait until the whole line is read, so the options may come in any order. The caller can tell
 * three results apart: a set, an error, or neither when no practice was asked for.
 */
#include "ui/practice/practicecommandline.h"

#include "qtseam/strings.h"

// The limits and the default count are written out by hand here, while the parser has its own; a
// change to one needs the same change in the other.
const char* const kPracticeUsage =
    "usage: orvanta [Qt-options] [--practice SEED [--count N] [--topics LIST] [--kinds LIST]]\n"
    "       orvanta --version\n"
    "  --practice SEED  opens the practice window with a set of questions\n"
    "                   (SEED 0..999999999)\n"
    "  --count N        how many questions, 1..50 (default 10)\n"
    "  --topics LIST    the topics asked about, of 4 to 8 and 11 (the explorer),\n"
    "                   e.g. 4,5,11 (default all)\n"
    "  --kinds LIST     order, interval, cause, read, compare, speed (default all)\n";

namespace {

// Whole numbers on a command line are read strictly.
using orv::qt::Number;

} // namespace

PracticeArguments ParsePracticeArguments(const QStringList& args)
{
    // The branches below compare by position in this list, so its order matters.
    static const QStringList kOptions = {QStringLiteral("--practice"), QStringLiteral("--count"),
                                         QStringLiteral("--topics"), QStringLiteral("--kinds")};
    PracticeArguments out;
    std::optional<int> seed, count;
    std::vector<int> topics;
    std::vector<orv::QuestionKind> kinds;
    const auto fail = [&out](const QString& why) {
        out.set.reset();
        out.error = why;
        return out;
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!kOptions.contains(a)) {
            for (const QString& option : kOptions)
                if (a.startsWith(option + QLatin1Char('=')))
                    return fail(QStringLiteral("write %1 and its value apart: '%2'").arg(option, a));
            continue; // Qt's
        }
        if (i + 1 >= args.size())
            return fail(QStringLiteral("missing value after %1").arg(a));
        // The next argument is taken whatever it looks like: in "--practice --count 5" the seed's
        // value is "--count".
        const QString v = args[++i];
        if (v.isEmpty())
            return fail(QStringLiteral("empty value after %1").arg(a));
        if (a == kOptions[0]) {
            seed = Number(v, 0, 999999999);
            if (!seed)
                return fail(QStringLiteral("bad seed '%1'").arg(v));
        } else if (a == kOptions[1]) {
            count = Number(v, 1, orv::kMaxPracticeCount);
            if (!count)
                return fail(QStringLiteral("bad count '%1'").arg(v));
        } else if (a == kOptions[2]) {
            if (!orv::ParseTopicList(v.toStdString(), topics))
                return fail(QStringLiteral("bad topics '%1': practice asks about topics %2")
                                .arg(v, QString::fromStdString(orv::PracticeTopicList())));
        } else if (!orv::ParseKindList(v.toStdString(), kinds)) {
            return fail(QStringLiteral("bad kinds '%1'").arg(v));
        }
    }
    if (!seed) {
        if (count || !topics.empty() || !kinds.empty())
            return fail(QStringLiteral("--count, --topics and --kinds need --practice"));
        return out;
    }
    orv::PracticeSet set;
    set.seed = static_cast<std::uint32_t>(*seed);
    set.count = count.value_or(10);
    set.topics = topics;
    set.kinds = kinds;
    // Asking for a single question is enough to learn whether these topics and kinds have any
    // question in common.
    orv::PracticeSet probe = set;
    probe.count = 1;
    if (orv::MakePractice(probe).empty())
        return fail(QStringLiteral("no question of these kinds is asked about these topics"));
    out.set = set;
    return out;
}
