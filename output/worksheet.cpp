#include "output/worksheet.h"

#include "output/figure.h"
#include "output/files.h"
#include "output/xmltext.h"
#include "qtseam/strings.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

#include <algorithm>
#include <new>

namespace orv {

namespace {

// The page is laid out in tenths of a millimetre.
constexpr double kPageWidth = 2100;
constexpr double kPageHeight = 2970;
constexpr double kMargin = 160;
constexpr double kLine = 55;       // a line of text
constexpr double kQuestionsPerPage = 2;
constexpr double kKeysPerPage = 3;

QString Q(const std::u16string& s) { return qt::ToQString(s); }

// A font whose letters are `size` tenths of a millimetre high.
QFont TextFont(int size, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(size);
    f.setBold(bold);
    // No ligatures: the PDF's text is found and copied as it was written.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// A figure of the question's diagram: before the answer without the side
// panel, after it with the relations that give it.
Figure QuestionFigure(const PracticeQuestion& q, bool answered, const Texts& texts)
{
    Diagram diagram;
    diagram.SetRecording(true);
    diagram.Start(kPracticeClient);
    ShowQuestion(diagram, q, answered, texts);
    return FigureOf(diagram);
}

// Draws text wrapped in a box; returns the height it took.
double Paragraph(QPainter& p, const QRectF& box, const QString& text, const QFont& font)
{
    p.setPen(Qt::black);
    p.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    const QRectF bounds = p.boundingRect(box, text, option);
    p.drawText(box, text, option);
    return bounds.height();
}

// The figure fitted into a box, in print colours.
void PlaceFigure(QPainter& p, const Figure& figure, bool withPanel, const QRectF& box)
{
    FigureOptions options;
    options.palette = Palette::Print;
    options.withPanel = withPanel;
    const QSize size = FigureSize(figure, options);
    if (size.isEmpty())
        return;
    const double scale = std::min(box.width() / size.width(), box.height() / size.height());
    p.save();
    p.translate(box.left() + (box.width() - size.width() * scale) / 2, box.top());
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
    PaintFigure(p, figure, options);
    p.restore();
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(box.left() + (box.width() - size.width() * scale) / 2, box.top(), size.width() * scale,
                      size.height() * scale));
}

} // namespace

QString WorksheetTitle(const PracticeSet& set, WordLanguage language)
{
    return Q(FillIn(WordText(Word::WorksheetTitle, language), {std::u16string(qt::ToU16(QString::number(set.seed)))}));
}

QByteArray WorksheetPdf(const PracticeSet& set, const std::vector<PracticeQuestion>& questions, const Texts& texts,
                        WordLanguage language, QString* error)
{
    // Too little memory here is a refusal, not the end of the process.
    try {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(XmlSafeText(WorksheetTitle(set, language)));
        pdf.setCreator(QStringLiteral("Orvanta"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        pdf.setResolution(300);
        if (!PaintWorksheet(pdf, set, questions, texts, language, error))
            return {};
        return bytes;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = NotEnoughMemoryFor(QStringLiteral("the worksheet"));
        return {};
    }
}

static bool PaintPages(QPagedPaintDevice& device, const PracticeSet& set, const std::vector<PracticeQuestion>& questions,
                       const Texts& texts, WordLanguage language, QString* error)
{
    const QString title = WorksheetTitle(set, language);
    GuardedPainter guarded; // a PDF that runs out of memory is given up, not ended twice
    QPainter& p = *guarded;
    if (!p.begin(&device)) {
        if (error)
            *error = QStringLiteral("the page could not be painted");
        return false;
    }
    // Tenths of a millimetre from here on: the A4 page, on a smaller page
    // (or within a printer's margins) made smaller to fit whole.
    const QRectF page = device.pageLayout().paintRect(QPageLayout::Millimeter);
    const double fit = std::min({1.0, page.width() * 10 / kPageWidth, page.height() * 10 / kPageHeight});
    const double unit = device.logicalDpiX() / 254.0 * fit;
    p.scale(unit, unit);
    const double width = kPageWidth - 2 * kMargin;
    const QFont body = TextFont(36);
    const QFont bold = TextFont(36, true);
    const QFont heading = TextFont(52, true);
    p.setPen(Qt::black);

    double y = kMargin;
    const auto newPage = [&] {
        device.newPage();
        y = kMargin;
    };
    // The heading and a line for the student's name.
    p.setFont(heading);
    p.drawText(QPointF(kMargin, y + 50), title);
    p.setFont(body);
    p.drawText(QPointF(kMargin + width * 0.55, y + 50),
               Q(std::u16string(WordText(Word::WorksheetName, language))) + QStringLiteral(" ________________"));
    y += 120;

    const double slot = (kPageHeight - 2 * kMargin - 120) / kQuestionsPerPage;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const PracticeQuestion& q = questions[i];
        if (i > 0 && static_cast<int>(i) % static_cast<int>(kQuestionsPerPage) == 0)
            newPage();
        const double top = y;
        y += Paragraph(p, QRectF(kMargin, y, width, 300),
                       QStringLiteral("%1. %2").arg(q.number).arg(Q(QuestionText(q, language, Medium::Paper))), bold) +
             20;
        const double figureHeight = slot - (y - top) - 3 * kLine;
        PlaceFigure(p, QuestionFigure(q, false, texts), false, QRectF(kMargin, y, width, figureHeight));
        y += figureHeight + 20;
        // Room for the answer: the choices to tick, a line for a number, a
        // line in percent of c for a speed.
        QString answer = Q(std::u16string(WordText(Word::WorksheetAnswer, language))) + QStringLiteral("  ");
        switch (FormOf(q)) {
        case AnswerForm::Choice:
            for (const std::string& c : Choices(q))
                answer += QStringLiteral("\u2610 %1     ").arg(Q(ChoiceText(q, c, language)));
            break;
        case AnswerForm::Number: answer += QStringLiteral("______________"); break;
        case AnswerForm::Speed: answer += Q(FillIn(WordText(Word::PercentOfC, language), {u"______"})); break;
        }
        p.setPen(Qt::black);
        p.setFont(body);
        p.drawText(QPointF(kMargin, y + 40), answer);
        y = top + slot;
    }

    // The key, on pages of its own.
    newPage();
    p.setPen(Qt::black);
    p.setFont(heading);
    p.drawText(QPointF(kMargin, y + 50), Q(std::u16string(WordText(Word::AnswerKey, language))) + QStringLiteral(" – ") + title);
    y += 120;
    const double keySlot = (kPageHeight - 2 * kMargin - 120) / kKeysPerPage;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const PracticeQuestion& q = questions[i];
        if (i > 0 && static_cast<int>(i) % static_cast<int>(kKeysPerPage) == 0)
            newPage();
        const double top = y;
        const QString answer = Q(AnswerText(q, language));
        y += Paragraph(p, QRectF(kMargin, y, width, 120),
                       QStringLiteral("%1. %2").arg(q.number).arg(answer), bold) +
             10;
        const double textWidth = width * 0.48;
        Paragraph(p, QRectF(kMargin, y, textWidth, keySlot - (y - top) - 20), Q(Explanation(q, language)), body);
        // The explorer's relations beside its diagram; a topic's side panel
        // speaks of the topic's own construction, and the explanation says
        // what the question compares.
        PlaceFigure(p, QuestionFigure(q, true, texts), q.topic == Topic::Explorer,
                    QRectF(kMargin + textWidth + 40, y, width - textWidth - 40, keySlot - (y - top) - 40));
        y = top + keySlot;
    }
    if (!guarded.End(64u << 20)) { // room for the fonts, the last page and the file to grow
        if (error)
            *error = QStringLiteral("the pages could not be finished");
        return false;
    }
    return true;
}

bool PaintWorksheet(QPagedPaintDevice& device, const PracticeSet& set, const std::vector<PracticeQuestion>& questions,
                    const Texts& texts, WordLanguage language, QString* error)
{
    try {
        return PaintPages(device, set, questions, texts, language, error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = NotEnoughMemoryFor(QStringLiteral("the worksheet"));
        return false;
    }
}

} // namespace orv
