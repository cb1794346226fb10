// orvanta-render as a user runs it: its command line is its own (Qt's
// options are usage errors like any unknown argument), numbers are read
// strictly, a refused language file says why, any language file gives
// well-formed drawings, and a picture that cannot be made or written is a
// failure with the reason.
#include "hostile.h"
#include "sanitized.h"

#include "core/decimal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>


#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs orvanta-render as a child process and judges it from outside, by its exit status, its two
// output streams and the files it leaves. Render starts the tool directly and RenderLimited starts
// it through bash under a resource limit; both pack the result into an Outcome that the tests then
// pick apart line by line. Status 0 stands for success, 1 for a file or picture that cannot be
// read or made, and 2 for arguments that are refused. Tests that need files work in a temporary
// folder of their own, so no state passes from one test to another. Several tests run the tool
// twice and feed what the first run printed or saved to the second. Besides bash, some of them
// need prlimit, pdfinfo and pdftotext on the machine.
struct Outcome {
    // Stays -1 when the tool timed out, did not start or crashed. A process that exits by itself
    // reports 0 to 255, so -1 cannot be taken for one of the expected statuses.
    int exitCode = -1;
    QString out;
    QString err;
};

// The arguments go to the process as a list with no shell between, so values such as " 16x16" or
// an empty string reach the tool exactly as a test wrote them.
Outcome Render(const QStringList& args, const QString& workDir = QString())
{
    QProcess p;
    // An empty workDir leaves the child in the test's own working directory.
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(ORVANTA_RENDER), args);
    Outcome r;
    // False after 60 seconds, but also when the program could not be started. The second wait,
    // after kill, reaps the child before the QProcess is destroyed, and the Outcome goes back with
    // its exit code still -1, so the caller's own checks fail as well.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "orvanta-render did not finish: " << args.join(' ').toStdString();
        return r;
    }
    // After a crash QProcess::exitCode() means nothing, so the exit status is asked first and a
    // crash becomes -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // QProcess keeps reading both pipes while it waits, so a long output cannot fill a pipe and
    // stall the child; here the collected bytes are only taken out.
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// orvanta-render run by bash after `limits` (ulimit commands), with its
// arguments.
Outcome RenderLimited(const QString& limits, const QStringList& args)
{
    QProcess p;
    // With bash -c the first argument after the script becomes $0 and the rest become "$@", so the
    // tool's path and its arguments need no quoting of their own. The exec replaces the shell by
    // the tool: the limits set just before stay in force, and a tool killed by a signal is seen as
    // a crash instead of as bash's ordinary status 128 + signal.
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), limits + QStringLiteral("; exec \"$0\" \"$@\""),
                                                QStringLiteral(ORVANTA_RENDER)} +
                                        args);
    Outcome r;
    // Twice the time Render allows, with the same handling of a run that does not end.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "orvanta-render did not finish: " << args.join(' ').toStdString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A file that cannot be opened gives the text "(missing)" and not an empty array, so a lost file
