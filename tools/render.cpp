// orvanta-render: draws a diagram without a window and writes it as PNG, SVG
// or PDF.
//
// It runs the same start-up and redraw code as the window on a surface of the
// given client size, so its picture is pixel for pixel what the window shows
// in its diagram area. Teachers use it to export diagrams for worksheets,
// translators to check a language file.

#include "core/diagram.h"
#include "core/explorer/explorerfile.h"
#include "core/explorer/explorerview.h"
#include "core/lang/langfile.h"
#include "core/lang/words.h"
#include "core/decimal.h"
#include "core/practice/practice.h"
#include "core/version.h"
#include "output/files.h"
#include "output/worksheet.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <new>
#include <optional>

namespace {

// Printed to stdout for --help and to stderr after a refused command line or refused diagram
// input. The ranges and defaults are written out by hand, so a change to a limit in Parse or to a
// default in Options has to be repeated here.
constexpr const char* kUsage =
    "usage: orvanta-render [--size WxH] [--topic N] [--speed P] [--lang it|fr|en]\n"
    "                      [--lang-file FILE] [--frame N] [--out FILE]\n"
    "                      [--figure] [--palette screen|print] [--scale K] [--exact]\n"
    "                      [--events LIST] [--events-in K|K'] [--type brehme|minkowski]\n"
    "                      [--worldline LIST] [--readings all|pair] [--save FILE.orvanta]\n"
    "       orvanta-render --open FILE.orvanta [--size WxH] [--out FILE] [--save FILE.orvanta] ...\n"
    "       orvanta-render --address QUERY [--size WxH] [--out FILE] [--save FILE.orvanta] ...\n"
    "       orvanta-render --practice SEED [--count N] [--topics LIST] [--kinds LIST]\n"
    "                      [--lang CODE] [--worksheet FILE.pdf] [--answers LIST]\n"
    "       orvanta-render --version\n"
    "  --size WxH       client area of the window (default 1024x709; 16..8192 each)\n"
    "  --topic N        topic 0..10, or 11 for the explorer (default 0)\n"
    "  --speed P        speed of K' in percent of c, 0..99; -99..99 for the\n"
    "                   explorer (default 30)\n"
    "  --lang L         it, fr or en (default en)\n"
    "  --lang-file F    a language file, read as the load-language button reads it\n"
    "  --frame N        topic 1: the animation frame to draw (0..100000)\n"
    "  --out FILE       where to write the picture (default: none); the format\n"
    "                   follows the extension: .png, .svg or .pdf (PNG otherwise)\n"
    "  --figure         the figure: the part of the diagram area the diagram uses,\n"
    "                   with the side panel's relations and formulas beside it,\n"
    "                   instead of the whole client area\n"
    "  --palette P      screen (black background, default) or print (white)\n"
    "  --scale K        PNG pixels per pixel of the diagram, 1..8 (default 1)\n"
    "  --exact          tilt the ct axis by the exact angle, sin alpha = beta, so that\n"
    "                   every perpendicular reading is a true coordinate (default:\n"
    "                   tan alpha = beta)\n"
    "  --events LIST    the explorer's events, NAME=x,ct separated by ';' (at most\n"
    "                   12, names A..Z once each), e.g. \"A=1.5,2;B=-1,3\"\n"
    "  --events-in F    K (default) or K': the frame the coordinates are given in\n"
    "  --type T         the explorer's diagram: brehme (default) or minkowski\n"
    "  --worldline LIST particles' worldlines, NAME=u with u in percent of c in K,\n"
    "                   separated by ';', e.g. \"A=50\"\n"
    "  --readings R     the explorer's readings: all (default) or pair, those of\n"
    "                   the selected pair only (the last two events)\n"
    "                   (numbers as 1.5, -2 or 3.04e-09; an event lies within 1000\n"
    "                   of O along x and ct in K, whatever frame it is given in)\n"
    "  --open F         the explorer as a .orvanta file holds it: events,\n"
    "                   worldlines, type and speed (a bad file: exit 2, with why)\n"
    "  --address Q      what a page address shows, its query without '?', e.g.\n"
    "                   \"topic=11&speed=60&ev=A=1.5,2&wl=A=40&type=minkowski\"\n"
    "                   (also in=K'); instead of --topic, --speed, --events...\n"
    "  --save F         the explorer's exploration as a .orvanta file\n"
    "  --practice SEED  a set of practice questions (SEED 0..999999999): prints\n"
    "                   QUESTION<TAB>n<TAB>kind<TAB>topic<TAB>speed<TAB>events<TAB>text\n"
    "                   and ANSWER<TAB>n<TAB>answer<TAB>tolerance for each\n"
    "  --count N        how many questions, 1..50 (default 10)\n"
    "  --topics LIST    the topics asked about, of 4 to 8 and 11 (the explorer),\n"
    "                   e.g. 4,5,11 (default all)\n"
    "  --kinds LIST     order, interval, cause, read, compare, speed (default all)\n"
    "  --lang CODE      with --practice also es, pt or de\n"
    "  --worksheet F    the set as a worksheet with its answer key (PDF)\n"
    "  --answers LIST   answers to judge, N=ANSWER separated by ';' (a choice as\n"
    "                   ANSWER names it, or a number; a speed in percent of c),\n"
    "                   e.g. \"1=K;2=-0.5;3=same\": prints RESULT<TAB>n<TAB>right|wrong\n"
    "Prints the five side-panel captions as LabelK<TAB>#rrggbb<TAB>text and the\n"
    "two formula pictures as ImageK<TAB>shown|hidden. The explorer prints as well\n"
    "EVENT<TAB>name<TAB>x<TAB>ct<TAB>x'<TAB>ct' for each event and\n"
    "PAIR<TAB>A<TAB>B<TAB>ds2<TAB>kind<TAB>orderK<TAB>orderK' for each pair, numbers\n"
    "with three decimals: ds2 = (c(tB - tA))^2 - (xB - xA)^2, kind timelike,\n"
    "lightlike or spacelike, the order of A relative to B before, same or after,\n"
    "and LINK<TAB>query, the page address of what it drew.\n";

// The command line once Parse has accepted it. The optional fields keep "not given" apart from any
// value: without a frame the animation is not stepped at all, whereas frame 0 takes one step. An
// engaged practice sends main to RunPractice instead of to the drawing code.
struct Options {
    int width = 1024;
    int height = 709;
    int topic = 0;
    int speed = 30;
    int slot = orv::slot::English;
    QString langFile;
    QString answers; // --answers: N=ANSWER;...
    std::optional<int> frame;
    QString out;
    bool figure = false;
    bool exact = false;
    orv::Palette palette = orv::Palette::Screen;
    int scale = 1;
    bool version = false;
    QString events;
    bool eventsInKPrime = false;
    orv::DiagramType type = orv::DiagramType::Brehme;
    QString worldlines;
    std::optional<orv::Readings> readings; // --readings: what the file or address says otherwise
    std::optional<orv::PracticeSet> practice;
    std::optional<orv::WordLanguage> wordLanguage; // --lang es, pt, de (practice only)
    QString worksheet;
    QString open;    // a .orvanta file to draw
    QString address; // a page address's query to draw
    QString save;    // where the exploration drawn is saved
    // --answers, judged: the question's number and whether it was right.
    std::vector<std::pair<int, bool>> judged;
};

// A whole number with an optional minus sign.
std::optional<int> SignedNumber(const QString& text, int min, int max);

// Whole numbers on a command line are read strictly.
using orv::qt::Number;

// The minus sign is cut off, the rest is read as a magnitude in 0..-min, and the result is
// negated: with -99..99, "-45" is read as 45 and returned as -45. min is negated, so it must be
// zero or negative, and not the lowest int.
std::optional<int> SignedNumber(const QString& text, int min, int max)
{
    if (text.startsWith(QLatin1Char('-'))) {
        const auto v = Number(text.mid(1), 0, -min);
        return v && -*v >= min ? std::optional<int>(-*v) : std::nullopt;
    }
    return Number(text, min, max);
}

// "1=K;2=-0.5;3=same": each answer judged as the window and the page judge
// it, in the order of the questions; false with the reason for a number
// that names no question, a question answered twice or an answer that is
// neither a choice nor a number.
bool ParseAnswers(const QString& text, const std::vector<orv::PracticeQuestion>& questions,
                  std::vector<std::pair<int, bool>>& judged, QString& why)
{
    // One entry for each question, with three states: empty while unanswered, then true or false.
    // This is what reveals a second answer to the same question, and it lets the results come out
    // in question order however the list was typed.
    std::vector<std::optional<bool>> given(questions.size());
    for (const QString& item : text.split(QLatin1Char(';'))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        // eq > 0 refuses an item without '=' (-1) and one with nothing before it (0). split keeps
        // empty items, so a trailing ';' as in "1=K;" leaves an empty last item, which is refused
        // here too.
        const auto n = eq > 0 ? Number(item.left(eq), 1, static_cast<int>(questions.size())) : std::nullopt;
        if (!n) {
            why = QStringLiteral("'%1' does not name a question of the set (1 to %2)").arg(item).arg(questions.size());
            return false;
        }
        std::optional<bool>& slot = given[static_cast<std::size_t>(*n - 1)];
        if (slot) {
            why = QStringLiteral("question %1 is answered twice").arg(*n);
            return false;
        }
        const orv::Judgement j = orv::Judge(questions[static_cast<std::size_t>(*n - 1)], orv::qt::ToU16(item.mid(eq + 1)));
        if (j == orv::Judgement::Unreadable) {
            why = QStringLiteral("'%1' is not an answer to question %2").arg(item.mid(eq + 1)).arg(*n);
            return false;
        }
        // A wrong answer is stored as false, not left empty, so the entry counts as taken and a
        // later answer to the same question is still refused.
        slot = j == orv::Judgement::Right;
    }
    // The caller's list is touched only after every item has passed. "3=same;1=K" gives an entry
    // for question 1 and then one for question 3; question 2, unanswered, gets none.
    judged.clear();
    for (std::size_t i = 0; i < given.size(); ++i)
        if (given[i])
            judged.emplace_back(static_cast<int>(i) + 1, *given[i]);
    return true;
}

// Works in two passes. The loop checks each option by itself, and what depends on several options
// waits until the loop is over, because they may come in any order. An empty result with an empty
// error means that help was asked for; each refusal sets a message, and main tells the two apart
// by that alone.
std::optional<Options> Parse(const QStringList& args, QString& error)
{
    Options o;
    bool scaleGiven = false;
    // Values cannot show whether an option was typed, since "--speed 30" equals the default. The
    // checks after the loop that forbid an option look its name up here.
    QSet<QString> given; // the options with a value, by name
    bool answersGiven = false;
    bool readingsGiven = false;
    // The count, topics and kinds are held apart until the loop ends, because they may come before
    // --practice has created the set they belong to.
    std::optional<int> practiceCount;
    std::vector<int> practiceTopics;
    std::vector<orv::QuestionKind> practiceKinds;
    const auto fail = [&error](const QString& why) {
        error = why;
        return std::nullopt;
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Help stops the reading at once, so a mistake later on the line is not reported, while
        // one before it already has been.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            error.clear();
            return std::nullopt;
        }
        // Returns without the combination checks below; main prints the version and ends before it
        // looks at the other options.
        if (a == QLatin1String("--version")) {
            o.version = true;
            return o;
        }
        if (a == QLatin1String("--figure")) {
            o.figure = true;
            continue;
        }
        if (a == QLatin1String("--exact")) {
            o.exact = true;
            continue;
        }
        // The options that take a value; the flags were dealt with above. The chain of branches
        // below ends in an else that stores the value as the output path, so a name added to this
        // list needs a branch of its own, or its value would become the name of the picture.
        static const QStringList known = {"--size",    "--topic",  "--speed",     "--lang",   "--lang-file",
                                          "--frame",   "--out",    "--palette",   "--scale",  "--events",
                                          "--events-in", "--type", "--worldline", "--practice", "--count",
                                          "--topics", "--kinds", "--worksheet", "--answers", "--open", "--address",
                                          "--save", "--readings"};
        if (!known.contains(a))
            return fail(QStringLiteral("unknown option '%1'").arg(a));
        if (i + 1 >= args.size())
            return fail(QStringLiteral("missing value after %1").arg(a));
        // The next argument is the value even when it begins with a dash, which is what lets
        // "--speed -30" through. Moving i on keeps the value from being read as an option in the
        // next round.
        const QString v = args[++i];
        if (v.isEmpty())
            return fail(QStringLiteral("empty value after %1").arg(a));
        given.insert(a);
        if (a == QLatin1String("--size")) {
            // Exactly two parts are needed: "800x600" splits into 800 and 600, while "800" and
            // "1x2x3" leave both numbers empty and are refused.
            const QStringList wh = v.split(QLatin1Char('x'));
            const auto w = wh.size() == 2 ? Number(wh[0], 16, 8192) : std::nullopt;
            const auto h = wh.size() == 2 ? Number(wh[1], 16, 8192) : std::nullopt;
            if (!w || !h)
                return fail(QStringLiteral("bad size '%1'").arg(v));
            o.width = *w;
            o.height = *h;
        } else if (a == QLatin1String("--topic")) {
            const auto t = Number(v, 0, orv::kListedTopicCount - 1);
            if (!t)
                return fail(QStringLiteral("bad topic '%1'").arg(v));
            o.topic = *t;
        } else if (a == QLatin1String("--speed")) {
            // The sign is accepted for any topic here, because --topic may still follow. Whether
            // the topic allows a negative speed is checked after the loop.
            const auto s = SignedNumber(v, -99, 99);
            if (!s)
                return fail(QStringLiteral("bad speed '%1'").arg(v));
            o.speed = *s;
        } else if (a == QLatin1String("--lang")) {
            // The position in the first list is used directly as the table slot, and the position
            // in the second is added to Spanish: "pt" is at 1 and becomes the value one past
            // Spanish. Both lists must therefore keep the order of the constants they stand for.
            const int slot = QStringList{"it", "fr", "en"}.indexOf(v);
            const int other = QStringList{"es", "pt", "de"}.indexOf(v);
            if (slot < 0 && other < 0)
                return fail(QStringLiteral("bad language '%1'").arg(v));
            if (slot >= 0)
                o.slot = slot;
            else
                o.wordLanguage = static_cast<orv::WordLanguage>(static_cast<int>(orv::WordLanguage::Spanish) + other);
        } else if (a == QLatin1String("--lang-file")) {
            o.langFile = v;
        } else if (a == QLatin1String("--frame")) {
            const auto f = Number(v, 0, 100000);
            if (!f)
                return fail(QStringLiteral("bad frame '%1'").arg(v));
            o.frame = *f;
        } else if (a == QLatin1String("--palette")) {
            if (v == QLatin1String("screen"))
                o.palette = orv::Palette::Screen;
            else if (v == QLatin1String("print"))
                o.palette = orv::Palette::Print;
            else
                return fail(QStringLiteral("bad palette '%1'").arg(v));
        } else if (a == QLatin1String("--scale")) {
            const auto k = Number(v, 1, 8);
            if (!k)
                return fail(QStringLiteral("bad scale '%1'").arg(v));
            o.scale = *k;
            scaleGiven = true;
        } else if (a == QLatin1String("--events")) {
            o.events = v;
        } else if (a == QLatin1String("--events-in")) {
            if (v != QLatin1String("K") && v != QLatin1String("K'"))
                return fail(QStringLiteral("bad frame '%1' (K or K')").arg(v));
            o.eventsInKPrime = v == QLatin1String("K'");
        } else if (a == QLatin1String("--type")) {
            if (v == QLatin1String("brehme"))
                o.type = orv::DiagramType::Brehme;
            else if (v == QLatin1String("minkowski"))
                o.type = orv::DiagramType::Minkowski;
            else
                return fail(QStringLiteral("bad type '%1' (brehme or minkowski)").arg(v));
        } else if (a == QLatin1String("--worldline")) {
            o.worldlines = v;
        } else if (a == QLatin1String("--readings")) {
            if (v == QLatin1String("all"))
                o.readings = orv::Readings::All;
            else if (v == QLatin1String("pair"))
                o.readings = orv::Readings::Pair;
            else
                return fail(QStringLiteral("bad readings '%1' (all or pair)").arg(v));
            readingsGiven = true;
        } else if (a == QLatin1String("--practice")) {
            const auto seed = Number(v, 0, 999999999);
            if (!seed)
                return fail(QStringLiteral("bad seed '%1'").arg(v));
            // A repeated --practice keeps the set and only replaces its seed. The limit of
            // 999999999 fits an int as well as the unsigned 32-bit seed, so the cast below loses
            // nothing.
            if (!o.practice)
                o.practice.emplace();
            o.practice->seed = static_cast<std::uint32_t>(*seed);
        } else if (a == QLatin1String("--count")) {
            const auto n = Number(v, 1, orv::kMaxPracticeCount);
            if (!n)
                return fail(QStringLiteral("bad count '%1'").arg(v));
            practiceCount = *n;
        } else if (a == QLatin1String("--topics")) {
            if (!orv::ParseTopicList(v.toStdString(), practiceTopics))
                return fail(QStringLiteral("bad topics '%1': practice asks about topics %2")
                                .arg(v, QString::fromStdString(orv::PracticeTopicList())));
        } else if (a == QLatin1String("--kinds")) {
            if (!orv::ParseKindList(v.toStdString(), practiceKinds))
                return fail(QStringLiteral("bad kinds '%1'").arg(v));
        } else if (a == QLatin1String("--worksheet")) {
            o.worksheet = v;
        } else if (a == QLatin1String("--open")) {
            o.open = v;
        } else if (a == QLatin1String("--address")) {
            o.address = v;
        } else if (a == QLatin1String("--save")) {
            o.save = v;
        } else if (a == QLatin1String("--answers")) {
            o.answers = v;
            answersGiven = true;
        } else {
            o.out = v;
        }
    }
    // An option refuses an empty value and so do the checks on lists, hence a non-empty field is
    // enough to show that the option was used.
    const bool practiceOptions =
        practiceCount || !practiceTopics.empty() || !practiceKinds.empty() || !o.worksheet.isEmpty() || answersGiven;
    if (practiceOptions && !o.practice)
        return fail(QStringLiteral("--count, --topics, --kinds, --worksheet and --answers need --practice"));
    if (o.practice) {
        o.practice->count = practiceCount.value_or(10);
        o.practice->topics = practiceTopics;
        o.practice->kinds = practiceKinds;
        // The questions are made here to refuse an empty set and to judge the answers before
        // anything is printed. RunPractice makes them again from the same settings, and the judged
        // numbers refer to that second list, so the same PracticeSet has to give the same
        // questions each time.
        const std::vector<orv::PracticeQuestion> made = orv::MakePractice(*o.practice);
        if (made.empty())
            return fail(QStringLiteral("no question of these kinds is asked about these topics"));
        if (answersGiven) {
            QString why;
            if (!ParseAnswers(o.answers, made, o.judged, why))
                return fail(QStringLiteral("bad answers '%1': %2").arg(o.answers, why));
        }
        // FormatOfPath gives an optional, and an empty one also differs from Pdf, so a name with
        // an unknown extension is refused along with .png and .svg.
        if (!o.worksheet.isEmpty() && orv::FormatOfPath(o.worksheet) != orv::FigureFormat::Pdf)
            return fail(QStringLiteral("the worksheet is a PDF: its name ends in .pdf"));
        if (given.contains(QStringLiteral("--open")) || given.contains(QStringLiteral("--address")) ||
            given.contains(QStringLiteral("--save")))
            return fail(QStringLiteral("--open, --address and --save are for a diagram, not --practice"));
        return o;
    }
    // These three languages have words for practice but no slot of their own among the --lang
    // values a diagram can use, so past the practice branch they can only be refused.
    if (o.wordLanguage)
        return fail(QStringLiteral("--lang es, pt and de are for --practice; give a diagram a --lang-file"));
    // An extension that is not recognised counts as PNG, the same fallback main uses for the
    // output. The test is on the option being given, so even "--scale 1" is refused for an SVG.
    if (scaleGiven && orv::FormatOfPath(o.out).value_or(orv::FigureFormat::Png) != orv::FigureFormat::Png)
        return fail(QStringLiteral("--scale applies to a PNG output only"));
    // A file or an address says the topic, the speed and the events itself.
    if (!o.open.isEmpty() || !o.address.isEmpty()) {
        // The test is on the names typed, not on the values: "--topic 11" beside --open is refused
        // although it would agree with the file.
        for (const char* own : {"--topic", "--speed", "--events", "--events-in", "--type", "--worldline"})
            if (given.contains(QLatin1String(own)))
                return fail(QStringLiteral("--open and --address give the topic, the speed and the events "
                                           "themselves: leave out %1")
                                .arg(QLatin1String(own)));
        if (!o.open.isEmpty() && !o.address.isEmpty())
            return fail(QStringLiteral("--open and --address: one of them"));
        // Returns before the explorer checks, because o.topic still holds its default here and
        // says nothing about what the file or address will show. main repeats the check on --save
        // once the address has been read.
        return o;
    }
    const bool explorer = o.topic == orv::IndexOf(orv::Topic::Explorer);
    if (o.speed < 0 && !explorer)
        return fail(QStringLiteral("bad speed '%1': only the explorer takes a negative speed").arg(o.speed));
    // Without this the events, worldlines or readings would be dropped without a word, since main
    // parses them only for the explorer.
    if (!explorer && (!o.events.isEmpty() || !o.worldlines.isEmpty() || readingsGiven))
        return fail(QStringLiteral("--events, --worldline and --readings need --topic 11"));
    if (!o.save.isEmpty() && !explorer)
        return fail(QStringLiteral("--save needs the explorer, --topic 11"));
    return o;
}

