#pragma once
// The practice options of the program's command line:
//     orvanta --practice SEED [--count N] [--topics LIST] [--kinds LIST]
// read as strictly as the render tool reads them, before any window opens.
// Options that are not the practice's are left to Qt.

#include "core/practice/practice.h"

#include <QString>
#include <QStringList>

#include <optional>

struct PracticeArguments {
    std::optional<orv::PracticeSet> set; // the set to open at start
    QString error;                       // why the line is refused, or empty
};

// `args` is the whole command line, the program's name first.
PracticeArguments ParsePracticeArguments(const QStringList& args);

// What the program prints under a refusal.
extern const char* const kPracticeUsage;
