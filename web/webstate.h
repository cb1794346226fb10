#pragma once
// What the web edition's C functions share: the one diagram with its
// language state, the explorer's undo history and drag, the practice set,
// and the text last handed to the page. module.cpp holds the diagram's and
// the languages' functions, explorer.cpp the explorer's, practice.cpp the
// practice's.

#include "core/diagram.h"
#include "core/explorer/editor.h"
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

    // The explorer: the core's editor holds the exploration, its undo
    // history and the drag; the diagram draws what it holds (Edited()).
    orv::ExplorerEditor editor;

    // The practice set the page asks.
    orv::PracticeSet practiceSet;
    std::vector<orv::PracticeQuestion> practice;

    orv::Texts Texts() const { return {&lang.tables, lang.langIndex}; }
    // After the editor changed: the diagram draws what it holds.
    void Edited()
    {
        diagram.SetExploration(editor.Current());
        diagram.SetExplorerDragging(editor.Dragging());
    }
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