// Writes the UTF-8 bytes by their length, independent of the locale, and adds the newline itself,
// so callers pass a line without one.
void Print(const QString& line)
{
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

// Goes to stderr, which keeps messages out of the tab-separated lines that another program may be
// reading from stdout.
void PrintError(const QString& line)
{
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stderr);
    std::fputc('\n', stderr);
}

// Numbers for a program to read: three decimals and a point.
QString Decimal(orv::Real v) { return QString::fromStdString(orv::FixedDecimal(v, 3)); }

const char* OrderName(orv::Order o)
{
    return o == orv::Order::Before ? "before" : o == orv::Order::Same ? "same" : "after";
}

const char* KindName(orv::IntervalKind k)
{
    return k == orv::IntervalKind::Timelike ? "timelike" : k == orv::IntervalKind::Spacelike ? "spacelike" : "lightlike";
}

// Prints the events first, then each pair once, the earlier event in the list as A: events A, B
// and C give A-B, A-C and B-C. The coordinates are stored in K; those in K' are worked out from
// motion for each line.
void PrintExploration(const orv::Exploration& e, const orv::Motion& motion)
{
    for (const orv::ExplorerEvent& ev : e.events) {
        const orv::Event p = motion.ToPrimed(ev.k);
        Print(QStringLiteral("EVENT\t%1\t%2\t%3\t%4\t%5")
                  .arg(QChar::fromLatin1(ev.name), Decimal(ev.k.x), Decimal(ev.k.ct), Decimal(p.x), Decimal(p.ct)));
    }
    for (std::size_t i = 0; i < e.events.size(); ++i)
        for (std::size_t j = i + 1; j < e.events.size(); ++j) {
            const orv::PairRelation r = orv::Relate(motion, e.events[i].k, e.events[j].k);
            // When r.same is set the kind column reads "same" instead of one of the three interval
            // names. By the usage text's formula, A=1.5,2 and B=-1,3 give ds2 = 1 - 6.25 = -5.25,
            // a spacelike pair.
            Print(QStringLiteral("PAIR\t%1\t%2\t%3\t%4\t%5\t%6")
                      .arg(QChar::fromLatin1(e.events[i].name), QChar::fromLatin1(e.events[j].name), Decimal(r.ds2),
                           QLatin1String(r.same ? "same" : KindName(r.kind)), QLatin1String(OrderName(r.orderK)),
                           QLatin1String(OrderName(r.orderKPrime))));
        }
}

