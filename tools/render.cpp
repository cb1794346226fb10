// orvanta-render: draws a diagram without a window and writes it as PNG, SVG
// or PDF.
//
// It runs the same start-up and redraw code as the window on a surface of the
// given client size, so its picture is pixel for pixel what the window shows
// in its diagram area. Teachers use it to export diagrams for worksheets,
// translators to check a language file.

#include "core/diagram.h"
#include "core/lang/langfile.h"
#include "core/version.h"
#include "output/files.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"

#include <QGuiApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

constexpr const char* kUsage =
    "usage: orvanta-render [--size WxH] [--topic N] [--speed P] [--lang it|fr|en]\n"
    "                      [--lang-file FILE] [--frame N] [--out FILE]\n"
    "                      [--figure] [--palette screen|print] [--scale K] [--exact]\n"
    "       orvanta-render --version\n"
    "  --size WxH       client area of the window (default 1024x709; 16..8192 each)\n"
    "  --topic N        topic 0..10 (default 0)\n"
    "  --speed P        speed of K' in percent of c, 0..99 (default 30)\n"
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
    "Prints the five side-panel captions as LabelK<TAB>#rrggbb<TAB>text and the\n"
    "two formula pictures as ImageK<TAB>shown|hidden.\n";

struct Options {
    int width = 1024;
    int height = 709;
    int topic = 0;
    int speed = 30;
    int slot = orv::slot::English;
    QString langFile;
    std::optional<int> frame;
    QString out;
    bool figure = false;
    bool exact = false;
    orv::Palette palette = orv::Palette::Screen;
    int scale = 1;
    bool version = false;
};

// A whole number written with digits only: no sign, no blank, no other base.
std::optional<int> Number(const QString& text, int min, int max)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (v < min || v > max)
        return std::nullopt;
    return v;
}

std::optional<Options> Parse(const QStringList& args, QString& error)
{
    Options o;
    bool scaleGiven = false;
    const auto fail = [&error](const QString& why) {
        error = why;
        return std::nullopt;
    };
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            error.clear();
            return std::nullopt;
        }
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
        static const QStringList known = {"--size", "--topic",  "--speed",   "--lang", "--lang-file",
                                          "--frame", "--out", "--palette", "--scale"};
        if (!known.contains(a))
            return fail(QStringLiteral("unknown option '%1'").arg(a));
        if (i + 1 >= args.size())
            return fail(QStringLiteral("missing value after %1").arg(a));
        const QString v = args[++i];
        if (v.isEmpty())
            return fail(QStringLiteral("empty value after %1").arg(a));
        if (a == QLatin1String("--size")) {
            const QStringList wh = v.split(QLatin1Char('x'));
            const auto w = wh.size() == 2 ? Number(wh[0], 16, 8192) : std::nullopt;
            const auto h = wh.size() == 2 ? Number(wh[1], 16, 8192) : std::nullopt;
            if (!w || !h)
                return fail(QStringLiteral("bad size '%1'").arg(v));
            o.width = *w;
            o.height = *h;
        } else if (a == QLatin1String("--topic")) {
            const auto t = Number(v, 0, orv::kTopicCount - 1);
            if (!t)
                return fail(QStringLiteral("bad topic '%1'").arg(v));
            o.topic = *t;
        } else if (a == QLatin1String("--speed")) {
            const auto s = Number(v, 0, 99);
            if (!s)
                return fail(QStringLiteral("bad speed '%1'").arg(v));
            o.speed = *s;
        } else if (a == QLatin1String("--lang")) {
            const int slot = QStringList{"it", "fr", "en"}.indexOf(v);
            if (slot < 0)
                return fail(QStringLiteral("bad language '%1'").arg(v));
            o.slot = slot;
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
        } else {
            o.out = v;
        }
    }
    if (scaleGiven && orv::FormatOfPath(o.out).value_or(orv::FigureFormat::Png) != orv::FigureFormat::Png)
        return fail(QStringLiteral("--scale applies to a PNG output only"));
    return o;
}