// cannot pass for an empty one when contents are compared.
QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Replaces what the file held and reports a short write as false. The QFile closes on return, so
// the bytes have left its buffer before the caller starts the tool.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// EXPECT and not ASSERT, because googletest's fatal assertions need a function that returns void.
// If the file does not open, the test is marked failed and the caller gets an empty array.
QByteArray ShippedGerman()
{
    QFile f(QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang/ovdeutsch.lng"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

} // namespace

TEST(RenderCommandLine, EveryArgumentItDoesNotKnowIsAUsageError)
{
    // The first four are options a Qt application would normally take for itself. The numbers show
    // what strict reading shuts out: a sign, a blank, a third factor, a zero side, hexadecimal, an
    // exponent, and values out of range (topic 12, speed 100). The last case ends the command line
    // where a value is due. A speed of -1 is refused here, although the explorer, topic 11, takes
    // negative speeds.
    const QStringList cases[] = {
        {"-platform", "bogus"},
        {"-reverse"},
        {"-qwindowtitle", "x"},
        {"-platformpluginpath", "/x"},
        {"--frobnicate"},
        {"--size", "+16x+16"},
        {"--size", " 16x16"},
        {"--size", "16 x16"},
        {"--size", "16x16x16"},
        {"--size", "0x16"},
        {"--topic", "+3"},
        {"--topic", "12"},
        {"--speed", "100"},
        {"--speed", "0x10"},
        {"--speed", "-1"},
        {"--frame", "1e3"},
        {"--lang", "de"},
        {"--out", ""},
        {"--lang-file", ""},
        {"--topic"},
    };
    for (const QStringList& args : cases) {
        const Outcome r = Render(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: orvanta-render"))) << args.join(' ').toStdString();
        // The usage text belongs on standard error; a script that reads standard output must find
        // nothing there after a refusal.
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
    }
}

TEST(RenderCommandLine, StrictNumbersStillReadTheirValues)
{
    // A leading zero is accepted, so "099" passes as a speed where "0x10" in the table above does
    // not.
    const Outcome r = Render({"--size", "16x16", "--topic", "10", "--speed", "099"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Image1\tshown")));
}

TEST(RenderCommandLine, ARefusedLanguageFileSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The shipped file is the starting point for each bad one, so that a single change is what the
    // tool can object to.
    const QByteArray good = ShippedGerman();
    QByteArray capital = good;
    // The marker line is the 83rd; its fifth character becomes an 'M'.
    qsizetype at = 0;
    for (int line = 0; line < 82; ++line)
        at = capital.indexOf('\n', at) + 1;
    capital[at + 4] = 'M';
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* why;
    };
    const Case cases[] = {
        {"extra.lng", good + "x\r\n", "126 lines expected, found 127"},
        {"short.lng", good.left(good.indexOf('\n') + 1), "126 lines expected, found 1"},
        {"capital.lng", capital, "line 83: the fifth character must be 'm', found 'M'"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        // The file object is still alive while the tool runs, so without this close the bytes
        // could still sit in its buffer and the tool would read a shorter file.
        f.close();
        const Outcome r = Render({"--lang-file", path});
        EXPECT_EQ(r.exitCode, 1) << c.name;
        // The box's own message first, then the reason (Qt's own notes on
        // the environment aside).
        QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("QStandardPaths:")); });
        // Fatal, because the next checks index the first three lines. More lines may follow them.
        ASSERT_GE(lines.size(), 3) << r.err.toStdString();
        EXPECT_EQ(lines[0].toStdString(), "The program cannot load the file:");
        // The message gives the file's name without its folder, although the tool was handed the
        // full path.
        EXPECT_EQ(lines[1].toStdString(), c.name);
        EXPECT_EQ(lines[2].toStdString(), std::string("orvanta-render: ") + c.why);
    }
    // Nothing has created sub.lng, so this is the case of a file that is not there; the status
    // alone is checked.
    const Outcome dirAsFile = Render({"--lang-file", dir.path() + QStringLiteral("/sub.lng")});
    EXPECT_EQ(dirAsFile.exitCode, 1);
    // A folder with the right extension must be refused by its kind, before its contents matter.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.lng")));
    const Outcome folder = Render({"--lang-file", dir.filePath(QStringLiteral("folder.lng"))});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_TRUE(folder.err.contains(QStringLiteral("not a regular file"))) << folder.err.toStdString();
}

TEST(RenderOutput, TheFormatFollowsTheExtensionAndScalePaletteAndFigureApply)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto out = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_EQ(Render({"--topic", "4", "--out", out("a.png")}).exitCode, 0);
    EXPECT_EQ(QImage(out("a.png")).size(), QSize(1024, 709)); // the whole client area, as always
    ASSERT_EQ(Render({"--topic", "4", "--out", out("a.svg")}).exitCode, 0);
    // The first bytes of the file tell the format, so a picture of the wrong kind under the right
    // name fails here.
    EXPECT_TRUE(bytes(out("a.svg")).startsWith("<?xml"));
    ASSERT_EQ(Render({"--topic", "4", "--figure", "--palette", "print", "--out", out("a.pdf")}).exitCode, 0);
    EXPECT_TRUE(bytes(out("a.pdf")).startsWith("%PDF"));

    ASSERT_EQ(Render({"--topic", "4", "--figure", "--out", out("f1.png")}).exitCode, 0);
    ASSERT_EQ(Render({"--topic", "4", "--figure", "--scale", "3", "--out", out("f3.png")}).exitCode, 0);
    const QImage f1(out("f1.png")), f3(out("f3.png"));
    // The whole client area is 1024 pixels wide, as checked above; a figure is cut down to
    // something narrower.
    EXPECT_LT(f1.width(), 1024);
    // The factor applies to both sides exactly, with no rounding or extra margin: a figure of w x
    // h pixels must come out as 3w x 3h.
    EXPECT_EQ(f3.size(), f1.size() * 3);
    ASSERT_EQ(Render({"--topic", "4", "--figure", "--palette", "print", "--out", out("p1.png")}).exitCode, 0);
    // A pixel next to the corner stands for the background: white with the print palette, black
    // without it. Setting the top byte makes the comparison independent of whether the file
    // carries an alpha channel.
    EXPECT_EQ(QImage(out("p1.png")).pixel(1, 1) | 0xFF000000, 0xFFFFFFFFu);
    EXPECT_EQ(f1.pixel(1, 1) | 0xFF000000, 0xFF000000u);

    // A scale means pixels: not for a vector drawing.
    EXPECT_EQ(Render({"--scale", "2", "--out", out("x.svg")}).exitCode, 2);
    // Scale 9 is beyond the range and so a usage error, whereas 8 is accepted as an argument:
    // further down it is the resulting size that is refused, with status 1.
    EXPECT_EQ(Render({"--scale", "9", "--out", out("x.png")}).exitCode, 2);
    EXPECT_EQ(Render({"--palette", "sepia"}).exitCode, 2);
}

