// Figures leaving the program: the vector back end follows the exact
// picture's geometry, a PNG at scale 1 is the exact picture's own pixels,
// the print palette leaves no black background, a PDF holds real text, and a
// file is written whole or not at all.
#include "output/figure.h"
#include "output/files.h"
#include "qtseam/images.h"
#include "core/pictures.h"
#include "output/artwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <climits>
#include <sys/stat.h>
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
