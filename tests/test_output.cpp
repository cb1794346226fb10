// Figures leaving the program: the vector back end follows the exact
// picture's geometry, a PNG at scale 1 is the exact picture's own pixels,
// the print palette leaves no black background, a PDF holds real text, any
// language file gives well-formed SVG, and a file is written whole or not at
// all, with the system's reason when it is not.
#include "core/practice/practice.h"
#include "output/figure.h"
#include "output/painter.h"
#include "output/worksheet.h"
#include "output/files.h"
#include "output/worksheet.h"
#include "output/xmltext.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"
#include "core/lang/langfile.h"
#include "core/pictures.h"
#include "output/artwork.h"
#include "hostile.h"
#include "sanitized.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace orv;

const LanguageTables& Tables()
{
    static const LanguageTables tables;
    return tables;
}

Figure MakeOf(int topic, int speed, std::optional<int> frame = std::nullopt, bool wholeClient = false)
{
    FigureSource source;
    source.topic = TopicAt(topic);
    source.speed = speed;
    source.texts = Texts{&Tables(), slot::English};
    source.frame = frame;
    return MakeFigure(source, wholeClient);
}

// The colour of the diagram's palette nearest to a pixel. Qt's SVG renderer
// always smooths its edges; classifying every pixel back to the few colours
// the diagram has undoes that.
QRgb Nearest(QRgb pixel)
{
    static const QRgb palette[] = {cl::Black, cl::White, cl::Gray, cl::Aqua, cl::Yellow, cl::Lime, cl::Red};
    QRgb best = cl::Black;
    int bestDistance = INT_MAX;
    for (QRgb c : palette) {
        const int dr = qRed(pixel) - qRed(c), dg = qGreen(pixel) - qGreen(c), db = qBlue(pixel) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// Whether a pixel of the colour lies within one pixel of (x, y).
bool NearColour(const QImage& image, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
                Nearest(image.pixel(px, py)) == (colour | 0xFF000000))
                return true;
        }
    return false;
}