// Joins the events in the NAME=x,ct form that --events takes. A question without events gives an
// empty text, and its line keeps the tab for it, so the columns after it do not shift.
QString EventsField(const orv::PracticeQuestion& q)
{
    QStringList events;
    for (const orv::PracticeEvent& e : q.events)
        events << QStringLiteral("%1=%2,%3")
                      .arg(QString::fromStdString(e.name), QString::fromStdString(orv::ThreeDecimals(e.k.x)),
                           QString::fromStdString(orv::ThreeDecimals(e.k.ct)));
    return events.join(QLatin1Char(';'));
}

// The questions and answers of a set, and its worksheet.
int RunPractice(const Options& o, const orv::LanguageState& lang)
{
    // Spanish, Portuguese or German come from --lang; otherwise the language follows the loaded
    // tables. It sets the wording of the questions, while the texts in the diagrams come from
    // lang.
    const orv::WordLanguage language = o.wordLanguage.value_or(orv::WordLanguageOf(lang));
    const std::vector<orv::PracticeQuestion> questions = orv::MakePractice(*o.practice);
    for (const orv::PracticeQuestion& q : questions) {
        // The events and the question's text are filled in together by the last call, so a percent
        // sign followed by a digit in the text is not mistaken for a placeholder still to be
        // replaced.
        Print(QStringLiteral("QUESTION\t%1\t%2\t%3\t%4\t%5\t%6")
                  .arg(q.number)
                  .arg(QLatin1String(orv::QuestionKindName(q.kind)))
                  .arg(orv::IndexOf(q.topic))
                  .arg(q.speed)
                  .arg(EventsField(q), orv::qt::ToQString(orv::QuestionText(q, language))));
        // Only numeric answers have a tolerance. For a choice the last field is empty, but its tab
        // is still printed, so each ANSWER line has the same number of fields.
        Print(QStringLiteral("ANSWER\t%1\t%2\t%3")
                  .arg(q.number)
                  .arg(QString::fromStdString(q.answer),
                       q.numeric ? QString::fromStdString(orv::ThreeDecimals(q.tolerance)) : QString()));
    }
    for (const auto& [number, right] : o.judged)
        Print(QStringLiteral("RESULT\t%1\t%2").arg(number).arg(right ? QLatin1String("right") : QLatin1String("wrong")));
    if (o.worksheet.isEmpty())
        return 0;
    // One text carries the failure of either step. The file is written only if the PDF was made,
    // so a failure in drawing leaves the target path alone, and both cases end in the same
    // message.
    QString failure;
    const QByteArray pdf =
        orv::WorksheetPdf(*o.practice, questions, orv::Texts{&lang.tables, lang.langIndex}, language, &failure);
    if (failure.isEmpty())
        failure = orv::WriteFileWhole(o.worksheet, pdf);
    if (!failure.isEmpty()) {
        PrintError(QStringLiteral("orvanta-render: cannot write %1: %2").arg(o.worksheet, failure));
        return 1;
    }
    return 0;
}