TEST(RenderOutput, AFileThatCannotBeWrittenWholeIsAFailureAndLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A device or a FIFO is refused at once, without blocking on it.
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    // Opening a FIFO for writing blocks until someone reads from it, and nobody does here. A tool
    // that simply opened it would hang until Render gives up after a minute.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& target : {QStringLiteral("/dev/full"), fifo}) {
        const Outcome r = Render({"--out", target});
        EXPECT_EQ(r.exitCode, 1) << target.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write"))) << r.err.toStdString();
    }
    // A disk that fills up during the write (here: a file size limit).
    QProcess limited;
    // In bash `ulimit -f` counts units of 1024 bytes, so the picture may grow to 4 KiB, and the
    // large figure at scale 4 is meant to need far more. Here $0 is the tool and $1 the output
    // file.
    limited.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("ulimit -f 4; exec \"$0\" --size 2000x1500 "
                                                                                  "--topic 9 --figure --scale 4 --out \"$1\""),
                                           QStringLiteral(ORVANTA_RENDER), dir.filePath(QStringLiteral("big.png"))});
    ASSERT_TRUE(limited.waitForFinished(60000));
    // Passing the file size limit raises SIGXFSZ, which by default kills the process. A normal
    // exit shows that the tool outlives the signal and gets the error back from the write.
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 1);
    // The system's reason, not Qt's "Unknown error".
    const QString why = QString::fromUtf8(limited.readAllStandardError());
    EXPECT_TRUE(why.contains(QStringLiteral("cannot write")) && why.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << why.toStdString();
    // A folder that cannot be written, unless we are root.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // Without the write bit no file can be created in the folder; the execute bit stays so that
    // paths through it still resolve. Root is not held back by these bits, hence the test on the
    // user id.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() != 0) {
        EXPECT_EQ(Render({"--out", locked + QStringLiteral("/x.png")}).exitCode, 1);
    }
    // The write bit comes back so that the temporary folder can be removed together with anything
    // that might be left inside.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Nothing half-written anywhere.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
              (QStringList{"locked", "pipe.png"}));
    EXPECT_TRUE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The explorer: one line per event and per pair, numbers with three decimals,