QString Output(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What `body` returns when run in a child process, for limits that must not
// hold in the test program itself.
QString InChild(const std::function<QString()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("(no pipe)");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const QByteArray out = body().toUtf8();
        [[maybe_unused]] const ssize_t n = ::write(fds[1], out.constData(), static_cast<std::size_t>(out.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("(the child died of signal %1)").arg(WTERMSIG(status));
    return QString::fromUtf8(out);
}

// The process's address space in bytes, as the limit on it counts.
qint64 AddressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
}

// A figure of that many pixels with nothing drawn: what the size checks need.
Figure EmptyFigure(QSize size)
{
    Figure f;
    f.area = QRect(QPoint(0, 0), size);
    f.clientArea = true;
    return f;
}

QImage Rasterised(const QByteArray& svg, QSize size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    renderer.render(&p, QRectF(QPointF(0, 0), size));
    return image;
}

// The first page of a PDF at 96 dots an inch: one pixel a unit of the figure.
QImage PdfPage(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
    p.waitForFinished(30000);
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(Figure, SvgLinesEndWhereTheExactPictureHasThem)
{
    struct Case {
        int topic;
        int speed;
        std::optional<int> frame;
    };
    std::vector<Case> cases;
    for (int topic = 0; topic < kTopicCount; ++topic)
        cases.push_back({topic, 40, topic == 1 ? std::optional<int>(100) : std::nullopt});
    cases.push_back({4, 5, std::nullopt});
    cases.push_back({5, 90, std::nullopt});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        const Figure figure = MakeOf(c.topic, c.speed, c.frame, true);
        const FigureOptions options;
        QSvgRenderer svg(FigureSvg(figure, options, QStringLiteral("test")));
        ASSERT_TRUE(svg.isValid());
        const QSize size = FigureSize(figure, options);
        ASSERT_EQ(svg.viewBox().size(), size);
        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(Qt::magenta);
        {
            QPainter p(&drawn);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setRenderHint(QPainter::TextAntialiasing, false);
            svg.render(&p, QRectF(QPointF(0, 0), size));
        }
        int checked = 0;
        for (const DisplayOp& op : figure.drawing) {
            if (op.kind != DisplayOp::Kind::Line || op.style != PenStyle::Solid)
                continue;
            for (QPoint end : {QPoint(op.x1, op.y1), QPoint(op.x2, op.y2)}) {
                if (!figure.area.contains(end))
                    continue;
                // Where the exact picture shows the line's colour at its end,
                // the drawing must show it within a pixel.
                if ((figure.exact.pixel(end.x(), end.y()) | 0xFF000000) != op.pen)
                    continue;
                const QPoint at = end - figure.area.topLeft();
                EXPECT_TRUE(NearColour(drawn, at.x(), at.y(), op.pen))
                    << "line end at " << end.x() << "," << end.y() << " pen " << std::hex << op.pen << " svg "
                    << drawn.pixel(at) << " " << drawn.pixel(at + QPoint(1, 0)) << " " << drawn.pixel(at + QPoint(0, 1))
                    << " " << drawn.pixel(at - QPoint(1, 0)) << " " << drawn.pixel(at - QPoint(0, 1)) << " from "
                    << std::dec << op.x1 << "," << op.y1 << " to " << op.x2 << "," << op.y2;
                ++checked;
            }
        }
        EXPECT_GT(checked, 3);
    }
}

TEST(Figure, SvgAndPdfCarryRealTextAndDottedLines)
{
    const Figure figure = MakeOf(5, 40); // has a dotted line and Greek alpha
    const QString svg = QString::fromUtf8(FigureSvg(figure, {}, QStringLiteral("Time dilatation in K")));
    EXPECT_TRUE(svg.contains(QStringLiteral("<title>Time dilatation in K</title>")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">E2<")) || svg.contains(QStringLiteral(">E2 <")));
    EXPECT_TRUE(svg.contains(QStringLiteral("\u03b1"))); // the alpha of the angle mark, as a letter
    EXPECT_TRUE(svg.contains(QStringLiteral("stroke-dasharray")));
    EXPECT_TRUE(svg.contains(QStringLiteral("proper time in K &gt; proper time in K'")) ||
                svg.contains(QStringLiteral("proper time in K > proper time in K'")));
}

TEST(Figure, APdfIsOnePageWhoseTextHasTheLabelsAndRelations)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("simultaneity.pdf"));
    const Figure figure = MakeOf(4, 40);
    FigureOptions options;
    options.palette = Palette::Print;
    ASSERT_TRUE(WriteFileWhole(path, FigurePdf(figure, options, QStringLiteral("Relativity of simultaneity"))).isEmpty());
    const QString info = Output(QStringLiteral("pdfinfo"), {path});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) is needed";
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QString text = Output(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    for (const char* expected : {"E1", "E2", "E3", "x'3", "ct2", "ct'2 < ct'1 = ct'3", "ct1 = ct2 < ct3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(Figure, APngAtScaleOneIsTheExactPicture)
{
    for (int topic : {0, 4, 9, 10}) {
        const Figure figure = MakeOf(topic, 60);
        const QImage image = FigureImage(figure, {}, 1);
        EXPECT_EQ(image.copy(QRect(QPoint(0, 0), figure.area.size())),
                  ToQImage(figure.exact).copy(figure.area).convertToFormat(QImage::Format_RGB32))
            << topic;
        // The area lies within what the window shows of the diagram.
        EXPECT_TRUE(ToQRect(WindowLayout::DiagramArea(Size(1024, 709))).contains(figure.area)) << topic;
    }
    // Without the side panel's column, nothing beside the diagram.
    FigureOptions bare;
    bare.withPanel = false;
    const Figure lorentz = MakeOf(10, 60);
    EXPECT_EQ(FigureSize(lorentz, bare), lorentz.area.size());
    EXPECT_GT(FigureSize(lorentz, {}).width(), lorentz.area.width() + kLorentzTimeSize.width());
}

TEST(Figure, ThePrintPaletteHasNoBlackBackground)
{
    for (int topic : {1, 4, 5, 10}) {
        const Figure figure = MakeOf(topic, 40, topic == 1 ? std::optional<int>(80) : std::nullopt);
        FigureOptions print;
        print.palette = Palette::Print;
        const QImage paper = FigureImage(figure, print, 1);
        const QImage screen = FigureImage(figure, {}, 1);
        ASSERT_EQ(paper.size(), screen.size());
        int ink = 0;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = 0; x < figure.area.width(); ++x) {
                if ((paper.pixel(x, y) | 0xFF000000) != cl::Black)
                    continue;
                ++ink;
                // Black on paper is only what was white on the screen.
                ASSERT_EQ(screen.pixel(x, y) | 0xFF000000, cl::White) << topic << " at " << x << "," << y;
            }
        EXPECT_GT(ink, 100) << topic;
        // And drawn through the vector back end at a larger scale, the
        // corners are paper too.
        const QImage big = FigureImage(figure, print, 2);
        EXPECT_EQ(big.pixel(figure.area.width() * 2 - 1, 0) | 0xFF000000, cl::White) << topic;
        EXPECT_EQ(big.pixel(big.width() - 1, big.height() - 1) | 0xFF000000, cl::White) << topic;
    }
}

TEST(FigureFile, IsWrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes(100000, 'x');

    const QString good = dir.filePath(QStringLiteral("good.png"));
    EXPECT_EQ(WriteFileWhole(good, bytes), QString());
    QFile written(good);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);

    // A folder that cannot be written: a message, nothing left behind.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_FALSE(WriteFileWhole(locked + QStringLiteral("/x.svg"), bytes).isEmpty());
        EXPECT_TRUE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // What is there and not a regular file is refused without being opened:
    // a FIFO would block, a device would take the bytes elsewhere.
    const QString fifo = dir.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(WriteFileWhole(fifo, bytes).isEmpty());
    EXPECT_FALSE(WriteFileWhole(QStringLiteral("/dev/full"), bytes).isEmpty());
    EXPECT_FALSE(WriteFileWhole(dir.path(), bytes).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
              (QStringList{"fifo.png", "good.png", "locked"}));
}

TEST(FigureFile, TheFormatFollowsTheExtension)
{
    EXPECT_EQ(FormatOfPath(QStringLiteral("a/b.PNG")), FigureFormat::Png);
    EXPECT_EQ(FormatOfPath(QStringLiteral("b.svg")), FigureFormat::Svg);
    EXPECT_EQ(FormatOfPath(QStringLiteral("b.Pdf")), FigureFormat::Pdf);
    EXPECT_EQ(FormatOfPath(QStringLiteral("b.jpg")), std::nullopt);
    EXPECT_EQ(FormatOfPath(QStringLiteral("pdf")), std::nullopt);
    const Figure figure = MakeOf(2, 30);
    EXPECT_TRUE(FigureFile(figure, {}, FigureFormat::Pdf, 1, {}).startsWith("%PDF"));
    EXPECT_TRUE(FigureFile(figure, {}, FigureFormat::Svg, 1, {}).startsWith("<?xml"));
    const QImage png = QImage::fromData(FigureFile(figure, {}, FigureFormat::Png, 3, {}), "PNG");
    EXPECT_EQ(png.size(), FigureSize(figure, {}) * 3);
}

TEST(FigureText, XmlGetsNoCharacterItForbidsAndMarkupOnlyAsText)
{
    const struct {
        QString text;
        QString safe;
        QString escaped;
    } cases[] = {
        {QStringLiteral("x' = x - vt"), QStringLiteral("x' = x - vt"), QStringLiteral("x' = x - vt")},
        {QStringLiteral("a & b <c> \"d\""), QStringLiteral("a & b <c> \"d\""),
         QStringLiteral("a &amp; b &lt;c&gt; &quot;d&quot;")},
        {QStringView(u"\x01\x08\x0b\x0c\x0e\x1f\x7f\x85\u00e9").toString(), QStringView(u"\x7f\x85\u00e9").toString(),
         QStringView(u"\x7f\x85\u00e9").toString()},
        {QStringView(u"tab\tline\ncr\r").toString(), QStringView(u"tab\tline\ncr\r").toString(),
         QStringView(u"tab\tline\ncr\r").toString()},
        {QStringView(u"\ufffe\uffff\ufffd").toString(), QStringView(u"\ufffd").toString(), QStringView(u"\ufffd").toString()},
        {QStringView(u"\xd800x\xdc00\xd83d\xde00").toString(), QStringView(u"x\xd83d\xde00").toString(),
         QStringView(u"x\xd83d\xde00").toString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlSafeText(c.text), c.safe) << c.text.toStdString();
        EXPECT_EQ(XmlEscaped(c.text), c.escaped) << c.text.toStdString();
    }
}

TEST(FigureText, AHostileLanguageFileGivesWellFormedSvgAndAPdfTitleAsText)
{
    LanguageState lang;
    ASSERT_TRUE(LoadLanguageText(lang, hostile::LanguageFile().toStdString()).Accepted());
    for (int topic : {0, 4, 5, 7, 10}) {
        for (bool whole : {false, true}) {
            SCOPED_TRACE(testing::Message() << "topic " << topic << (whole ? ", whole client" : ", figure"));
            FigureSource source;
            source.topic = TopicAt(topic);
            source.speed = 60;
            source.texts = Texts{&lang.tables, slot::Loaded};
            const Figure figure = MakeFigure(source, whole);
            const QString title = qt::ToQString(lang.tables.Ui(kTopicRows[topic], slot::Loaded));
            ASSERT_TRUE(title.startsWith(QString::fromLatin1(hostile::kPrefix)));
            const QByteArray svg = FigureSvg(figure, {}, title);
            EXPECT_EQ(hostile::XmlProblems(svg), QString());
            EXPECT_EQ(hostile::UnexpectedElements(svg), QStringList());
            EXPECT_EQ(hostile::Title(svg), XmlSafeText(title));
            EXPECT_TRUE(hostile::Title(svg).startsWith(hostile::kShownPrefix));
            // The relations beside the diagram keep the markup, as text.
            if (!whole && topic != 0) {
                EXPECT_TRUE(svg.contains("&amp;&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;"));
            }
        }
    }
    // The PDF's title is the topic's text without the control characters.
    const Figure figure = MakeOf(5, 60);
    const QString title = qt::ToQString(lang.tables.Ui(kTopicRows[5], slot::Loaded));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.pdf"));
    ASSERT_EQ(WriteFileWhole(path, FigurePdf(figure, {}, title)), QString());
    const QString info = Output(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(?m)^Title:\\s+(.*)$")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_EQ(m.captured(1), XmlSafeText(title));
}

TEST(FigureFile, APictureOverTheCeilingIsRefusedBeforeAnythingIsDrawn)
{
    EXPECT_EQ(PictureSizeRefusal(QSize(10000, 10000), 1), QString());
    EXPECT_EQ(PictureSizeRefusal(QSize(1250, 1250), 8), QString());
    EXPECT_EQ(PictureSizeRefusal(QSize(8192, 8192), 1), QString());
    for (const auto& [size, scale] : {std::pair{QSize(10001, 10000), 1}, std::pair{QSize(1251, 1250), 8},
                                      std::pair{QSize(8192, 8192), 2}, std::pair{QSize(8192, 8192), 8}}) {
        const QString why = PictureSizeRefusal(size, scale);
        EXPECT_TRUE(why.contains(QStringLiteral("too large")) && why.contains(QStringLiteral("100 million")))
            << why.toStdString();
        // The file is refused at once, never an empty one.
        QString error;
        const Figure figure = EmptyFigure(size);
        EXPECT_TRUE(FigureFile(figure, {}, FigureFormat::Png, scale, {}, &error).isEmpty());
        EXPECT_EQ(error, why);
    }
    // Vectors have no pixels to count.
    QString error;
    EXPECT_FALSE(FigureFile(EmptyFigure(QSize(20000, 20000)), {}, FigureFormat::Svg, 1, {}, &error).isEmpty());
    EXPECT_EQ(error, QString());
}

TEST(FigureFile, APictureWithoutMemoryIsAFailureNotAnEmptyFile)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "no limit on the address space under AddressSanitizer";
    // 81 million pixels, 324 MB: allowed, but not within 64 MB more than
    // the process holds.
    const QString outcome = InChild([] {
        const rlimit limit{static_cast<rlim_t>(AddressSpace() + (64 << 20)), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return QStringLiteral("(setrlimit failed)");
        QString error;
        const QByteArray bytes = FigureFile(EmptyFigure(QSize(9000, 9000)), {}, FigureFormat::Png, 1, {}, &error);
        return QStringLiteral("%1 bytes: %2").arg(bytes.size()).arg(error);
    });
    EXPECT_EQ(outcome, QStringLiteral("0 bytes: not enough memory for a picture of 9000 x 9000 pixels"));
}

TEST(FigureFile, AFullDiskOrAFileSizeLimitGivesTheSystemsReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("figure.png"));
    const QByteArray old("the picture saved before");
    ASSERT_EQ(WriteFileWhole(path, old), QString());
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QByteArray bytes(100000, 'x');

    // The disk fills up after 4096 bytes.
    long written = 0;
    const QString full = WriteFileWhole(path, bytes, [&written](int fd, const char* data, long size) -> long {
        if (written >= 4096) {
            errno = ENOSPC;
            return -1;
        }
        const long n = static_cast<long>(::write(fd, data, static_cast<std::size_t>(std::min(size, 4096L))));
        written += n;
        return n;
    });
    EXPECT_EQ(full, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    EXPECT_NE(full, QStringLiteral("Unknown error"));
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Entries(dir.path()), QStringList{"figure.png"});

    // A limit on the size of files, as ulimit -f sets it.
    const QString limited = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return QStringLiteral("(setrlimit failed)");
        return WriteFileWhole(path, bytes);
    });
    EXPECT_EQ(limited, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(Entries(dir.path()), QStringList{"figure.png"});

    // Short and interrupted writes are carried on; the file keeps its
    // permissions.
    bool interrupted = false;
    EXPECT_EQ(WriteFileWhole(path, bytes, [&interrupted](int fd, const char* data, long size) -> long {
        if (!interrupted) {
            interrupted = true;
            errno = EINTR;
            return -1;
        }
        return static_cast<long>(::write(fd, data, static_cast<std::size_t>(std::min(size, 999L))));
    }), QString());
    EXPECT_EQ(ReadAll(path), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Entries(dir.path()), QStringList{"figure.png"});
}

