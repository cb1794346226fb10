#pragma once
// What the web edition's C functions share: the one diagram with its
// language state, the explorer's undo history and drag, the practice set,
// and the text last handed to the page. module.cpp holds the diagram's and
// the languages' functions, explorer.cpp the explorer's, practice.cpp the
// practice's.

#include "core/diagram.h"
#include "core/explorer/exploration.h"
#include "core/lang/langfile.h"
#include "core/practice/practice.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct Web {
    orv::Diagram diagram;
    orv::LanguageState lang;
    std::vector<std::uint8_t> rgba; // the surface as the canvas takes it
    std::string text;               // the last text handed out
    std::vector<std::uint8_t> flag; // the last flag decoded, RGBA
    orv::Rect dirty;                // what the last redraw or step changed
    orv::Rect drawn;                // the bounds of what the diagram drew

    // The explorer: every change of events and worldlines can be undone; a
    // drag is one change.
    orv::ExplorationHistory history;
    int dragging = -1;
    bool dragMoved = false;

    // The practice set the page asks.
    orv::PracticeSet practiceSet;
    std::vector<orv::PracticeQuestion> practice;

    orv::Texts Texts() const { return {&lang.tables, lang.langIndex}; }
};

Web& State();
// Keeps a text for the page to read (valid until the next one) and returns it.
const char* Hand(std::string s);
const char* Hand(std::u16string_view s);
// Appends a text quoted for JSON.
void Quote(std::string& out, std::u16string_view text);
// After the diagram was drawn anew: the RGBA copy, what changed and the
// bounds of what was drawn.
void AfterRedraw();

} // namespace web