// against the Lorentz transformation worked out here.
TEST(RenderExplorer, PrintsEventsAndPairsInBothFrames)
{
    // The same three pairs of numbers are read first as coordinates in K and then as coordinates
    // in K', so the transformation is tested in both directions.
    for (const char* frame : {"K", "K'"}) {
        const Outcome r = Render({"--topic", "11", "--speed", "-60", "--events", "A=1.5,2;B=-1,3;C=0.25,0.25",
                                  "--events-in", frame, "--worldline", "A=50", "--type", "minkowski"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // For beta = -0.6 gamma is 1 / sqrt(0.64) = 1.25. Event A given in K as (1.5, 2) then has
        // x' = 1.25 * (1.5 + 0.6 * 2) = 3.375 and ct' = 1.25 * (2 + 0.6 * 1.5) = 3.625.
        const double beta = static_cast<float>(-0.6), gamma = 1 / std::sqrt(1 - beta * beta);
        struct E {
            double x, ct, xp, ctp;
        };
        std::map<QString, E> events;
        const bool primed = QLatin1String(frame) == QLatin1String("K'");
        for (const QString& line : r.out.split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            // value(0) gives an empty string when there is no such field, so lines of other kinds
            // pass by without a range check. The size is asserted before the fields are indexed.
            if (f.value(0) == QLatin1String("EVENT")) {
                ASSERT_EQ(f.size(), 6) << line.toStdString();
                for (int i = 2; i < 6; ++i)
                    EXPECT_TRUE(f[i].contains(QRegularExpression(QStringLiteral("^-?[0-9]+\\.[0-9]{3}$")))) << line.toStdString();
                // The fields after the name are x and ct in K, then x' and ct' in K', whichever
                // frame the events were given in.
                events[f[1]] = {f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble()};
            }
        }
        const std::map<QString, std::pair<double, double>> given = {{"A", {1.5, 2}}, {"B", {-1, 3}}, {"C", {0.25, 0.25}}};
        // The lookups below use operator[], which would quietly add a zero event for a missing
        // name, so the number of events is settled first.
        ASSERT_EQ(events.size(), 3u);
        for (const auto& [name, xy] : given) {
            const E& e = events[name];
            // The coordinates given, and the other frame's from the transformation.
            double x = xy.first, ct = xy.second;
            // The inverse transformation, with plus signs, takes the given K' coordinates back to
            // K. A given as (1.5, 2) in K' becomes x = 1.25 * (1.5 - 1.2) = 0.375 and ct = 1.25 *
            // (2 - 0.9) = 1.375; the checks below then transform forward again and must arrive at
            // (1.5, 2).
            if (primed) {
                x = gamma * (xy.first + beta * xy.second);
                ct = gamma * (xy.second + beta * xy.first);
            }
            // Printed values are rounded to three decimals, an error of up to 0.0005, so 0.005
            // leaves room for the rounding and still catches a wrong sign or factor.
            EXPECT_NEAR(e.x, x, 0.005) << name.toStdString();
            EXPECT_NEAR(e.ct, ct, 0.005) << name.toStdString();
            EXPECT_NEAR(e.xp, gamma * (x - beta * ct), 0.005) << name.toStdString();
            EXPECT_NEAR(e.ctp, gamma * (ct - beta * x), 0.005) << name.toStdString();
        }
        int pairs = 0;
        for (const QString& line : r.out.split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.value(0) != QLatin1String("PAIR"))
                continue;
            // After the kind come the two names, the squared interval, its character, and the
            // order of the first event against the second in K and in K'.
            ASSERT_EQ(f.size(), 7) << line.toStdString();
            ++pairs;
            const E& a = events[f[1]];
            const E& b = events[f[2]];
            // The interval is (difference in ct) squared minus (difference in x) squared. For A
            // and B it is 1 - 6.25 = -5.25, spacelike; for A and C it is 3.0625 - 1.5625 = 1.5,
            // timelike. The tolerance is wider than for coordinates because rounded values are
            // squared here.
            const double ds2 = (b.ct - a.ct) * (b.ct - a.ct) - (b.x - a.x) * (b.x - a.x);
            const double ds2p = (b.ctp - a.ctp) * (b.ctp - a.ctp) - (b.xp - a.xp) * (b.xp - a.xp);
            EXPECT_NEAR(f[3].toDouble(), ds2, 0.05) << line.toStdString();
            EXPECT_NEAR(ds2p, ds2, 0.05) << line.toStdString(); // the same in both frames
            EXPECT_EQ(f[4], ds2 > 1e-6 ? "timelike" : ds2 < -1e-6 ? "spacelike" : "lightlike") << line.toStdString();
            // The two orders can differ for a spacelike pair, so each frame is judged by its own
            // times. With the events given in K, A comes before B there (2 against 3) but after B
            // in K' (3.625 against 3).
            const auto order = [](double p, double q) { return p < q - 1e-6 ? "before" : p > q + 1e-6 ? "after" : "same"; };
            EXPECT_EQ(f[5], order(a.ct, b.ct)) << line.toStdString();
            EXPECT_EQ(f[6], order(a.ctp, b.ctp)) << line.toStdString();
        }
        // Three events make three unordered pairs: a pair must not be printed again with its names
        // swapped.
        EXPECT_EQ(pairs, 3);
    }
}

// With --readings pair only the selected pair (the last two events) is read
// off: the first event's numbers are not written.
TEST(RenderExplorer, DrawsThePairsReadingsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString drawn[2];
    // The two runs differ in nothing but the --readings option, so a number that disappears does
    // so because of it.
    for (int pair : {0, 1}) {
        const QString svg = dir.filePath(QStringLiteral("readings-%1.svg").arg(pair));
        QStringList args = {"--topic", "11", "--speed", "30", "--events", "A=1.5,2;B=-1,3;C=0.25,-1", "--out", svg};
        if (pair)
            args << "--readings" << "pair";
        ASSERT_EQ(Render(args).exitCode, 0);
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        drawn[pair] = QString::fromUtf8(f.readAll());
    }
    // A's x and ct; B's x' = gamma (-1 - 0.9) and C's ct.
    for (const char* a : {">1.50<", ">2.00<"}) {
        // The angle brackets tie the number to the whole text of an SVG element, so 1.50 as a
        // piece of a coordinate or of a longer number does not count.
        EXPECT_TRUE(drawn[0].contains(QLatin1String(a))) << a;
        EXPECT_FALSE(drawn[1].contains(QLatin1String(a))) << a;
    }
    // At 30 % of c gamma is about 1.048, so B's x' is 1.048 * -1.9 = -1.99. Both B and C belong to
    // the selected pair, so their readings must survive the option.
    for (const char* pairs : {">-1.99<", ">-1.00<"}) {
        EXPECT_TRUE(drawn[0].contains(QLatin1String(pairs))) << pairs;
        EXPECT_TRUE(drawn[1].contains(QLatin1String(pairs))) << pairs;
    }
}

TEST(RenderExplorer, RefusesBadEventsWithAUsageMessage)
{
    // The first half are bad event lists: a missing coordinate, a word for a number, a name used
    // twice, a place off the picture, thirteen events. Then come a world line through an event
    // that does not exist or at the speed of light, and unknown words for a frame, a type and the
    // readings. The last four give topic 3 what belongs to the explorer, a negative speed
    // included.
    const QStringList cases[] = {
        {"--topic", "11", "--events", "A=1"},
        {"--topic", "11", "--events", "A=one,2"},
        {"--topic", "11", "--events", "A=1,2;A=2,3"},
        {"--topic", "11", "--events", "A=40,0"}, // outside the picture
        {"--topic", "11", "--events", "A=0,0;B=0,0;C=0,0;D=0,0;E=0,0;F=0,0;G=0,0;H=0,0;I=0,0;J=0,0;K=0,0;L=0,0;M=0,0"},
        {"--topic", "11", "--events", "A=0,0", "--worldline", "B=10"},
        {"--topic", "11", "--events", "A=0,0", "--worldline", "A=100"},
        {"--topic", "11", "--events-in", "K''"},
        {"--topic", "11", "--type", "euclid"},
        {"--topic", "11", "--readings", "some"},
        {"--topic", "3", "--readings", "pair"},
        {"--topic", "3", "--events", "A=0,0"},
        {"--topic", "3", "--speed", "-10"},
    };
    for (const QStringList& args : cases) {
        const Outcome r = Render(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: orvanta-render"))) << args.join(' ').toStdString();
    }
}

TEST(RenderOutput, AHostileLanguageFileGivesWellFormedDrawingsWithItsTextsAsText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lng = dir.filePath(QStringLiteral("hostile.lng"));
    ASSERT_TRUE(Write(lng, hostile::LanguageFile()));
    for (const char* topic : {"0", "5", "10"}) {
        for (bool figure : {false, true}) {
            SCOPED_TRACE(testing::Message() << "topic " << topic << (figure ? " --figure" : ""));
            // The runs overwrite one and the same file, so the exit status has to be asserted
            // before its contents mean anything.
            const QString svg = dir.filePath(QStringLiteral("out.svg"));
            QStringList args = {"--lang-file", lng, "--topic", topic, "--speed", "60", "--out", svg};
            if (figure)
                args << QStringLiteral("--figure");
            const Outcome r = Render(args);
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
            const QByteArray bytes = Contents(svg);
            // An empty string and an empty list mean that nothing was found: the drawing parses as
            // XML, and the file's texts have not turned into elements of their own.
            EXPECT_EQ(hostile::XmlProblems(bytes), QString());
            EXPECT_EQ(hostile::UnexpectedElements(bytes), QStringList());
            EXPECT_TRUE(hostile::Title(bytes).startsWith(hostile::kShownPrefix)) << hostile::Title(bytes).toStdString();
        }
    }
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_EQ(Render({"--lang-file", lng, "--topic", "5", "--figure", "--out", pdf}).exitCode, 0);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // (?m) lets ^ and $ match at each line of pdfinfo's output, so the capture is the rest of the
    // Title line and nothing after it.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(?m)^Title:\\s+(.*)$")).match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch()) << "pdfinfo (poppler-utils) is needed";
    EXPECT_TRUE(m.captured(1).startsWith(hostile::kShownPrefix)) << m.captured(1).toStdString();
}

TEST(RenderOutput, APictureTooLargeOrWithoutMemoryFailsAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("x.png"));
    // The old content is no picture at all; it is compared byte for byte, so even a rewritten
    // valid PNG would show.
    const QByteArray old("the picture saved before");
    struct Case {
        const char* what;
        QString limits;
        QStringList args;
        const char* says;
    };
    // `ulimit -v` counts units of 1024 bytes: 8388608 is 8 GiB and 400000 about 410 million bytes.
    // At scale 8 a side of 8192 becomes 65536 pixels, and the square of that is about 4.3 thousand
    // million, far over the ceiling.
    const Case cases[] = {
        // Over 100 million pixels: refused before anything is drawn, with
        // the address space of a modest machine.
        {"8192 x 8192 at scale 8", "ulimit -v 8388608", {"--size", "8192x8192", "--scale", "8"}, "too large"},
        {"a figure of 8192 x 8192 at scale 8", "ulimit -v 8388608",
         {"--size", "8192x8192", "--figure", "--scale", "8"}, "too large"},
        // Within the ceiling (77 million pixels), but not within 400 MB.
        {"a figure at scale 2 in 400 MB", "ulimit -v 400000",
         {"--size", "8192x8192", "--topic", "5", "--figure", "--scale", "2"}, "not enough memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // AddressSanitizer's shadow memory takes terabytes of address space:
        // there only the refusals, without a limit.
        const bool refusal = QLatin1String(c.says) == QLatin1String("too large");
        if (kAddressSanitizer && !refusal)
            continue;
        // Written afresh for each case, so a case cannot profit from what an earlier one left
        // behind.
        ASSERT_TRUE(Write(png, old));
        // The shell command `true` does nothing; it stands where the limit would, so the run takes
        // the same way through bash in both builds.
        const Outcome r = RenderLimited(kAddressSanitizer ? QStringLiteral("true") : c.limits,
                                        c.args + QStringList{"--out", png});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << r.err.toStdString();
        EXPECT_EQ(Contents(png), old);
        // The old file being alone in the folder shows that no temporary file of the failed
        // attempt stayed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{"x.png"});
    }
}

// Writing a PDF (a figure or a worksheet) when memory runs short is a
// message and exit status 1, the old file intact, never an abort. Tried at
// limits of the address space from where the tool starts at all up to where
// the writing succeeds: each run either writes the file whole or says why.
TEST(RenderOutput, TooLittleMemoryForAPdfIsAMessageAndTheOldFileStays)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory takes terabytes of address space";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray old("the file saved before");
    // Each list ends with the option that takes the output file, so the path can simply be
    // appended at the call.
    const struct {
        const char* what;
        QStringList args;
    } writes[] = {
        {"a figure", {"--topic", "5", "--figure", "--out"}},
        {"a worksheet", {"--practice", "42", "--count", "50", "--worksheet"}},
    };
    // prlimit takes bytes, and $$ is the shell's own process id. The exec that follows keeps that
    // id, so the limit holds for the tool.
    const auto limit = [](int mb) { return QStringLiteral("prlimit --as=%1 --pid $$").arg(qint64(mb) * 1000000); };
    // Below what the tool needs to start at all (Qt's own start-up fails),
    // nothing is to be learnt: from 10 MB above that on.
    int start = 40;
    // Tries 40, 50, 60 MB and so on until a plain run succeeds; any other status, a crash
    // included, counts as not starting. If 600 MB is still too little the loop ends with 610,
    // which the assertion after it catches.
    while (start <= 600 && RenderLimited(limit(start), {"--topic", "5"}).exitCode != 0)
        start += 10;
    ASSERT_LE(start, 600) << "the tool does not start in 600 MB";
    int failed[2] = {0, 0}, written[2] = {0, 0};
    // Climbs in steps of 5 MB until both kinds of file have been written at least once, or to 1000
    // MB. While one kind is still missing the other is tried again too, which gives it more limits
    // to be tested at.
    for (int mb = start + 10; mb <= 1000 && (written[0] == 0 || written[1] == 0); mb += 5) {
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(QStringLiteral("%1 in %2 MB").arg(QLatin1String(writes[i].what)).arg(mb).toStdString());
            const QString pdf = dir.filePath(QStringLiteral("k.pdf"));
            ASSERT_TRUE(Write(pdf, old));
            const Outcome r = RenderLimited(limit(mb), writes[i].args + QStringList{pdf});
            // An abort or a signal arrives here as -1 and stops the test at the limit that caused
            // it, which the trace names.
            ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.exitCode << ": " << r.err.toStdString();
            if (r.exitCode == 1) {
                ++failed[i];
                EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write ") + pdf + QStringLiteral(": not enough memory")))
                    << r.err.toStdString();
                EXPECT_EQ(Contents(pdf), old);
            } else {
                ++written[i];
                EXPECT_TRUE(Contents(pdf).startsWith("%PDF-"));
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                      QStringList{"k.pdf"});
        }
    }
    for (int i = 0; i < 2; ++i) {
        // Both counts must be above zero: without a failure the message was not tested, and
        // without a success the climb ended before the limit was high enough.
        EXPECT_GT(failed[i], 0) << writes[i].what << " never ran short of memory";
        EXPECT_GT(written[i], 0) << writes[i].what << " was never written";
    }
}

