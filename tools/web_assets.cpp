// Writes the pictures of the web edition that Qt draws: the two formula
// pictures as the window shows them (PNG, white on black, pixel for pixel),
// as vectors for a scaled page (SVG, with the text as outlines) and in print
// colours for figures and paper (SVG, black on white), and the program's icon
// at the sizes a browser and an installed web app ask for. Run by `make web`.
//
// usage: orvanta-web-assets FOLDER
#include "output/artwork.h"
#include "output/files.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

// A formula picture as vectors on its paper.
QByteArray Svg(QSize size, QRgb paper, const std::function<void(QPainter&)>& paint)
{
    return orv::PaintedSvg(size, QStringLiteral("Orvanta"), [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgb(paper));
        paint(p);
    });
}

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

bool Write(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString failure = orv::WriteFileWhole(dir.filePath(name), bytes);
    if (!failure.isEmpty())
        std::fprintf(stderr, "orvanta-web-assets: %s\n", qPrintable(failure));
    return failure.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: orvanta-web-assets FOLDER\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "orvanta-web-assets: cannot make %s\n", argv[1]);
        return 1;
    }
    const bool ok =
        Write(dir, QStringLiteral("formula-time.png"), orv::EncodePng(orv::LorentzTimePicture())) &&
        Write(dir, QStringLiteral("formula-positions.png"), orv::EncodePng(orv::LorentzPositionsPicture())) &&
        Write(dir, QStringLiteral("formula-time.svg"), Svg(orv::kLorentzTimeSize, kBlack, [](QPainter& p) {
                  orv::PaintLorentzTime(p, kWhite, kBlack);
              })) &&
        Write(dir, QStringLiteral("formula-positions.svg"), Svg(orv::kLorentzPositionsSize, kBlack, [](QPainter& p) {
                  orv::PaintLorentzPositions(p, kWhite, kBlack);
              })) &&
        Write(dir, QStringLiteral("formula-time-print.svg"), Svg(orv::kLorentzTimeSize, kWhite, [](QPainter& p) {
                  orv::PaintLorentzTime(p, kBlack, kWhite);
              })) &&
        Write(dir, QStringLiteral("formula-positions-print.svg"),
              Svg(orv::kLorentzPositionsSize, kWhite, [](QPainter& p) {
                  orv::PaintLorentzPositions(p, kBlack, kWhite);
              })) &&
        Write(dir, QStringLiteral("icon-16.png"), orv::EncodePng(orv::ProgramIcon(16))) &&
        Write(dir, QStringLiteral("icon-48.png"), orv::EncodePng(orv::ProgramIcon(48))) &&
        Write(dir, QStringLiteral("icon-192.png"), orv::EncodePng(orv::ProgramIcon(192))) &&
        Write(dir, QStringLiteral("icon-512.png"), orv::EncodePng(orv::ProgramIcon(512)));
    return ok ? 0 : 1;
}