// A symbolic link is written through to its file; a loop of links is the
// system's error, and no link of it is replaced by a file.
TEST(FigureFile, ALoopOfLinksIsRefusedWithTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes("a figure");
    const QString a = dir.filePath(QStringLiteral("a.pdf")), b = dir.filePath(QStringLiteral("b.pdf"));
    ASSERT_EQ(::symlink("b.pdf", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink("a.pdf", QFile::encodeName(b).constData()), 0);
    EXPECT_EQ(WriteFileWhole(a, bytes), QString::fromLocal8Bit(std::strerror(ELOOP)));
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_TRUE(QFileInfo(b).isSymLink());
    EXPECT_EQ(Entries(dir.path()), (QStringList{"a.pdf", "b.pdf"}));
    // A link to a link to a file: the file gets the bytes, the links stay.
    const QString file = dir.filePath(QStringLiteral("file.pdf"));
    const QString first = dir.filePath(QStringLiteral("first.pdf")), second = dir.filePath(QStringLiteral("second.pdf"));
    ASSERT_EQ(WriteFileWhole(file, "old"), QString());
    ASSERT_EQ(::symlink("second.pdf", QFile::encodeName(first).constData()), 0);
    ASSERT_EQ(::symlink("file.pdf", QFile::encodeName(second).constData()), 0);
    EXPECT_EQ(WriteFileWhole(first, bytes), QString());
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_TRUE(QFileInfo(first).isSymLink());
    EXPECT_TRUE(QFileInfo(second).isSymLink());
}

// A save killed before its rename leaves a hidden temporary file beside the
// target: the next save of that target removes it, unless a save still
// holds it; those of other targets stay.
TEST(FigureFile, TheNextSaveRemovesTemporaryFilesLeftByAKilledOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("figure.svg"));
    const auto make = [&](const char* name) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a file");
    };
    // One killed for real, in the middle of its write.
    const pid_t killed = ::fork();
    if (killed == 0) {
        WriteFileWhole(path, QByteArray(100, 'x'), [](int, const char*, long) -> long {
            ::raise(SIGKILL);
            return -1;
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QRegularExpression temporary(QStringLiteral("^\\.figure\\.svg\\.[0-9a-f]{8}\\.tmp$"));
    ASSERT_EQ(Entries(dir.path()).filter(temporary).size(), 1);
    // Others left the same way, one of another target, one not of ours.
    make(".figure.svg.0123abcd.tmp");
    make(".other.svg.0123abcd.tmp");
    make(".figure.svg.notours.tmp");
    // A save that runs: it holds its temporary file locked.
    make(".figure.svg.89abcdef.tmp");
    const int held = ::open(QFile::encodeName(dir.filePath(QStringLiteral(".figure.svg.89abcdef.tmp"))).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    EXPECT_EQ(WriteFileWhole(path, "<svg/>"), QString());
    EXPECT_EQ(Entries(dir.path()), (QStringList{".figure.svg.89abcdef.tmp", ".figure.svg.notours.tmp",
                                                ".other.svg.0123abcd.tmp", "figure.svg"}));
    ::close(held);
}

// Too little memory while a PDF is painted or finished: the painter is not
// ended a second time while the failure unwinds (which would end the
// process); the writer says why. Tried in a child at limits of the address
// space from a little to a lot above what it holds.
TEST(FigureFile, APdfWithoutMemoryIsAFailureNotTheEndOfTheProcess)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "no limit on the address space under AddressSanitizer";
    PracticeSet set;
    set.seed = 42;
    set.count = 50;
    const std::vector<PracticeQuestion> questions = MakePractice(set);
    const Texts texts{&Tables(), slot::English};
    int failed = 0, made = 0;
    for (int mb = 1; mb <= 512 && made == 0; mb *= 2) {
        const QString outcome = InChild([&] {
            const rlimit limit{static_cast<rlim_t>(AddressSpace() + (qint64(mb) << 20)), RLIM_INFINITY};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                return QStringLiteral("(setrlimit failed)");
            QString error;
            const QByteArray pdf = WorksheetPdf(set, questions, texts, WordLanguage::English, &error);
            return pdf.startsWith("%PDF-") && error.isEmpty() ? QStringLiteral("made") : error;
        });
        SCOPED_TRACE(mb);
        if (outcome == QLatin1String("made")) {
            ++made;
        } else {
            ++failed;
            EXPECT_EQ(outcome, QStringLiteral("not enough memory to write the worksheet"));
        }
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(made, 0);
}

// What a whole-client drawing shows right of the axes bitmap must be what
// the exact picture shows there: the background's outline and an animation
// frame keep to the bitmap in every back end.
TEST(Figure, VectorsKeepToTheAxesBitmapAsTheExactPictureDoes)
{
    struct Case {
        QSize client;
        int topic;
        std::optional<int> frame;
    };
    for (const Case& c : {Case{{100, 80}, 0, {}}, Case{{60, 80}, 1, 20}, Case{{80, 120}, 1, 16}}) {
        SCOPED_TRACE(testing::Message() << c.client.width() << "x" << c.client.height() << " topic " << c.topic);
        FigureSource source;
        source.client = c.client;
        source.topic = TopicAt(c.topic);
        source.speed = 30;
        source.texts = Texts{&Tables(), slot::English};
        source.frame = c.frame;
        const Figure figure = MakeFigure(source, true);
        const int bw = 2 * c.client.width() / 3;
        const QImage exact = FigureImage(figure, {}, 1);
        const QImage svg = Rasterised(FigureSvg(figure, {}, {}), c.client);
        const QImage pdf = PdfPage(FigurePdf(figure, {}, {}));
        ASSERT_EQ(pdf.size(), c.client) << "pdftoppm (poppler-utils) is needed";
        const QImage twice = FigureImage(figure, {}, 2).scaled(c.client, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int y = 0; y < c.client.height(); ++y) {
            ASSERT_EQ(exact.pixel(bw, y) | 0xFF000000, cl::Black) << "exact picture at " << bw << "," << y;
            // A pixel's width of smoothing at the bitmap's edge.
            for (int x = bw + 1; x < c.client.width(); ++x) {
                ASSERT_EQ(Nearest(svg.pixel(x, y)), cl::Black) << "SVG at " << x << "," << y;
                ASSERT_EQ(Nearest(pdf.pixel(x, y)), cl::Black) << "PDF at " << x << "," << y;
                ASSERT_EQ(Nearest(twice.pixel(x, y)), cl::Black) << "scale 2 at " << x << "," << y;
            }
        }
        // The outline's top row is there in all of them.
        EXPECT_EQ(exact.pixel(bw / 2, 0) | 0xFF000000, cl::White);
        EXPECT_EQ(Nearest(svg.pixel(bw / 2, 0)), cl::White);
        EXPECT_EQ(Nearest(pdf.pixel(bw / 2, 0)), cl::White);
    }
}

TEST(Figure, TheColumnBesideTheDiagramFillsTheFigureToItsRightEdge)
{
    for (const auto& [topic, speed] : {std::pair{0, 37}, std::pair{4, 40}, std::pair{5, 60}, std::pair{9, 60},
                                       std::pair{10, 60}}) {
        const Figure figure = MakeOf(topic, speed);
        for (Palette palette : {Palette::Screen, Palette::Print}) {
            for (int scale : {1, 2}) {
                SCOPED_TRACE(testing::Message() << "topic " << topic << " at " << speed << " %, scale " << scale
                                                << (palette == Palette::Print ? ", print" : ", screen"));
                const FigureOptions options{palette, true};
                const QImage image = FigureImage(figure, options, scale);
                const QRgb paper = palette == Palette::Print ? cl::White : 0xFFEFEFEF;
                int wrong = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = image.width() - 3 * scale; x < image.width(); ++x)
                        wrong += (image.pixel(x, y) | 0xFF000000) != paper;
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

namespace {

// The pages of a PDF as pictures, by poppler's pdftoppm.
std::vector<QImage> PdfPages(const QByteArray& pdf, int dpi)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size())
        return {};
    out.close();
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), file,
                                          dir.filePath(QStringLiteral("page"))});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    std::vector<QImage> pages;
    QStringList names = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        pages.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// Pixels of a colour's hue on white paper, however light: a thin dotted
// line's anti-aliased pixels are the colour mixed with white, which keeps
// the order and the ratios of the colour's distances from white.
int PixelsOfHue(const QImage& image, QRgb colour)
{
    const int dr = 255 - qRed(colour), dg = 255 - qGreen(colour), db = 255 - qBlue(colour);
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = 255 - qRed(line[x]), g = 255 - qGreen(line[x]), b = 255 - qBlue(line[x]);
            const int most = std::max({r, g, b});
            if (most < 40)
                continue; // paper
            // The same mix: each distance in the colour's proportion.
            const double k = double(most) / std::max({dr, dg, db});
            n += std::abs(r - k * dr) < 24 && std::abs(g - k * dg) < 24 && std::abs(b - k * db) < 24;
        }
    }
    return n;
}

} // namespace