// Files and links: what the tool saves it opens again, and its LINK is the
// page address that draws the same events; a bad file or address is refused
// with exit status 2 and the reader's reason.
TEST(RenderExplorer, SavesOpensAndLinksTheSameExploration)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("lesson.orvanta"));
    // Given in K' at 99 % of c: no short decimals in K.
    const Outcome made = Render({"--topic", "11", "--speed", "99", "--events-in", "K'", "--events",
                                 "A=0.1,0.1;B=-0.25,0.5", "--worldline", "B=-40.5", "--type", "minkowski", "--save", file});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // The tab is part of what is looked for, so a kind that is merely the beginning of a longer
    // word does not match.
    const auto lines = [](const QString& out, const QString& kind) {
        QStringList found;
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(kind + QLatin1Char('\t')))
                found << line;
        return found;
    };
    const QStringList link = lines(made.out, QStringLiteral("LINK"));
    ASSERT_EQ(link.size(), 1);
    // Everything after the first tab is the query. It must be usable as it stands, because it goes
    // straight back to the tool through --address below.
    const QString query = link[0].section(QLatin1Char('\t'), 1);
    EXPECT_TRUE(query.startsWith(QStringLiteral("topic=11&speed=99&ev=A="))) << query.toStdString();
    EXPECT_TRUE(query.endsWith(QStringLiteral("&wl=B=-40.5&type=minkowski"))) << query.toStdString();
    // A digit, an e and a sign would be an exponent; "ev=" does not match because no digit stands
    // before its e. At 99 % of c gamma is about 7.09, so the K coordinates are long fractions and
    // the way they are written matters.
    EXPECT_FALSE(query.contains(QRegularExpression(QStringLiteral("[0-9]e[-+]")))) << query.toStdString();
    for (const QStringList& args : {QStringList{"--open", file}, QStringList{"--address", query}}) {
        const Outcome again = Render(args);
        ASSERT_EQ(again.exitCode, 0) << args.join(' ').toStdString() << ": " << again.err.toStdString();
        // The lines are compared as text, so the file and the address must both keep enough digits
        // to print the same events, and the link of a reopened exploration must be the very link
        // it came from.
        EXPECT_EQ(lines(again.out, QStringLiteral("EVENT")), lines(made.out, QStringLiteral("EVENT")));
        EXPECT_EQ(lines(again.out, QStringLiteral("LINK")), link);
    }
    // The window's far event, typed in K' at 99 %, opens too (off the picture).
    const QString far = dir.filePath(QStringLiteral("far.orvanta"));
    // Both coordinates lie under 1000, the bound named in the refusals below. Transformed at 99 %
    // of c the event sits near x' = 140, ct' = 0, a place someone can type in K'.
    ASSERT_TRUE(Write(far, R"({"format": "orvanta-exploration", "version": 1, "speed": 99,
                               "events": [{"name": "A", "x": 992.6, "ct": 982.67}]})"));
    EXPECT_EQ(Render({"--open", far}).exitCode, 0);

    const QString bad = dir.filePath(QStringLiteral("bad.orvanta"));
    // JSON does not allow 01 as a number, and this file is otherwise in the form of the one above,
    // so the leading zero is what gets named.
    ASSERT_TRUE(Write(bad, R"({"format": "orvanta-exploration", "version": 1, "events": [{"name": "A", "x": 01, "ct": 0}]})"));
    const QString other = dir.filePath(QStringLiteral("picture.orvanta"));
    // The name has the right extension and the content is the start of a PNG, so the refusal has
    // to come from reading the file.
    ASSERT_TRUE(Write(other, "\x89PNG\r\n"));
    // The reasons are exact enough to follow. A=200,0 in K' at 99 % of c lies at x = 7.09 * 200,
    // about 1418, in K and so beyond 1000. The escaped address decodes to "A=1,1", a null
    // character and more, which puts the null at position 6. An address carries its own speed, so
    // a separate --speed contradicts it. These refusals end with status 2, whereas a refused
    // language file ends with 1.
    const struct {
        QStringList args;
        const char* why;
    } refused[] = {
        {{"--open", bad}, "a number with a leading zero (line 1)"},
        {{"--open", other}, "not an Orvanta exploration"},
        {{"--open", dir.path()}, "not a file"},
        {{"--address", "topic=11&speed=99&in=K'&ev=A=200,0"}, "farther from O than 1000 along x or ct in K"},
        {{"--address", "topic=11&speed=1000000000"}, "speed=1000000000: the speed of K' is a whole number from -99 to 99"},
        {{"--address", "topic=11&ev=A%3D1%2C1%00%3BB%3D2%2C2"}, "stray character U+0000 at position 6"},
        {{"--address", "topic=11&speed=60", "--speed", "30"}, "leave out --speed"},
        {{"--address", "topic=3", "--save", file}, "--save needs the explorer"},
        {{"--topic", "3", "--save", file}, "--save needs the explorer"},
    };
    for (const auto& r : refused) {
        const Outcome o = Render(r.args);
        EXPECT_EQ(o.exitCode, 2) << r.args.join(' ').toStdString();
        EXPECT_TRUE(o.err.contains(QString::fromUtf8(r.why))) << r.args.join(' ').toStdString() << ": " << o.err.toStdString();
    }
    // A tiny coordinate, which older pages wrote with an exponent, opens and
    // is linked as a plain decimal.
    const Outcome tiny = Render({"--address", "topic=11&speed=60&ev=A=3.041686794e-09,0.9797958971"});
    ASSERT_EQ(tiny.exitCode, 0) << tiny.err.toStdString();
    // The coordinate is kept as 0.000000003 and not dropped to 0, while the other keeps its ten
    // decimals.
    EXPECT_EQ(lines(tiny.out, QStringLiteral("LINK")), QStringList{"LINK\ttopic=11&speed=60&ev=A=0.000000003,0.9797958971"});
}