// An exploration file as the window opens it: a regular file of a modest
// size, read by the core's reader.
orv::ExplorationRead ReadExplorationFile(const QString& path, orv::Exploration& e, int& speed)
{
    // The kind and size are checked before the file is opened, because reading a pipe or a device
    // could wait for ever or never reach an end.
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {orv::ExplorationError::BadContent, "it is not a file (a folder, a device or nothing at all)"};
    if (info.size() > static_cast<qint64>(orv::kMaxExplorationBytes))
        return {orv::ExplorationError::TooLarge, std::to_string(info.size() / 1024) + " kB"};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {orv::ExplorationError::BadContent, file.errorString().toStdString()};
    // One byte more than the limit is asked for, so a file that grew after the size check reaches
    // the reader as too long instead of being cut to a length that is allowed. It also bounds the
    // memory used.
    const QByteArray bytes = file.read(static_cast<qint64>(orv::kMaxExplorationBytes) + 1);
    return orv::ReadExploration(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), e, speed);
}

// Turns a refusal into the words after the program's name. The named cases wrap the detail, for
// example a size in kB; the others pass it on unchanged, so whoever fills in such a detail has to
// write it as a full reason.
QString ReasonText(const orv::ExplorationRead& read)
{
    const QString detail = QString::fromStdString(read.detail);
    switch (read.error) {
    case orv::ExplorationError::NotAnExploration: return QStringLiteral("not an Orvanta exploration (%1)").arg(detail);
    case orv::ExplorationError::NewerVersion:
        return QStringLiteral("saved by a newer version of Orvanta (%1)").arg(detail);
    case orv::ExplorationError::TooLarge: return QStringLiteral("too large for an exploration (%1)").arg(detail);
    default: return detail;
    }
}

} // namespace
// Settles the command line first, then the language, then either the practice set or the diagram.
// The exit code is 0 for success, 2 for a command line, file or address that is refused, and 1
// when a language file cannot be used, an output cannot be written or memory runs out.
int main(int argc, char** argv)
{
    // The tool owns its whole command line: Qt sees none of it, and the
    // platform is always the offscreen one, whatever the environment says.
    QStringList args;
    // The program's own name is kept as the first entry; Parse starts at index 1 for that reason.
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const std::optional<Options> parsed = Parse(args, error);
    if (!parsed) {
        if (!error.isEmpty())
            PrintError(QStringLiteral("orvanta-render: %1").arg(error));
        // Usage that was asked for is ordinary output and exits with 0. After an error it goes to
        // stderr with exit code 2, so stdout stays empty.
        std::fputs(kUsage, error.isEmpty() ? stdout : stderr);
        return error.isEmpty() ? 0 : 2;
    }
    const Options& o = *parsed;
    if (o.version) {
        Print(QStringLiteral("orvanta-render %1").arg(QLatin1String(orv::kVersion)));
        return 0;
    }
    // A file that is too large for its place must fail, not end the process.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const orv::FigureFormat format = orv::FormatOfPath(o.out).value_or(orv::FigureFormat::Png);
    // Returns the exit code 1 so that a caller can report and leave in one statement.
    const auto cannotWrite = [&o](const QString& why) {
        PrintError(QStringLiteral("orvanta-render: cannot write %1: %2").arg(o.out, why));
        return 1;
    };
    // The whole client area's size is known before anything is drawn.
    if (!o.out.isEmpty() && !o.figure && format == orv::FigureFormat::Png) {
        // Refusing here means that no caption is printed and no other file is saved first. With
        // --figure the size depends on what the drawing uses, so that case is left to the encoding
        // step at the end.
        const QString refusal = orv::PictureSizeRefusal(QSize(o.width, o.height), o.scale);
        if (!refusal.isEmpty())
            return cannotWrite(refusal);
    }

    // Figures are drawn with QPainter, which needs a GUI application; no
    // window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to this count, so it has to live as long as app does. A
    // count of 1 shows Qt the program name only, so an option such as "-platform" never reaches
    // it.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    using orv::qt::ToQString;
    using orv::qt::ToU16;

    orv::LanguageState lang;
    lang.langIndex = static_cast<std::uint8_t>(o.slot);
    if (!o.langFile.isEmpty()) {
        lang.langFilePath = ToU16(o.langFile);
        // A name with the wrong extension is never opened. It gets a Rejected result made by hand,
        // so it takes the same path and prints the same messages as a file that was read and
        // turned down.
        const orv::LangFileResult result =
            orv::HasLanguageExtension(lang.langFilePath)
                ? orv::LoadLanguageFile(lang, orv::qt::NativePath(o.langFile))
                : orv::LangFileResult{orv::LangFileStatus::Rejected, false, "the file name does not end in .lng"};
        if (result.status == orv::LangFileStatus::CannotOpen) {
            PrintError(QStringLiteral("Cannot open file %1.").arg(o.langFile));
            return 1;
        }
        if (!result.Accepted()) {
            // langIndex still holds the slot chosen by --lang, so this message comes in that
            // language and not from the rejected file.
            PrintError(ToQString(lang.tables.Ui(orv::row::FileError, lang.langIndex)));
            PrintError(ToQString(orv::FileNamePart(lang.langFilePath)));
            PrintError(QStringLiteral("orvanta-render: %1").arg(ToQString(result.reason)));
            return 1;
        }
        // Switched only after the file was accepted; from here on each text is looked up in the
        // loaded slot and --lang no longer matters for the tables.
        lang.langIndex = orv::slot::Loaded;
    } else if (o.practice && o.wordLanguage) {
        // A worksheet in Spanish, Portuguese or German draws its diagrams'
        // texts from that language's file, shipped beside the program.
        const int code = orv::startup::Spanish + static_cast<int>(*o.wordLanguage) - static_cast<int>(orv::WordLanguage::Spanish);
        // The code was shifted from one enumeration to the other by its distance from Spanish, so
        // Portuguese is one past Spanish in both. The two have to list these languages in the same
        // order.
        const QString name = ToQString(orv::DefaultLanguageFileName(code));
        const QString appDir = QCoreApplication::applicationDirPath();
        // The program's own folder is tried before the data folder, and the first file found ends
        // the search, accepted or not. If it is missing or rejected nothing is reported: langIndex
        // stays on the built-in slot for the diagrams' texts, while the questions still use the
        // language asked for.
        for (const QString& dir : {appDir, QDir(appDir).filePath(QStringLiteral("../" ORVANTA_DATA_SUBDIR))}) {
            const QString path = QDir(dir).filePath(name);
            if (!QFileInfo(path).isFile())
                continue;
            lang.langFilePath = ToU16(path);
            if (orv::LoadLanguageFile(lang, orv::qt::NativePath(path)).Accepted())
                lang.langIndex = orv::slot::Loaded;
            break;
        }
    }

    if (o.practice) {
        // Catches running out of memory while the questions or the PDF are made, and turns it into
        // a message and exit code 1 instead of an abnormal end.
        try {
            return RunPractice(o, lang);
        } catch (const std::bad_alloc&) {
            PrintError(QStringLiteral("orvanta-render: not enough memory for the practice set"));
            return 1;
        }
    }

    // What is drawn: the options, a file, or a page address.
    int topic = o.topic;
    // Copies, because a file or an address replaces the topic and speed while o stays as it was
    // parsed. Everything below has to use these and not o.topic or o.speed.
    int speed = o.speed;
    orv::Exploration e;
    e.type = o.type;
    // Stays untouched for a topic other than the explorer chosen by --topic, which has nothing to
    // parse, and must count as Ok in that state.
    orv::ExplorationRead read;
    QString refusedWhat; // what a refusal is about, for its message
    if (!o.open.isEmpty()) {
        topic = orv::IndexOf(orv::Topic::Explorer);
        read = ReadExplorationFile(o.open, e, speed);
        refusedWhat = o.open + QStringLiteral(": ");
    } else if (!o.address.isEmpty()) {
        orv::PageAddress address;
        // The fields are copied before the result is looked at. Nothing is drawn from them unless
        // read is Ok, which is checked further down.
        read = orv::ReadAddress(o.address.toStdString(), address);
        topic = address.topic;
        speed = address.speed;
        e = address.exploration;
        refusedWhat = QStringLiteral("the address: ");
    } else if (topic == orv::IndexOf(orv::Topic::Explorer)) {
        // The speed is needed already here, because coordinates given in K' can be turned into the
        // stored K coordinates only through the motion. The worldlines are read only if the events
        // were accepted, so the first mistake is the one reported.
        read = orv::ParseEvents(o.events.toStdString(), o.eventsInKPrime, orv::Motion::ExactPercent(speed), e);
        if (read.Ok())
            read = orv::ParseWorldlines(o.worldlines.toStdString(), e);
    }
    // Worked out from the local topic, since an address may name any topic, whatever the options
    // say.
    const bool explorer = topic == orv::IndexOf(orv::Topic::Explorer);
    // Events given on the command line are meant to be seen; a file or an
    // address shows what the window or the page would, off the picture or not.
    if (read.Ok() && explorer && o.open.isEmpty() && o.address.isEmpty()) {
        // Built from the same size, diagram type and speed that the drawing gets below, so an
        // event counted as visible here is judged by the scale it will be drawn with. The first
        // event outside ends the check and is named in the message.
        const orv::ExplorerView view(orv::Size(o.width, o.height), e.type, orv::Motion::ExactPercent(speed));
        for (const orv::ExplorerEvent& ev : e.events)
            if (!view.Shows(view.ToPicture(ev.k))) {
                read = {orv::ExplorationError::BadContent,
                        "event " + std::string(1, ev.name) + " lies outside the picture at this size and speed"};
                break;
            }
    }
    // Comes after the file or address has been read, so --readings overrides what they say. It is
    // the one explorer setting Parse allows beside them.
    if (o.readings)
        e.readings = *o.readings;
    // An address can turn out to show a listed topic, which Parse had no way to know. This comes
    // before anything is printed or written.
    if (read.Ok() && !explorer && !o.save.isEmpty())
        read = {orv::ExplorationError::BadContent, "--save needs the explorer, topic 11"};
    // The single way out for refusals from the file, the address, the events and the two checks
    // above. refusedWhat is empty when the options themselves were at fault.
    if (!read.Ok()) {
        PrintError(QStringLiteral("orvanta-render: %1%2").arg(refusedWhat, ReasonText(read)));
        std::fputs(kUsage, stderr);
        return 2;
    }

    try {
        orv::Diagram diagram;
        // The display list is kept only for outputs drawn through it.
        const bool exactPng = format == orv::FigureFormat::Png && o.scale == 1 && !o.figure &&
                              o.palette == orv::Palette::Screen;
        // The surface's own pixels serve only a PNG of the whole area at scale 1 in screen
        // colours. Any other output is redrawn from the display list, so recording has to be on
        // before the drawing starts. "--scale 2" needs it; a run without --out does not.
        diagram.SetRecording(!o.out.isEmpty() && !exactPng);
        diagram.SetExactAngle(o.exact);
        // The size and the exploration have to be in place before Show, which draws the topic with
        // them.
        diagram.Start(orv::Size(o.width, o.height));
        diagram.SetExploration(e);
        const bool animated =
            diagram.Show(orv::TopicAt(topic), speed, orv::Texts{&lang.tables, lang.langIndex});
        if (animated && o.frame) {
            // The count includes frame 0, so "--frame 0" takes one step and "--frame 3" takes
            // four. A number past the end of the animation is not an error: Step returns false and
            // the loop stops.
            for (int n = 0; n <= *o.frame; ++n)
                if (!diagram.Step())
                    break; // the limit: the last frame stays
        }
        // Read after the stepping, so the captions printed below belong to the frame that is in
        // the picture.
        const orv::SidePanel& panel = diagram.Panel();

        for (int i = 0; i < 5; ++i)
            Print(QStringLiteral("Label%1\t#%2\t%3")
                      .arg(i + 1)
                      .arg(panel.label[i].colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                      .arg(ToQString(orv::LabelCaption(panel.label[i].text))));
        Print(QStringLiteral("Image1\t%1").arg(panel.image1Visible ? "shown" : "hidden"));
        Print(QStringLiteral("Image2\t%1").arg(panel.image2Visible ? "shown" : "hidden"));
        if (explorer) {
            // Takes the exploration and the motion back from the diagram instead of from e, so the
            // printed numbers belong to what was drawn.
            PrintExploration(diagram.GetExploration(), diagram.Scene().motion);
            Print(QStringLiteral("LINK\t%1").arg(QString::fromStdString(orv::AddressText(diagram.GetExploration(), speed))));
        }
        // Saving comes before the picture and does not need --out. If it fails the program ends
        // with 1 and no picture is written, although the lines above have already been printed.
        if (!o.save.isEmpty()) {
            const std::string text = orv::WriteExploration(diagram.GetExploration(), speed);
            const QString failure = orv::WriteFileWhole(o.save, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
            if (!failure.isEmpty()) {
                PrintError(QStringLiteral("orvanta-render: cannot write %1: %2").arg(o.save, failure));
                return 1;
            }
        }

        if (o.out.isEmpty())
            return 0;
        QByteArray bytes;
        QString failure;
        if (exactPng) {
            // RGB32 has no alpha channel, so the picture is opaque whatever the surface holds in
            // its top byte.
            const QImage image = orv::ToQImage(diagram.Surface()).convertToFormat(QImage::Format_RGB32);
            bytes = orv::EncodePng(image, &failure);
        } else {
            // Without --figure the second argument is true and the whole client area is kept, so a
            // plain SVG or PDF covers the same area as the PNG.
            const orv::Figure figure = orv::FigureOf(diagram, !o.figure);
            const orv::FigureOptions options{o.palette, true};
            // The explorer takes its title from the word list, so kTopicRows is indexed only with
            // the number of another topic.
            const QString title =
                explorer ? ToQString(orv::WordText(orv::Word::Explorer, orv::WordLanguageOf(lang)))
                         : ToQString(lang.tables.Ui(orv::kTopicRows[topic], lang.langIndex));
            bytes = orv::FigureFile(figure, options, format, o.scale, title, &failure);
        }
        // The path is written only when encoding succeeded, so a failed encoding does not replace
        // an existing picture with an empty one.
        if (failure.isEmpty())
            failure = orv::WriteFileWhole(o.out, bytes);
        if (!failure.isEmpty())
            return cannotWrite(failure);
    } catch (const std::bad_alloc&) {
        PrintError(QStringLiteral("orvanta-render: not enough memory for a diagram of %1 x %2 pixels")
                       .arg(o.width)
                       .arg(o.height));
        return 1;
    }
    return 0;
}
