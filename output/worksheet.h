#pragma once
// A set of practice questions on paper: numbered questions with their
// diagrams in print colours and room to answer, then an answer key on pages
// of its own with each answer, its explanation and the diagram with the
// construction that gives it. One PDF, A4 portrait.

#include "core/lang/texts.h"
#include "core/lang/words.h"
#include "core/practice/practice.h"

#include <QByteArray>
#include <QPagedPaintDevice>
#include <QString>

#include <vector>

namespace orv {

// The worksheet of a set; `error` tells why when it cannot be made (empty
// bytes then).
QByteArray WorksheetPdf(const PracticeSet& set, const std::vector<PracticeQuestion>& questions, const Texts& texts,
                        WordLanguage language, QString* error = nullptr);

// The same pages painted on any paged device (a PDF writer, a printer): the
// A4 layout scaled to fit the device's page within its margins. False, with
// `error`, when the painting cannot start or finish.
bool PaintWorksheet(QPagedPaintDevice& device, const PracticeSet& set, const std::vector<PracticeQuestion>& questions,
                    const Texts& texts, WordLanguage language, QString* error = nullptr);

// The worksheet's title: "Orvanta practice, set SEED" in the language.
QString WorksheetTitle(const PracticeSet& set, WordLanguage language);

} // namespace orv