// Practice: one QUESTION and one ANSWER line per question, the same for the
// same set, and a worksheet whose text holds the questions and, on the key's
// pages, the answers.
TEST(RenderPractice, PrintsQuestionsAndAnswersAndWritesTheWorksheet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QStringList args = {"--practice", "2718", "--count", "6", "--topics", "4,5,11", "--worksheet", pdf};
    const Outcome r = Render(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The number after --practice fixes the set, so a second run must print the same text to the
    // letter. It also writes the worksheet again, from the same set.
    EXPECT_EQ(Render(args).out, r.out);
    QStringList questions, answers, kinds;
    // An event's name is a capital letter with at most one digit after it, followed by two
    // coordinates with three decimals.
    const QRegularExpression event(QStringLiteral("^[A-Z][0-9]?=-?[0-9]+\\.[0-9]{3},-?[0-9]+\\.[0-9]{3}$"));
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f[0] == QLatin1String("QUESTION")) {
            ASSERT_EQ(f.size(), 7) << line.toStdString();
            // Compared before the question is added to the list, so the numbers must start at 1
            // and go up without a gap; the answers below are held to the same.
            EXPECT_EQ(f[1].toInt(), questions.size() + 1);
            EXPECT_TRUE(QStringList({"4", "5", "11"}).contains(f[3])) << line.toStdString();
            for (const QString& e : f[5].split(QLatin1Char(';')))
                EXPECT_TRUE(event.match(e).hasMatch()) << e.toStdString();
            questions << f[6];
            // Kept in step with the answers: kinds[i] tells further down how answers[i] is written
            // in the key.
            kinds << f[2];
        } else if (f[0] == QLatin1String("ANSWER")) {
            ASSERT_EQ(f.size(), 4) << line.toStdString();
            EXPECT_EQ(f[1].toInt(), answers.size() + 1);
            answers << f[2];
        }
    }
    ASSERT_EQ(questions.size(), 6);
    ASSERT_EQ(answers.size(), 6);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    const qsizetype key = all.indexOf(QStringLiteral("Answer key"));
    // Fails both when the heading is missing (-1) and when nothing stands before it (0), since the
    // questions must come first.
    ASSERT_GT(key, 0);
    // pdftotext breaks lines where the page does. Turning each run of white space into one blank,
    // here and in the question, lets a wrapped question still be found.
    const QString before = all.left(key).simplified(), after = all.mid(key).simplified();
    for (const QString& q : questions)
        EXPECT_TRUE(before.contains(q.simplified())) << q.toStdString();
    // The key names each answer: a name, a word, or the number with its
    // unit: a reading in light-seconds to a hundredth, a speed in percent of
    // c to a tenth.
    for (int i = 0; i < answers.size(); ++i) {
        QString shown = answers[i];
        if (shown == QLatin1String("same"))
            continue; // said in words ("at the same time", "equal")
        if (kinds[i] == QLatin1String("read"))
            shown = QString::fromStdString(orv::FixedDecimal(orv::Real(shown.toDouble()), 2)) + QStringLiteral(" ls");
        else if (kinds[i] == QLatin1String("speed"))
            shown = QString::fromStdString(orv::FixedDecimal(orv::Real(shown.toDouble()), 1)) + QStringLiteral(" % of c");
        EXPECT_TRUE(after.contains(QStringLiteral("%1. ").arg(i + 1))) << i + 1;
        EXPECT_TRUE(after.contains(shown)) << shown.toStdString();
    }
}

