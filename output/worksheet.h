#pragma once
// A set of practice questions on paper: numbered questions with their
// diagrams in print colours and room to answer, then an answer key on pages
// of its own with each answer, its explanation and the diagram with the
// construction that gives it. One PDF, A4 portrait.

#include "core/lang/texts.h"
#include "core/lang/words.h"
#include "core/practice/practice.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orv {

// The worksheet of a set; `error` tells why when it cannot be made (empty
// bytes then).
QByteArray WorksheetPdf(const PracticeSet& set, const std::vector<PracticeQuestion>& questions, const Texts& texts,
                        WordLanguage language, QString* error = nullptr);

} // namespace orv