// The key's diagrams carry the construction that gives the answer, in the
// picture itself: an interval question's key draws the light cone of the
// selected event (dotted, in the light cone's own print colour); the
// question's own diagram does not.
TEST(Worksheet, TheKeysDiagramsDrawTheConstruction)
{
    orv::PracticeSet set;
    set.count = 1;
    set.kinds = {orv::QuestionKind::Interval};
    std::vector<orv::PracticeQuestion> questions;
    for (set.seed = 1; set.seed < 2000; ++set.seed) {
        questions = orv::MakePractice(set);
        if (questions.size() == 1 && questions[0].events.size() == 2)
            break;
    }
    ASSERT_EQ(questions.size(), 1u);
    ASSERT_EQ(questions[0].events.size(), 2u);
    const orv::LanguageTables tables;
    QString failure;
    const QByteArray pdf = orv::WorksheetPdf(set, questions, orv::Texts{&tables, orv::slot::English},
                                             orv::WordLanguage::English, &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const std::vector<QImage> pages = PdfPages(pdf, 100);
    ASSERT_EQ(pages.size(), 2u); // the question, then the key
    // The light cone's colour, which no event has.
    const QRgb cone = orv::DiagramColour(orv::cl::Violet, orv::Palette::Print);
    EXPECT_LT(PixelsOfHue(pages[0], cone), 20);
    EXPECT_GT(PixelsOfHue(pages[1], cone), 200);
}