// --answers judges as the window and the page judge: a choice by its name, a
// number within its tolerance on either side (a speed in percent of c).
TEST(RenderPractice, JudgesAnswersWithinTheirTolerance)
{
    // The same number and count are passed in both runs, so the answers put together from the
    // first run's output fit the questions of the second.
    const QStringList set = {"--practice", "4242", "--count", "30"};
    const Outcome asked = Render(set);
    ASSERT_EQ(asked.exitCode, 0) << asked.err.toStdString();
    QStringList answers;
    std::map<int, bool> expected;
    // A wrong choice for each right one (an order question's "same": the
    // first event it names).
    const std::map<QString, QString> wrong = {{"yes", "no"},          {"no", "yes"},           {"timelike", "spacelike"},
                                              {"lightlike", "timelike"}, {"spacelike", "lightlike"}, {"K", "K'"},
                                              {"K'", "K"}};
    const QRegularExpression pair(QStringLiteral("^Which of (\\S+) and"));
    QString firstNamed;
    int n = 0;
    for (const QString& line : asked.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // A QUESTION line comes before its ANSWER, so this holds the first event named by the
        // question being answered. It is empty for questions that do not ask which of two events.
        if (f[0] == QLatin1String("QUESTION"))
            firstNamed = pair.match(f[6]).captured(1);
        if (f[0] != QLatin1String("ANSWER"))
            continue;
        ++n;
        // Odd questions get a right answer and even ones a wrong one, so a judge that always said
        // the same would fail.
        const bool right = n % 2 == 1;
        QString given;
        // An empty tolerance field marks a choice; a number carries its tolerance there.
        if (f[3].isEmpty()) {
            const auto other = wrong.find(f[2]);
            // A wrong choice comes from the table if the answer is in it. Otherwise the question
            // is about order: "same" is answered with the first event named, and an event's name
            // with "same".
            given = right ? f[2] : other != wrong.end() ? other->second : f[2] == QLatin1String("same") ? firstNamed : QStringLiteral("same");
        } else {
            // Just inside the tolerance, or just past it, below and above by turns.
            const double value = f[2].toDouble(), tolerance = f[3].toDouble();
            // The side goes +, -, -, + over four questions, while right and wrong alternate.
            // Question 1 is right above the value, 2 wrong below, 3 right below and 4 wrong above,
            // so both edges of the tolerance are tried from both sides.
            const double side = n % 4 < 2 ? 1 : -1;
            // With a tolerance of 0.05, say, a right answer is off by 0.049 and a wrong one by
            // 0.052. The added 0.001 outweighs the rounding to four decimals, which moves the
            // number by 0.00005 at most.
            given = QString::number(value + side * (right ? tolerance * 0.98 : tolerance * 1.02 + 0.001), 'f', 4);
        }
        answers << QStringLiteral("%1=%2").arg(n).arg(given);
        expected[n] = right;
    }
    ASSERT_EQ(n, 30);
    const Outcome judged = Render(set + QStringList{"--answers", answers.join(QLatin1Char(';'))});
    // Wrong answers are a result and not an error: the run still ends with 0.
    ASSERT_EQ(judged.exitCode, 0) << judged.err.toStdString();
    std::map<int, bool> results;
    for (const QString& line : judged.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f[0] == QLatin1String("RESULT"))
            results[f[1].toInt()] = f[2] == QLatin1String("right");
    }
    // Comparing whole maps also catches a question without a result or a result for a question
    // that was not asked.
    EXPECT_EQ(results, expected);

    // What names no question, or is no answer, is refused with the reason.
    for (const char* bad : {"31=K", "0=K", "1=K;1=K'", "x", "1=", "1=perhaps"}) {
        // The set has 30 questions counted from 1, so 31 and 0 both miss it. The others answer one
        // question twice, leave out the equals sign, leave the answer empty, or give a word that
        // is not among the choices.
        const Outcome r = Render(set + QStringList{"--answers", QLatin1String(bad)});
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_TRUE(r.err.contains(QStringLiteral("bad answers"))) << bad << r.err.toStdString();
    }
}