void Print(const QString& line)
{
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

void PrintError(const QString& line)
{
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stderr);
    std::fputc('\n', stderr);
}

} // namespace
int main(int argc, char** argv)
{
    // The tool owns its whole command line: Qt sees none of it, and the
    // platform is always the offscreen one, whatever the environment says.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const std::optional<Options> parsed = Parse(args, error);
    if (!parsed) {
        if (!error.isEmpty())
            PrintError(QStringLiteral("orvanta-render: %1").arg(error));
        std::fputs(kUsage, error.isEmpty() ? stdout : stderr);
        return error.isEmpty() ? 0 : 2;
    }
    const Options& o = *parsed;
    if (o.version) {
        Print(QStringLiteral("orvanta-render %1").arg(QLatin1String(orv::kVersion)));
        return 0;
    }

    // Figures are drawn with QPainter, which needs a GUI application; no
    // window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    using orv::qt::ToQString;
    using orv::qt::ToU16;

    orv::LanguageState lang;
    lang.langIndex = static_cast<std::uint8_t>(o.slot);
    if (!o.langFile.isEmpty()) {
        lang.langFilePath = ToU16(o.langFile);
        const orv::LangFileResult result =
            orv::HasLanguageExtension(lang.langFilePath)
                ? orv::LoadLanguageFile(lang, orv::qt::NativePath(o.langFile))
                : orv::LangFileResult{orv::LangFileStatus::Rejected, false, "the file name does not end in .lng"};
        if (result.status == orv::LangFileStatus::CannotOpen) {
            PrintError(QStringLiteral("Cannot open file %1.").arg(o.langFile));
            return 1;
        }
        if (!result.Accepted()) {
            PrintError(ToQString(lang.tables.Ui(orv::row::FileError, lang.langIndex)));
            PrintError(ToQString(orv::FileNamePart(lang.langFilePath)));
            PrintError(QStringLiteral("orvanta-render: %1").arg(ToQString(result.reason)));
            return 1;
        }
        lang.langIndex = orv::slot::Loaded;
    }

    orv::Diagram diagram;
    // The display list is kept only for outputs drawn through it.
    const orv::FigureFormat format = orv::FormatOfPath(o.out).value_or(orv::FigureFormat::Png);
    const bool exactPng = format == orv::FigureFormat::Png && o.scale == 1 && !o.figure &&
                          o.palette == orv::Palette::Screen;
    diagram.SetRecording(!o.out.isEmpty() && !exactPng);
    diagram.SetExactAngle(o.exact);
    diagram.Start(orv::Size(o.width, o.height));
    const bool animated =
        diagram.Show(orv::TopicAt(o.topic), o.speed, orv::Texts{&lang.tables, lang.langIndex});
    if (animated && o.frame) {
        for (int n = 0; n <= *o.frame; ++n)
            if (!diagram.Step())
                break; // the limit: the last frame stays
    }
    const orv::SidePanel& panel = diagram.Panel();

    for (int i = 0; i < 5; ++i)
        Print(QStringLiteral("Label%1\t#%2\t%3")
                  .arg(i + 1)
                  .arg(panel.label[i].colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                  .arg(ToQString(orv::LabelCaption(panel.label[i].text))));
    Print(QStringLiteral("Image1\t%1").arg(panel.image1Visible ? "shown" : "hidden"));
    Print(QStringLiteral("Image2\t%1").arg(panel.image2Visible ? "shown" : "hidden"));

    if (o.out.isEmpty())
        return 0;
    QByteArray bytes;
    if (exactPng) {
        bytes = orv::EncodePng(orv::ToQImage(diagram.Surface()).convertToFormat(QImage::Format_RGB32));
    } else {
        const orv::Figure figure = orv::FigureOf(diagram, !o.figure);
        const orv::FigureOptions options{o.palette, true};
        const QString title = ToQString(lang.tables.Ui(orv::kTopicRows[o.topic], lang.langIndex));
        bytes = orv::FigureFile(figure, options, format, o.scale, title);
    }
    // A file that is too large for its place must fail, not end the process.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    const QString failure = orv::WriteFileWhole(o.out, bytes);
    if (!failure.isEmpty()) {
        PrintError(QStringLiteral("orvanta-render: cannot write %1: %2").arg(o.out, failure));
        return 1;
    }
    return 0;
}