// A worksheet in German, Spanish or Portuguese has its diagrams' texts in
// that language (from the language file shipped beside the program) and
// decimal commas, in the questions' pictures as in the key.
TEST(RenderPractice, AWorksheetsDiagramsSpeakItsLanguage)
{
    QTemporaryDir dir;
    const struct {
        const char* lang;
        const char* unitNote; // words of the explorer's note on its grid
    } cases[] = {{"de", "Gitterschritt"}, {"es", "cuadrícula"}, {"pt", "grade"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString pdf = dir.filePath(QStringLiteral("sheet-%1.pdf").arg(QLatin1String(c.lang)));
        // --lang is accepted here because --practice comes with it; by itself it is a usage error.
        const Outcome r = Render({"--practice", "7", "--count", "12", "--lang", QLatin1String(c.lang), "--worksheet", pdf});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString all = QString::fromUtf8(text.readAllStandardOutput());
        // The note stands on the explorer's pictures, so the set must contain a question that has
        // one. Another set number or count would have to keep that true.
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.unitNote))) << "the explorer's note";
        EXPECT_FALSE(all.contains(QStringLiteral("grid step"))) << "an English note";
        // The readings on the explorer's pictures: "1,25", never "1.25".
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("(^|\\s)-?\\d+,\\d\\d(\\s|$)"))));
        // White space or a line end is required on both sides, so the pattern finds a reading
        // standing alone with two decimals and not a part of some longer number.
        EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("(^|\\s)-?\\d+\\.\\d\\d(\\s|$)"))));
    }
}

TEST(RenderPractice, RefusesBadSetsWithAUsageMessage)
{
    // The count runs from 1 to 50, so 0 and 51 lie just outside. Topics are separated by commas,
    // topic 2 has no practice questions, and a kind must fit the chosen topics. The worksheet's
    // name must not be that of a picture, and --count and --lang mean nothing without --practice.
    const QStringList cases[] = {
        {"--practice", "x"},
        {"--practice", "1", "--count", "0"},
        {"--practice", "1", "--count", "51"},
        {"--practice", "1", "--topics", "4;5"},
        {"--practice", "1", "--kinds", "guess"},
        {"--practice", "1", "--topics", "2"},
        {"--practice", "1", "--topics", "4", "--kinds", "compare"},
        {"--practice", "1", "--worksheet", "sheet.png"},
        {"--count", "5"},
        {"--lang", "de"},
    };
    for (const QStringList& args : cases) {
        const Outcome r = Render(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: orvanta-render"))) << args.join(' ').toStdString();
    }
}
